#include "gl/renderer_es2.h"

#include <cmath>

#include <GLES2/gl2.h>

#include "gl/texture_upload.h"

namespace {

// Vertex attributes: the corner on the quad (picture pixels about the pivot) and its
// texture coordinate.
constexpr GLuint kCornerAttribute = 0;
constexpr GLuint kTexCoordAttribute = 1;

const char* const kVertexShader = R"(#version 100
uniform mat3 transform;
attribute vec2 corner;
attribute vec2 texCoord;
varying vec2 uv;
void main() {
    uv = texCoord;
    gl_Position = vec4((transform * vec3(corner, 1.0)).xy, 0.0, 1.0);
}
)";

// Texture coordinates need more than mediump's 10 bits on pictures 1024 pixels wide.
const char* const kFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
uniform float tint;
varying vec2 uv;
void main() {
    gl_FragColor = texture2D(picture, uv) * vec4(1.0, 1.0, 1.0, tint);
}
)";

GLenum SourceFactor(Blend blend) {
    return blend == Blend::Premultiplied ? GL_ONE : GL_SRC_ALPHA;
}

bool IsPowerOfTwo(uint32_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

GLuint CompileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram() {
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glBindAttribLocation(program, kCornerAttribute, "corner");
        glBindAttribLocation(program, kTexCoordAttribute, "texCoord");
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Deleted now, freed with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

} // namespace

RenderTexture RendererEs2::CreateTexture() {
    return CreateGlTexture();
}

// ES 2 repeats only power-of-two textures: other pictures are padded, so that they come out
// as the OpenGL 1.1 renderer's do.
void RendererEs2::UploadTexture(RenderTexture* texture, const Pixels& p) {
    UploadGlTexture(texture, p, IsPowerOfTwo(p.width) && IsPowerOfTwo(p.height));
}

void RendererEs2::DrawQuad(const RenderTexture& texture, const Quad& q) {
    if (program_ == 0) {
        return;
    }
    // As OpenGL 1.1's modelview translate(x, y) x rotate(angle about -z) x scale, then the
    // orthographic projection of the virtual screen; columns of a 3x3 matrix.
    const double radians = static_cast<double>(q.angle) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const float toClipX = 2.0f / viewWidth_;
    const float toClipY = 2.0f / viewHeight_;
    const GLfloat transform[9] = {
        c * q.scaleX * toClipX, -s * q.scaleX * toClipY, 0.0f, // corner x
        s * q.scaleY * toClipX, c * q.scaleY * toClipY,  0.0f, // corner y
        q.x * toClipX - 1.0f,   q.y * toClipY - 1.0f,    1.0f,
    };
    const float s0 = q.s0 * texture.coordScaleS;
    const float s1 = q.s1 * texture.coordScaleS;
    const float t0 = q.t0 * texture.coordScaleT;
    const float t1 = q.t1 * texture.coordScaleT;
    const float left = -q.pivotX;
    const float right = q.width - q.pivotX;
    const float bottom = -(q.height - q.pivotY); // the pivot is measured from the top
    const float top = q.pivotY;
    // Two triangles as a strip: bottom-left, bottom-right, top-left, top-right.
    const GLfloat corners[16] = {
        left, bottom, s0, t0, right, bottom, s1, t0, left, top, s0, t1, right, top, s1, t1,
    };
    glUniformMatrix3fv(transformLocation_, 1, GL_FALSE, transform);
    // Tinted quads below full opacity fade; every other quad is drawn opaque, as the OpenGL
    // 1.1 renderer's colour returns to white after a tinted one.
    glUniform1f(tintLocation_, q.tinted && q.alpha < 1.0f ? std::fmax(q.alpha, 0.0f) : 1.0f);
    if (q.blend != Blend::Keep) {
        glBlendFunc(SourceFactor(q.blend), GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindTexture(GL_TEXTURE_2D, texture.textureName);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof corners, corners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void RendererEs2::Clear() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RendererEs2::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    glViewport(x, y, width, height);
}

void RendererEs2::Begin2D(const View2D& view) {
    viewWidth_ = view.width;
    viewHeight_ = view.height;
    // Only this renderer makes programs in its context: a name the context does not know
    // is one from a context that is gone.
    if (program_ == 0 || glIsProgram(program_) != GL_TRUE) {
        program_ = LinkProgram();
        buffer_ = 0;
    }
    if (program_ == 0) {
        return;
    }
    if (buffer_ == 0) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        buffer_ = buffer;
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(GLfloat), nullptr, GL_DYNAMIC_DRAW);
    }
    glUseProgram(program_);
    transformLocation_ = glGetUniformLocation(program_, "transform");
    tintLocation_ = glGetUniformLocation(program_, "tint");
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = 4 * sizeof(GLfloat);
    glVertexAttribPointer(kCornerAttribute, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
    glEnableVertexAttribArray(kCornerAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);

    glClearColor(0, 0, 0, 0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(SourceFactor(view.blend), GL_ONE_MINUS_SRC_ALPHA);
}
