// The hack on a Wayland compositor: outputs and surfaces, input, and which surfaces the
// compositor asked a frame for.
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <wayland-client.h>

#include "fractional-scale-v1-client-protocol.h"
#include "hosts/wayland/egl_surface.h"
#include "hosts/wayland/surface_size.h"
#include "hosts/linux/window_system.h"
#include "hosts/wayland/wayland_input.h"
#include "hosts/wayland/wayland_target.h"
#include "viewporter-client-protocol.h"
// The layer shell names an argument after a C++ keyword.
#define namespace name_space
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
#include "xdg-shell-client-protocol.h"

struct WaylandOutput {
    uint32_t name = 0; // the registry's name for it
    wl_output* output = nullptr;
    uint32_t version = 0;
    int scale = 1;
    bool done = false; // its first description is complete
    // The compositor closed its layer surface: none again until it is announced anew.
    bool refused = false;
    WaylandSurface* surface = nullptr;
};

namespace {

constexpr int OwnWidth = 1024;
constexpr int OwnHeight = 768;

// How the scene is shown: a layer surface per output, one full-screen window where the
// compositor has no layer shell, or a window of its own.
enum class Shape { Layers, FullScreen, Window };

struct Host {
    HackOptions options;
    Shape shape = Shape::Layers;
    bool endsOnInput = false;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    xdg_wm_base* wmBase = nullptr;
    wp_viewporter* viewporter = nullptr;
    wp_fractional_scale_manager_v1* fractionalManager = nullptr;
    std::vector<std::unique_ptr<WaylandOutput>> outputs;
    std::vector<std::unique_ptr<WaylandSurface>> surfaces;
    bool ended = false;
};

Host host;

// --- surfaces ---

void NoteSurfaceSize(WaylandSurface* s, int width, int height) {
    if (width <= 0 || height <= 0) {
        width = s->width > 0 ? s->width : OwnWidth;
        height = s->height > 0 ? s->height : OwnHeight;
    }
    if (width != s->width || height != s->height || !s->configured) {
        s->sizeChanged = true;
    }
    s->width = width;
    s->height = height;
    s->configured = true;
}

void OnFrameDone(void* data, wl_callback* callback, uint32_t) {
    auto* s = static_cast<WaylandSurface*>(data);
    wl_callback_destroy(callback);
    s->frame = nullptr;
}
const wl_callback_listener frameListener = {OnFrameDone};

void OnLayerConfigure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                      uint32_t height) {
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    NoteSurfaceSize(static_cast<WaylandSurface*>(data), static_cast<int>(width),
                    static_cast<int>(height));
}
void OnLayerClosed(void* data, zwlr_layer_surface_v1*) {
    static_cast<WaylandSurface*>(data)->closed = true;
}
const zwlr_layer_surface_v1_listener layerListener = {OnLayerConfigure, OnLayerClosed};

void OnXdgConfigure(void* data, xdg_surface* xdg, uint32_t serial) {
    xdg_surface_ack_configure(xdg, serial);
    auto* s = static_cast<WaylandSurface*>(data);
    NoteSurfaceSize(s, s->pendingWidth, s->pendingHeight);
}
const xdg_surface_listener xdgSurfaceListener = {OnXdgConfigure};

void OnToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
    auto* s = static_cast<WaylandSurface*>(data);
    s->pendingWidth = width;
    s->pendingHeight = height;
}
void OnToplevelClose(void* data, xdg_toplevel*) {
    static_cast<WaylandSurface*>(data)->closed = true;
}
void OnToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void OnToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener toplevelListener = {OnToplevelConfigure, OnToplevelClose,
                                                OnToplevelBounds, OnToplevelCapabilities};

// A toplevel takes the largest scale of the outputs it is on.
void OnSurfaceEnter(void* data, wl_surface*, wl_output* output) {
    auto* s = static_cast<WaylandSurface*>(data);
    for (auto& o : host.outputs) {
        if (o->output == output && s->output == nullptr && o->scale > s->scale) {
            s->scale = o->scale;
            s->sizeChanged = true;
        }
    }
}
void OnSurfaceLeave(void*, wl_surface*, wl_output*) {}
const wl_surface_listener surfaceListener = {OnSurfaceEnter, OnSurfaceLeave};

void OnPreferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale120) {
    auto* s = static_cast<WaylandSurface*>(data);
    if (static_cast<int>(scale120) != s->scale120) {
        s->scale120 = static_cast<int>(scale120);
        s->sizeChanged = true;
    }
}
const wp_fractional_scale_v1_listener fractionalListener = {OnPreferredScale};

WaylandSurface* NewSurface(WaylandOutput* output) {
    auto s = std::make_unique<WaylandSurface>();
    s->output = output;
    s->scale = output ? output->scale : 1;
    s->surface = wl_compositor_create_surface(host.compositor);
    wl_surface_add_listener(s->surface, &surfaceListener, s.get());
    if (host.viewporter != nullptr && host.fractionalManager != nullptr) {
        s->viewport = wp_viewporter_get_viewport(host.viewporter, s->surface);
        s->fractional =
            wp_fractional_scale_manager_v1_get_fractional_scale(host.fractionalManager, s->surface);
        wp_fractional_scale_v1_add_listener(s->fractional, &fractionalListener, s.get());
    }
    if (!host.endsOnInput && host.shape == Shape::Layers) {
        // A background takes no input: clicks reach the desktop under it.
        wl_region* none = wl_compositor_create_region(host.compositor);
        wl_surface_set_input_region(s->surface, none);
        wl_region_destroy(none);
    }
    host.surfaces.push_back(std::move(s));
    return host.surfaces.back().get();
}

void AddLayerSurface(WaylandOutput* output) {
    WaylandSurface* s = NewSurface(output);
    bool overlay = host.options.layer == WaylandLayer::Overlay;
    // A background goes on the bottom layer: above the wallpaper programs (which take the
    // background layer), under windows and panels.
    s->layer = zwlr_layer_shell_v1_get_layer_surface(
        host.layerShell, s->surface, output->output,
        overlay ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM, "fernwick");
    zwlr_layer_surface_v1_add_listener(s->layer, &layerListener, s);
    zwlr_layer_surface_v1_set_anchor(
        s->layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                      ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // The whole output, panels' reserved areas included.
    zwlr_layer_surface_v1_set_exclusive_zone(s->layer, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(s->layer, overlay ? 1 : 0);
    wl_surface_commit(s->surface);
    output->surface = s;
}

void AddToplevel(WaylandOutput* output) {
    WaylandSurface* s = NewSurface(nullptr);
    s->xdg = xdg_wm_base_get_xdg_surface(host.wmBase, s->surface);
    xdg_surface_add_listener(s->xdg, &xdgSurfaceListener, s);
    s->toplevel = xdg_surface_get_toplevel(s->xdg);
    xdg_toplevel_add_listener(s->toplevel, &toplevelListener, s);
    xdg_toplevel_set_title(s->toplevel, "Fernwick");
    xdg_toplevel_set_app_id(s->toplevel, "fernwick");
    if (host.shape == Shape::FullScreen) {
        xdg_toplevel_set_fullscreen(s->toplevel, output ? output->output : nullptr);
    }
    wl_surface_commit(s->surface);
}

void DropSurface(WaylandSurface* s) {
    ForgetDrawnSurface(&s->gl);
    DropSurfaceEgl(s);
    if (s->frame != nullptr) {
        wl_callback_destroy(s->frame);
    }
    if (s->fractional != nullptr) {
        wp_fractional_scale_v1_destroy(s->fractional);
    }
    if (s->viewport != nullptr) {
        wp_viewport_destroy(s->viewport);
    }
    if (s->layer != nullptr) {
        zwlr_layer_surface_v1_destroy(s->layer);
    }
    if (s->toplevel != nullptr) {
        xdg_toplevel_destroy(s->toplevel);
    }
    if (s->xdg != nullptr) {
        xdg_surface_destroy(s->xdg);
    }
    ForgetSurface(s->surface);
    wl_surface_destroy(s->surface);
    for (auto& o : host.outputs) {
        if (o->surface == s) {
            o->surface = nullptr;
        }
    }
    host.surfaces.erase(
        std::find_if(host.surfaces.begin(), host.surfaces.end(),
                     [s](const std::unique_ptr<WaylandSurface>& p) { return p.get() == s; }));
}

// Buffers at the output's pixel size: a fractional scale through the viewport, else the
// integer buffer scale.
bool ApplySize(WaylandSurface* s) {
    int scale = s->output ? s->output->scale : s->scale;
    s->scale = scale < 1 ? 1 : scale;
    int scale120 = s->viewport != nullptr ? s->scale120 : 0;
    BufferSize b = ComputeBufferSize(s->width, s->height, s->scale, scale120);
    s->bufferWidth = b.width;
    s->bufferHeight = b.height;
    if (scale120 > 0) {
        wl_surface_set_buffer_scale(s->surface, 1);
        wp_viewport_set_destination(s->viewport, s->width, s->height);
    } else {
        wl_surface_set_buffer_scale(s->surface, s->scale);
    }
    s->sizeChanged = false;
    return SizeSurfaceEgl(s);
}

// --- outputs ---

void OnOutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                      const char*, int32_t) {}
void OnOutputMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OnOutputDone(void* data, wl_output*) {
    auto* o = static_cast<WaylandOutput*>(data);
    o->done = true;
    if (o->surface != nullptr && o->surface->scale != o->scale) {
        o->surface->sizeChanged = true;
    }
}
void OnOutputScale(void* data, wl_output*, int32_t factor) {
    static_cast<WaylandOutput*>(data)->scale = factor;
}
void OnOutputName(void*, wl_output*, const char*) {}
void OnOutputDescription(void*, wl_output*, const char*) {}
const wl_output_listener outputListener = {OnOutputGeometry, OnOutputMode, OnOutputDone,
                                           OnOutputScale,    OnOutputName, OnOutputDescription};

void RemoveOutput(uint32_t name) {
    for (auto it = host.outputs.begin(); it != host.outputs.end(); ++it) {
        WaylandOutput* o = it->get();
        if (o->name != name) {
            continue;
        }
        if (o->surface != nullptr) {
            DropSurface(o->surface);
        }
        for (auto& s : host.surfaces) {
            if (s->output == o) {
                s->output = nullptr;
            }
        }
        if (o->version >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
            wl_output_release(o->output);
        } else {
            wl_output_destroy(o->output);
        }
        host.outputs.erase(it);
        return;
    }
}

// --- the registry ---

void OnPing(void*, xdg_wm_base* base, uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}
const xdg_wm_base_listener wmBaseListener = {OnPing};

template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
        uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

void OnGlobal(void*, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    std::string i = interface;
    if (i == wl_compositor_interface.name && version >= 4) {
        host.compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
    } else if (i == zwlr_layer_shell_v1_interface.name && version >= 1) {
        host.layerShell =
            Bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, 3);
    } else if (i == xdg_wm_base_interface.name) {
        host.wmBase = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 1);
        xdg_wm_base_add_listener(host.wmBase, &wmBaseListener, nullptr);
    } else if (i == wl_seat_interface.name && (host.endsOnInput || host.shape == Shape::Window)) {
        BindSeat(host.display, registry, name, version,
                 {host.endsOnInput, host.shape == Shape::Window});
    } else if (i == wl_output_interface.name && version >= 2) {
        NoteOutputChange();
        auto o = std::make_unique<WaylandOutput>();
        o->name = name;
        o->version = std::min(version, 4u);
        o->output = Bind<wl_output>(registry, name, &wl_output_interface, version, 4);
        wl_output_add_listener(o->output, &outputListener, o.get());
        host.outputs.push_back(std::move(o));
    } else if (i == wp_viewporter_interface.name) {
        host.viewporter = Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
    } else if (i == wp_fractional_scale_manager_v1_interface.name) {
        host.fractionalManager = Bind<wp_fractional_scale_manager_v1>(
            registry, name, &wp_fractional_scale_manager_v1_interface, version, 1);
    }
}
void OnGlobalRemove(void*, wl_registry*, uint32_t name) {
    NoteOutputChange();
    RemoveOutput(name);
}
const wl_registry_listener registryListener = {OnGlobal, OnGlobalRemove};

// --- the loop ---

// Layer surfaces for outputs that have described themselves; closed surfaces dropped;
// new sizes applied. False when a surface cannot have an EGL window.
bool TendSurfaces() {
    for (size_t i = 0; i < host.surfaces.size();) {
        WaylandSurface* s = host.surfaces[i].get();
        if (s->closed) {
            bool own = s->toplevel != nullptr;
            if (s->output != nullptr) {
                s->output->refused = true;
            }
            DropSurface(s);
            if (own) {
                host.ended = true;
            }
            continue;
        }
        if (s->configured && s->sizeChanged && !ApplySize(s)) {
            return false;
        }
        i++;
    }
    if (host.shape == Shape::Layers) {
        for (auto& o : host.outputs) {
            if (o->done && o->surface == nullptr && !o->refused) {
                AddLayerSurface(o.get());
            }
        }
    }
    return true;
}

bool Ready(const WaylandSurface* s) {
    return s->configured && s->eglSurface != EGL_NO_SURFACE && s->frame == nullptr;
}

// Waits for the compositor's events, a signal (unblocked only here), or milliseconds
// (negative: no limit). False when the connection is lost.
bool Wait(int milliseconds, const sigset_t* waitMask) {
    while (wl_display_prepare_read(host.display) != 0) {
        if (wl_display_dispatch_pending(host.display) < 0) {
            return false;
        }
    }
    if (wl_display_flush(host.display) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(host.display);
        return false;
    }
    pollfd fd = {wl_display_get_fd(host.display), POLLIN, 0};
    timespec limit = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    int n = ppoll(&fd, 1, milliseconds < 0 ? nullptr : &limit, waitMask);
    if (n > 0 && (fd.revents & POLLIN)) {
        if (wl_display_read_events(host.display) < 0) {
            return false;
        }
    } else {
        wl_display_cancel_read(host.display);
        if (n > 0 && (fd.revents & (POLLERR | POLLHUP))) {
            return false;
        }
    }
    return wl_display_dispatch_pending(host.display) >= 0;
}

void Disconnect() {
    while (!host.surfaces.empty()) {
        DropSurface(host.surfaces.back().get());
    }
    CloseEgl();
    while (!host.outputs.empty()) {
        RemoveOutput(host.outputs.back()->name);
    }
    ReleaseSeat();
    if (host.fractionalManager != nullptr) {
        wp_fractional_scale_manager_v1_destroy(host.fractionalManager);
    }
    if (host.viewporter != nullptr) {
        wp_viewporter_destroy(host.viewporter);
    }
    if (host.wmBase != nullptr) {
        xdg_wm_base_destroy(host.wmBase);
    }
    if (host.layerShell != nullptr) {
        // The shell's destroy request exists from version 3; before it only the proxy goes.
        if (zwlr_layer_shell_v1_get_version(host.layerShell) >=
            ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION) {
            zwlr_layer_shell_v1_destroy(host.layerShell);
        } else {
            wl_proxy_destroy(reinterpret_cast<wl_proxy*>(host.layerShell));
        }
    }
    if (host.compositor != nullptr) {
        wl_compositor_destroy(host.compositor);
    }
    if (host.registry != nullptr) {
        wl_registry_destroy(host.registry);
    }
    if (host.display != nullptr) {
        wl_display_disconnect(host.display);
    }
    host = Host();
}

bool Open(const HackOptions& options) {
    host.options = options;
    host.shape = options.layer == WaylandLayer::Off ? Shape::Window : Shape::Layers;
    host.endsOnInput = options.layer == WaylandLayer::Overlay;
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Without a runtime folder the library would add a line of its own.
    bool findable = (runtime != nullptr && *runtime != '\0') || (name != nullptr && *name == '/') ||
                    std::getenv("WAYLAND_SOCKET") != nullptr;
    host.display = findable ? wl_display_connect(nullptr) : nullptr;
    if (host.display == nullptr) {
        std::fprintf(stderr, "fernwick: cannot connect to the Wayland display '%s'%s\n",
                     name ? name : "", findable ? "" : " (XDG_RUNTIME_DIR is not set)");
        return false;
    }
    host.registry = wl_display_get_registry(host.display);
    wl_registry_add_listener(host.registry, &registryListener, nullptr);
    // The globals, then what the bound ones tell about themselves.
    if (wl_display_roundtrip(host.display) < 0 || wl_display_roundtrip(host.display) < 0) {
        std::fputs("fernwick: the Wayland connection was lost\n", stderr);
        Disconnect();
        return false;
    }
    if (host.compositor == nullptr) {
        std::fputs("fernwick: the Wayland compositor offers no wl_compositor 4\n", stderr);
        Disconnect();
        return false;
    }
    if (host.shape == Shape::Layers && host.layerShell == nullptr) {
        if (options.layer == WaylandLayer::Background) {
            std::fputs("fernwick: the compositor has no layer shell: --background cannot draw "
                       "there\n",
                       stderr);
            Disconnect();
            return false;
        }
        std::fputs("fernwick: the compositor has no layer shell: a full-screen window on one "
                   "output instead\n",
                   stderr);
        host.shape = Shape::FullScreen;
    }
    if (host.shape != Shape::Layers && host.wmBase == nullptr) {
        std::fputs("fernwick: the compositor offers no xdg_wm_base for a window\n", stderr);
        Disconnect();
        return false;
    }
    std::string error;
    if (!OpenEgl(host.display, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        Disconnect();
        return false;
    }
    if (host.shape != Shape::Layers) {
        AddToplevel(host.outputs.empty() ? nullptr : host.outputs.front().get());
    }
    return true;
}

std::string DisplayName() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland != nullptr ? wayland : "wayland-0";
}

WindowState Update() {
    if (host.ended || InputEnded()) {
        return WindowState::Ended;
    }
    if (!TendSurfaces()) {
        std::fputs("fernwick: no EGL window for a Wayland surface\n", stderr);
        return WindowState::Failed;
    }
    return host.ended || InputEnded() ? WindowState::Ended : WindowState::Running;
}

bool WaitOrSay(int milliseconds, const sigset_t* waitMask) {
    if (!Wait(milliseconds, waitMask)) {
        std::fputs("fernwick: the Wayland connection was lost\n", stderr);
        return false;
    }
    return true;
}

void ReadySurfaces(std::vector<Surface*>* out) {
    for (auto& s : host.surfaces) {
        if (Ready(s.get())) {
            out->push_back(&s->gl);
        }
    }
}

// The compositor says when it wants the next one.
void FrameStarting(Surface* surface) {
    WaylandSurface* s = static_cast<EglSurface*>(surface)->Owner();
    s->frame = wl_surface_frame(s->surface);
    wl_callback_add_listener(s->frame, &frameListener, s);
}

void FirstShown() {
    if (host.endsOnInput && host.shape == Shape::Layers) {
        ExpectKeyboard();
    }
}

} // namespace

const WindowSystem& WaylandWindowSystem() {
    static const WindowSystem wayland = {Open,          DisplayName,   Update,     WaitOrSay,
                                         ReadySurfaces, FrameStarting, FirstShown, Disconnect};
    return wayland;
}
