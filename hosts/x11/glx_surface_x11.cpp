#include "hosts/x11/glx_surface.h"

#include "hosts/x11/x_target.h"

bool GlxSurface::MakeCurrent() {
    if (target->destroyed) {
        return false;
    }
    if (context == nullptr) {
        context = glXCreateContext(target->display, &target->visual, nullptr, True);
        if (context == nullptr) {
            return false;
        }
    } else if (glXGetCurrentContext() == context && glXGetCurrentDrawable() == target->window) {
        return true;
    }
    return glXMakeCurrent(target->display, target->window, context) == True;
}

void GlxSurface::Present() {
    if (target->destroyed) {
        return;
    }
    if (target->doubleBuffer) {
        glXSwapBuffers(target->display, target->window);
    } else {
        glFinish();
    }
}

void GlxSurface::SizeInPixels(int* width, int* height) {
    *width = target->width;
    *height = target->height;
}

void GlxSurface::Release() {
    glXMakeCurrent(target->display, None, nullptr);
    if (context != nullptr) {
        glXDestroyContext(target->display, context);
        context = nullptr;
    }
}
