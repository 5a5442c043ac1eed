// Interim scene for the host: honours the host's contract (sceneStarted, setup on the
// first frame, its own device context, a buffer swap) over a black picture.
// The real scene replaces this file.
#include "scene/scene.h"

#include "gfx/gl.h"
#include "host/gl_window.h"
#include "host/host_state.h"

void SetupScene(WindowHandle, DeviceContext dc) {
    if (!SetupPixelFormat(dc)) {
        return;
    }
    RenderContext context = CreateRenderContext(dc);
    if (context == nullptr) {
        return;
    }
    if (!MakeRenderContextCurrent(dc, context)) {
        DeleteRenderContext(context);
        return;
    }
    renderContext = context;
    glClearColor(0, 0, 0, 0);
}

void DrawFrame() {
    DeviceContext dc = AcquireWindowDc(saverWindow);
    if (!sceneStarted) {
        sceneStarted = true;
        SetupScene(saverWindow, dc);
    }
    if (renderContext != nullptr) {
        glClear(GL_COLOR_BUFFER_BIT);
        PresentFrame(dc);
    }
    ReleaseWindowDc(saverWindow, dc);
}
