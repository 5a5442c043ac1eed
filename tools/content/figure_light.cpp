#include "tools/content/figure_light.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Plane = std::vector<float>;

// Three passes of a box filter of radius r: close to a Gaussian, and cheap.
Plane Blur(const Plane& in, int w, int h, int r) {
    Plane a = in, b(in.size());
    const float norm = 1.0f / float(2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) {
                    const int xx = x + k;
                    if (xx >= 0 && xx < w)
                        s += a[size_t(y) * w + xx];
                }
                b[size_t(y) * w + x] = s * norm;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < h)
                        s += b[size_t(yy) * w + x];
                }
                a[size_t(y) * w + x] = s * norm;
            }
    }
    return a;
}

struct Vec {
    double x, y, z;
};

Vec Normalized(Vec v) {
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

void LightFigureFrame(cairo_surface_t* sheet, const SheetFrame& f) {
    cairo_surface_flush(sheet);
    uint8_t* data = cairo_image_surface_get_data(sheet);
    const int stride = cairo_image_surface_get_stride(sheet);
    const int w = f.width, h = f.height;
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<uint32_t*>(data + size_t(f.top + y) * stride) + f.left + x;
    };

    // Colour (unpremultiplied), coverage, and the relief: coverage less the ink outlines,
    // so that each part between its outlines rounds off on its own.
    Plane alpha(size_t(w) * h), r(alpha.size()), g(alpha.size()), b(alpha.size());
    Plane relief(alpha.size());
    int minX = w, maxX = -1, minY = h, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = *pixel(x, y);
            const size_t i = size_t(y) * w + x;
            const float a = float(p >> 24) / 255.0f;
            alpha[i] = a;
            if (a > 0) {
                r[i] = float((p >> 16) & 255) / 255.0f / a;
                g[i] = float((p >> 8) & 255) / 255.0f / a;
                b[i] = float(p & 255) / 255.0f / a;
            }
            const float lum = 0.2126f * r[i] + 0.7152f * g[i] + 0.0722f * b[i];
            const float ink = std::clamp((0.085f - lum) / 0.05f, 0.0f, 1.0f);
            relief[i] = a * (1.0f - 0.75f * ink);
            if (a > 0.5f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    if (maxX < 0)
        return;
    const Plane fine = Blur(relief, w, h, 1), broad = Blur(alpha, w, h, 4);

    const Vec light = Normalized({-1.0, -1.15, 1.2});
    const Vec half = Normalized({light.x, light.y, light.z + 1.0});
    const double cx = (minX + maxX) / 2.0, cy = (minY + maxY) / 2.0;
    const double hx = std::max(1.0, (maxX - minX) / 2.0), hy = std::max(1.0, (maxY - minY) / 2.0);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const size_t i = size_t(y) * w + x;
            const float a = alpha[i];
            if (a <= 0)
                continue;
            auto slope = [&](const Plane& p, size_t a0, size_t a1) { return p[a1] - p[a0]; };
            const double gx = 5.0 * slope(fine, i - 1, i + 1) + 9.0 * slope(broad, i - 1, i + 1);
            const double gy = 5.0 * slope(fine, i - w, i + w) + 9.0 * slope(broad, i - w, i + w);
            const Vec n = Normalized({-gx, -gy, 1.0});
            // 1 on a flat part, above it where the surface turns to the lamp.
            const double facing = Dot(n, light) / light.z;
            const double across = ((x - cx) / hx + (y - cy) / hy) / 2;
            double shade = (1.0 + 0.6 * (facing - 1.0)) * (1.0 - 0.2 * across);
            shade = std::clamp(shade, 0.42, 1.45);
            // Brass (warm, bright) shines; painted wood and porcelain a little.
            const bool brass = r[i] > 0.5f && r[i] > g[i] && g[i] > b[i] && r[i] - b[i] > 0.3f;
            const double gloss = brass ? 0.9 : 0.3;
            const double glint = gloss * std::pow(std::max(0.0, Dot(n, half)), 40.0) *
                                 std::min(1.0, std::hypot(gx, gy) * 3.0);
            const double out[3] = {r[i] * shade + glint, g[i] * shade + glint * 0.96,
                                   b[i] * shade + glint * 0.85};
            uint32_t p = uint32_t(std::lround(a * 255)) << 24;
            for (int c = 0; c < 3; ++c) {
                const double v = std::clamp(out[c], 0.0, 1.0) * a;
                p |= uint32_t(std::lround(v * 255)) << (16 - 8 * c);
            }
            *pixel(x, y) = p;
        }

    // The contact shadow: where the feet meet the floor, thrown a little to the lower right.
    int footL = w, footR = -1;
    for (int y = std::max(minY, maxY - 5); y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
            if (alpha[size_t(y) * w + x] > 0.5f) {
                footL = std::min(footL, x);
                footR = std::max(footR, x);
            }
    if (maxY < h - 8 || footR < 0)
        return; // not standing on the frame's floor
    const double sx = (footL + footR) / 2.0 + 3.0, sy = maxY + 0.5;
    const double rx = (footR - footL) / 2.0 + 7.0, ry = 3.6;
    for (int y = std::max(1, maxY - 6); y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const double d = std::pow((x + 0.5 - sx) / rx, 2) + std::pow((y + 0.5 - sy) / ry, 2);
            const double s = 0.65 * std::exp(-2.2 * d);
            if (s < 1.0 / 512)
                continue;
            uint32_t* q = pixel(x, y);
            const double a = double(*q >> 24) / 255.0;
            // Under what is already there.
            const double add = s * (1.0 - a);
            const double shadow[3] = {0.06, 0.035, 0.015};
            uint32_t p = uint32_t(std::lround((a + add) * 255)) << 24;
            for (int c = 0; c < 3; ++c) {
                const double v = double((*q >> (16 - 8 * c)) & 255) / 255.0 + shadow[c] * add;
                p |= uint32_t(std::lround(std::min(v, a + add) * 255)) << (16 - 8 * c);
            }
            *q = p;
        }
    cairo_surface_mark_dirty(sheet);
}
