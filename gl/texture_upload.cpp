#include "gl/texture_upload.h"

#include "gfx/texture_size.h"
#include "gl/gl.h"

RenderTexture CreateGlTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    RenderTexture texture;
    texture.textureName = name;
    return texture;
}

void UploadGlTexture(RenderTexture* texture, const Pixels& p, bool asIs) {
    // Anything but RGB or RGBA rows would be read past their end.
    if (p.bytesPerPixel != 3 && p.bytesPerPixel != 4) {
        return;
    }
    // The same enum as internal format: ES 2 takes no other, OpenGL 1.1 takes it as 3 or 4.
    const GLenum format = p.bytesPerPixel == 3 ? GL_RGB : GL_RGBA;
    glBindTexture(GL_TEXTURE_2D, texture->textureName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (asIs) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(p.width),
                     static_cast<GLsizei>(p.height), 0, format, GL_UNSIGNED_BYTE, p.rows);
        return;
    }
    const PaddedPicture padded = PadPicture(p.rows, p.width, p.height, p.rowBytes);
    texture->coordScaleS = padded.shareS;
    texture->coordScaleT = padded.shareT;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(padded.width),
                 static_cast<GLsizei>(padded.height), 0, format, GL_UNSIGNED_BYTE,
                 padded.pixels.data());
}
