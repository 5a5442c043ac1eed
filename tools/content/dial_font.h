#pragma once

#include <cairo.h>

#include <string>

// The serif face the dial's numerals are set in, read through FreeType from one fixed file
// (Debian's fonts-ebgaramond, SIL Open Font License) so that every run sets the same shapes.
constexpr const char* kDialFontFile =
    "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";

// Opens the face once; false with a message naming the file and its package when it cannot.
bool LoadDialFont(std::string* error);
// The loaded face (LoadDialFont must have succeeded).
cairo_font_face_t* DialFont();
