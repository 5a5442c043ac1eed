#include "gfx/texture.h"

#include "gfx/gl.h"

namespace {
// Modelview = translate to the pivot's screen position, turn clockwise, scale.
void Place(float x, float y, float scaleX, float scaleY, float angle) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(x, y, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, -1.0f);
    glScalef(scaleX, scaleY, 1.0f);
}
} // namespace

void TexRes::Draw(float x, float y, float scaleX, float scaleY, float angle, float pivotX,
                  float pivotY, float alpha, int32_t blendMode) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Place(x, y, scaleX, scaleY, angle);
    if (alpha < 1.0f) {
        glColor4f(1.0f, 1.0f, 1.0f, alpha);
    }
    glBlendFunc(blendMode == 1 ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureName);
    const float d = h - pivotY;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-pivotX, -d, 0.0f);
    glTexCoord2f(coordScaleS, 0.0f);
    glVertex3f(w - pivotX, -d, 0.0f);
    glTexCoord2f(coordScaleS, coordScaleT);
    glVertex3f(w - pivotX, h - d, 0.0f);
    glTexCoord2f(0.0f, coordScaleT);
    glVertex3f(-pivotX, h - d, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void TexRes::DrawRegion(float x, float y, float scaleX, float scaleY, float angle, float pivotX,
                        float pivotY, float left, float top, float right, float bottom) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Place(x, y, scaleX, scaleY, angle);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureName);
    const float regionW = right - left;
    const float regionH = bottom - top;
    const float s0 = left / w * coordScaleS;
    const float s1 = right / w * coordScaleS;
    const float tLow = (h - bottom) / h * coordScaleT;
    const float tHigh = (h - top) / h * coordScaleT;
    const float e = regionH - pivotY;
    glBegin(GL_QUADS);
    glTexCoord2f(s0, tLow);
    glVertex3f(-pivotX, -e, 0.0f);
    glTexCoord2f(s1, tLow);
    glVertex3f(regionW - pivotX, -e, 0.0f);
    glTexCoord2f(s1, tHigh);
    glVertex3f(regionW - pivotX, regionH - e, 0.0f);
    glTexCoord2f(s0, tHigh);
    glVertex3f(-pivotX, regionH - e, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}
