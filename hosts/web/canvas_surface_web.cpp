#include "hosts/web/canvas_surface.h"

bool CanvasSurface::MakeCurrent() {
    if (context_ <= 0 && !refused_) {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        // An opaque canvas with nothing the scene does not use.
        attributes.alpha = EM_FALSE;
        attributes.depth = EM_FALSE;
        attributes.stencil = EM_FALSE;
        attributes.antialias = EM_FALSE;
        attributes.majorVersion = 1;
        attributes.minorVersion = 0;
        context_ = emscripten_webgl_create_context(selector_, &attributes);
        refused_ = context_ <= 0;
    }
    return context_ > 0 &&
           emscripten_webgl_make_context_current(context_) == EMSCRIPTEN_RESULT_SUCCESS;
}

void CanvasSurface::SizeInPixels(int* width, int* height) {
    *width = 0;
    *height = 0;
    if (emscripten_get_canvas_element_size(selector_, width, height) != EMSCRIPTEN_RESULT_SUCCESS) {
        *width = 0;
        *height = 0;
    }
}

void CanvasSurface::Release() {
    if (context_ > 0) {
        emscripten_webgl_make_context_current(0);
        emscripten_webgl_destroy_context(context_);
        context_ = 0;
    }
}
