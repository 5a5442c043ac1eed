// The scene through its two seams alone: a surface and a renderer that record what the
// scene asks of them, in order. No OpenGL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/local_clock.h"
#include "scene/scene.h"
#include "seams/renderer.h"
#include "seams/surface.h"

namespace {

std::vector<std::string> calls;

struct RecordingSurface : Surface {
    bool refuse = false;
    void BeginFrame() override { calls.push_back("begin"); }
    bool MakeCurrent() override {
        calls.push_back("current");
        return !refuse;
    }
    void Present() override { calls.push_back("present"); }
    void EndFrame() override { calls.push_back("end"); }
    void SizeInPixels(int* width, int* height) override {
        *width = 1280;
        *height = 800;
    }
    void Release() override { calls.push_back("release"); }
};

struct RecordingRenderer : Renderer {
    int textures = 0;
    int quads = 0;
    int tinted = 0;
    RenderTexture CreateTexture() override {
        RenderTexture t;
        t.textureName = static_cast<uint32_t>(++textures);
        return t;
    }
    void UploadTexture(RenderTexture*, const Pixels&) override {}
    void DrawQuad(const RenderTexture&, const Quad& q) override {
        quads++;
        tinted += q.tinted;
    }
    void Clear() override { calls.push_back("clear"); }
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override {
        calls.push_back("viewport " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(width) + " " + std::to_string(height));
    }
    void Begin2D(const View2D& view) override {
        calls.push_back("2d " + std::to_string(int(view.width)) + "x" +
                        std::to_string(int(view.height)) +
                        (view.blend == Blend::Alpha ? " alpha" : " other"));
    }
};

LocalTime AtTwenty() {
    return LocalTime{9, 5, 20};
}

using Calls = std::vector<std::string>;

TEST(SceneSeams, FramesReshapeAndReleaseGoThroughTheSurfaceAndTheRenderer) {
    SetLocalTimeSource(AtTwenty);
    RecordingSurface surface;
    RecordingRenderer renderer;
    Scene scene(surface, renderer);
    calls.clear();
    scene.Reshape(640, 480); // no context yet: nothing to set
    scene.DrawFrame(0.05f);
    // The letterbox of 1280 x 800, then the virtual screen; every picture once (the 60
    // markers share one); 6 whole pictures, 60 markers and 4 figures per frame.
    EXPECT_EQ(calls, (Calls{"begin", "current", "viewport 106 0 1066 800", "2d 1024x768 alpha",
                            "clear", "present", "end"}));
    EXPECT_TRUE(scene.Built());
    EXPECT_EQ(renderer.textures, 11);
    EXPECT_EQ(renderer.tinted, 6);
    EXPECT_EQ(renderer.quads, 70);
    calls.clear();
    scene.DrawFrame(0.05f);
    scene.Reshape(1024, 600);
    EXPECT_EQ(calls, (Calls{"begin", "clear", "present", "end", "viewport 112 0 800 600"}));
    calls.clear();
    scene.Release();
    EXPECT_EQ(calls, (Calls{"release"}));
    EXPECT_FALSE(scene.Started());
    EXPECT_FALSE(scene.musicPlayer);
    SetLocalTimeSource(nullptr);
}

TEST(SceneSeams, ASurfaceWithoutContextIsAskedOnceAndNeverDrawnOn) {
    RecordingSurface surface;
    surface.refuse = true;
    RecordingRenderer renderer;
    Scene scene(surface, renderer);
    calls.clear();
    scene.DrawFrame(0.05f);
    scene.DrawFrame(0.05f);
    scene.Reshape(800, 600);
    EXPECT_EQ(calls, (Calls{"begin", "current", "end", "begin", "end"}));
    EXPECT_TRUE(scene.Started());
    EXPECT_FALSE(scene.Built());
    EXPECT_EQ(renderer.textures, 0);
    scene.Release();
}

} // namespace
