#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

// Colours as linear 0..1 triples; the pictures are painted with cairo.
struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double k);
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

// A transparent ARGB32 surface of the given size.
cairo_surface_t* NewSurface(int width, int height);

// Writes an ARGB32 surface as an 8-bit RGBA PNG, not interlaced. With premultiplied the
// samples are stored as cairo holds them (colour already scaled by alpha), which suits
// pictures blended with source factor one; otherwise they are divided back.
bool WritePng(cairo_surface_t* surface, const std::string& path, bool premultiplied);
// The same PNG bytes in memory, and a file written from bytes.
bool EncodePng(cairo_surface_t* surface, bool premultiplied, std::vector<uint8_t>* out);
bool WriteBytes(const std::vector<uint8_t>& bytes, const std::string& path);

// Reads an 8-bit RGBA PNG into an ARGB32 surface. With premultiplied the samples are taken
// as they are; otherwise colour is scaled by alpha. Null on failure.
cairo_surface_t* ReadPng(const std::string& path, bool premultiplied);
