#pragma once

#include <string>

#include "seams/surface.h"

struct wl_display;
struct WaylandSurface;

// The EGL side of the Wayland host: one display and config (desktop OpenGL, RGB) for all
// surfaces, and the one context the scene draws with on each of them in turn.
bool OpenEgl(wl_display* display, std::string* error);
void CloseEgl();

// Gives a configured surface its EGL window at its buffer size, or resizes it.
bool SizeSurfaceEgl(WaylandSurface* s);
// Drops the surface's EGL window; the context lives on without a surface.
void DropSurfaceEgl(WaylandSurface* s);

// A Wayland surface as the scene draws on it. The context is shared: the first MakeCurrent
// on any surface makes it, and Release on any deletes it.
class EglSurface final : public Surface {
  public:
    explicit EglSurface(WaylandSurface* owner) : owner(owner) {}
    WaylandSurface* Owner() const { return owner; }
    bool MakeCurrent() override;
    void Present() override;
    void SizeInPixels(int* width, int* height) override;
    void Release() override;

  private:
    WaylandSurface* owner;
};
