#include "gl/renderer_gl11.h"

#include "gl/gl.h"
#include "gfx/texture_size.h"
#include "gl/texture_upload.h"

namespace {

GLenum SourceFactor(Blend blend) {
    return blend == Blend::Premultiplied ? GL_ONE : GL_SRC_ALPHA;
}

} // namespace

RenderTexture RendererGl11::CreateTexture() {
    return CreateGlTexture();
}

void RendererGl11::UploadTexture(RenderTexture* texture, const Pixels& p) {
    UploadGlTexture(
        texture, p,
        TakesTexturesOfAnySize(reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                               reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))));
}

void RendererGl11::DrawQuad(const RenderTexture& texture, const Quad& q) {
    // Modelview = translate to the pivot's screen position, turn clockwise, scale.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(q.x, q.y, 0.0f);
    glRotatef(q.angle, 0.0f, 0.0f, -1.0f);
    glScalef(q.scaleX, q.scaleY, 1.0f);
    if (q.tinted && q.alpha < 1.0f) {
        glColor4f(1.0f, 1.0f, 1.0f, q.alpha);
    }
    if (q.blend != Blend::Keep) {
        glBlendFunc(SourceFactor(q.blend), GL_ONE_MINUS_SRC_ALPHA);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture.textureName);
    const float s0 = q.s0 * texture.coordScaleS;
    const float s1 = q.s1 * texture.coordScaleS;
    const float t0 = q.t0 * texture.coordScaleT;
    const float t1 = q.t1 * texture.coordScaleT;
    const float below = q.height - q.pivotY; // from the pivot down to the bottom edge
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex3f(-q.pivotX, -below, 0.0f);
    glTexCoord2f(s1, t0);
    glVertex3f(q.width - q.pivotX, -below, 0.0f);
    glTexCoord2f(s1, t1);
    glVertex3f(q.width - q.pivotX, q.height - below, 0.0f);
    glTexCoord2f(s0, t1);
    glVertex3f(-q.pivotX, q.height - below, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    if (q.tinted) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void RendererGl11::Clear() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RendererGl11::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    glViewport(x, y, width, height);
}

void RendererGl11::Begin2D(const View2D& view) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, view.width, 0, view.height, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBlendFunc(SourceFactor(view.blend), GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GEQUAL, 0.7f);
}
