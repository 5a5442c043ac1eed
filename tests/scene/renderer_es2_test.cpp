// The whole scene drawn through the OpenGL ES 2 renderer against the OpenGL 1.1 renderer's
// picture of the same moment, frame for frame, full size and letterboxed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "gl/gl.h"
#include "gl/renderer_es2.h"
#include "hosts/offscreen/scene_runner.h"

namespace {

struct Moment {
    const char* name;
    LocalTime start;
    double run;
    float pulse; // overlay faded to 0.9 (1.5) or 0.8 (3.0): the tint is seen
    int width, height;
};

void PrintTo(const Moment& m, std::ostream* out) {
    *out << m.name;
}

// A figure mid-play and every layer at 4:3; the hands near midnight, the ring going dark
// and the figure of second 0 starting, stretched between bars on a 16:9 screen.
const Moment moments[] = {
    {"t100814_1024x768", {10, 8, 14}, 1.3, 1.5f, 1024, 768},
    {"t235958_1920x1080", {23, 59, 58}, 2.15, 3.0f, 1920, 1080},
};

RgbaImage PictureOf(const Moment& m, Renderer& renderer, std::string* glVersion = nullptr) {
    SceneRunner runner(m.width, m.height, m.start, renderer);
    runner.RunFor(m.run);
    EXPECT_TRUE(runner.scene.Built());
    runner.scene.pulseTime = m.pulse;
    runner.Frame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    if (glVersion != nullptr) {
        *glVersion = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) +
                     ", GLSL " +
                     reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    }
    return runner.Picture();
}

class RendererEs2Scene : public testing::TestWithParam<Moment> {};

TEST_P(RendererEs2Scene, DrawsTheSamePictureAsOpenGl11) {
    const Moment& m = GetParam();
    RendererGl11 gl11;
    const RgbaImage expected = PictureOf(m, gl11);
    // One renderer for every moment, as a host keeps one while its context is released
    // and made anew: the second moment draws with a program made in a new context.
    static RendererEs2 es2;
    std::string version;
    const RgbaImage actual = PictureOf(m, es2, &version);
    ASSERT_TRUE(es2.Ready()) << "shaders refused on " << version;
    std::printf("context: %s\n", version.c_str());

    // Both renderers fill the same two triangles a quad with the same filtering; but the
    // ES 2 transform is one matrix made on the CPU where the fixed function multiplies
    // three, so texture coordinates differ in their last bits and a filtered pixel by a
    // level or two (measured: at most 2). A turned or moved quad, a lost tint or another
    // blend changes thousands of pixels by more.
    constexpr int kTolerance = 4;
    long differing = 0;
    long changed = 0;
    int largest = 0;
    double sum = 0;
    for (size_t i = 0; i < expected.pixels.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; c++) {
            worst =
                std::max(worst, std::abs(int(expected.pixels[i + c]) - int(actual.pixels[i + c])));
            sum += expected.pixels[i + c];
        }
        largest = std::max(largest, worst);
        differing += worst > kTolerance ? 1 : 0;
        changed += worst > 0 ? 1 : 0;
    }
    const long pixels = long(m.width) * m.height;
    std::printf("%s: of %ld pixels %ld differ, %ld by more than %d; largest difference %d\n",
                m.name, pixels, changed, differing, kTolerance, largest);
    EXPECT_GT(sum / double(pixels * 3), 20.0) << "the OpenGL 1.1 picture is nearly black";
    EXPECT_LE(differing, pixels / 10000);
    if (differing > pixels / 10000) {
        WritePng(std::string(m.name) + "_es2.png", actual);
        WritePng(std::string(m.name) + "_gl11.png", expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, RendererEs2Scene, testing::ValuesIn(moments),
                         [](const testing::TestParamInfo<Moment>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
