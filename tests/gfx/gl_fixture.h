#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gl/gl.h"
#include "gl/renderer_gl11.h"
#include "gfx/resource_lookup.h"
#include "gfx/texture.h"
#include "hosts/offscreen/offscreen_window.h"
#include "gl/window_surface.h"

// An OSMesa context on a 1024 x 768 window with the scene's projection: one unit per pixel,
// origin at the bottom-left, blending on, no culling.
class GlFixture : public testing::Test {
  protected:
    void SetUp() override {
        surface.BeginFrame();
        ASSERT_TRUE(surface.MakeCurrent());
        glViewport(0, 0, 1024, 768);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1024, 0, 768, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        resourceCache.clear(); // the textures go with the context
        surface.EndFrame();
        surface.Release();
        ClearTestResources();
    }

    // The framebuffer, bottom row first, RGBA.
    std::vector<uint8_t> ReadScreen() {
        std::vector<uint8_t> rgba(size_t(1024) * 768 * 4);
        glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    OffscreenWindow window{1024, 768};
    WindowSurface surface{window.handle()};
    RendererGl11 renderer;
};
