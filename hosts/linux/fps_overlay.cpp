#include "hosts/linux/fps_overlay.h"

#include <time.h>

#include <cstdint>
#include <cstdio>

#include "gl/gl.h"

void FpsMeter::Frame(double wall, double cpu) {
    if (!started) {
        started = true;
        since = wall;
        cpuSince = cpu;
        frames = 0;
        return;
    }
    frames++;
    double span = wall - since;
    if (span >= 1.0) {
        fps = frames / span;
        load = 100.0 * (cpu - cpuSince) / span;
        since = wall;
        cpuSince = cpu;
        frames = 0;
    }
}

std::string FpsMeter::FpsLine() const {
    char text[32];
    std::snprintf(text, sizeof text, "FPS: %.1f", fps);
    return text;
}

std::string FpsMeter::LoadLine() const {
    char text[32];
    std::snprintf(text, sizeof text, "Load: %.1f%%", load);
    return text;
}

namespace {

// A 5 by 7 font for the characters the overlay uses; rows from the top, bit 4 leftmost.
struct Glyph {
    char c;
    uint8_t rows[7];
};

const Glyph Font[] = {
    {'0', {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e}},
    {'1', {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e}},
    {'2', {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f}},
    {'3', {0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e}},
    {'4', {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02}},
    {'5', {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e}},
    {'6', {0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e}},
    {'7', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e}},
    {'9', {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0c, 0x0c}},
    {':', {0x00, 0x0c, 0x0c, 0x00, 0x0c, 0x0c, 0x00}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
    {'F', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x10}},
    {'P', {0x1e, 0x11, 0x11, 0x1e, 0x10, 0x10, 0x10}},
    {'S', {0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1f}},
    {'o', {0x00, 0x00, 0x0e, 0x11, 0x11, 0x11, 0x0e}},
    {'a', {0x00, 0x00, 0x0e, 0x01, 0x0f, 0x11, 0x0f}},
    {'d', {0x01, 0x01, 0x0d, 0x13, 0x11, 0x11, 0x0f}},
};

constexpr int Scale = 2;   // window pixels per font pixel
constexpr int Advance = 6; // font pixels from one character to the next
constexpr int Margin = 4;  // window pixels around the text

const Glyph* Find(char c) {
    for (const Glyph& g : Font) {
        if (g.c == c) {
            return &g;
        }
    }
    return nullptr;
}

// One line with its baseline's lower left corner at (x, y), window pixels.
void DrawLine(const std::string& text, int x, int y) {
    glBegin(GL_QUADS);
    for (size_t i = 0; i < text.size(); i++) {
        const Glyph* g = Find(text[i]);
        if (g == nullptr) {
            continue;
        }
        for (int row = 0; row < 7; row++) {
            for (int col = 0; col < 5; col++) {
                if (!(g->rows[row] & (0x10 >> col))) {
                    continue;
                }
                int px = x + (static_cast<int>(i) * Advance + col) * Scale;
                int py = y + (6 - row) * Scale;
                glVertex2i(px, py);
                glVertex2i(px + Scale, py);
                glVertex2i(px + Scale, py + Scale);
                glVertex2i(px, py + Scale);
            }
        }
    }
    glEnd();
}

} // namespace

void DrawFpsOverlay(const FpsMeter& meter, int windowWidth, int windowHeight) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
    glRecti(0, 0, FpsBoxWidth, FpsBoxHeight);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const int lineHeight = 9 * Scale;
    DrawLine(meter.LoadLine(), Margin, Margin);
    DrawLine(meter.FpsLine(), Margin, Margin + lineHeight);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

double WallSeconds() {
    timespec t = {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double CpuSeconds() {
    timespec t = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}
