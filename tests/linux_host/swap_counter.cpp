// Preloaded into the hack: counts the frames it shows (glXSwapBuffers) and keeps the count,
// as text, in the file FW_SWAP_COUNT names, so that a script can read the frame rate.
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

long swaps = 0;
int countFd = -2;

} // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    real(display, drawable);
    swaps++;
    if (countFd == -2) {
        const char* path = std::getenv("FW_SWAP_COUNT");
        countFd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    }
    if (countFd >= 0) {
        char text[32];
        int n = std::snprintf(text, sizeof text, "%-20ld\n", swaps);
        if (pwrite(countFd, text, static_cast<size_t>(n), 0) != n) {
            countFd = -1;
        }
    }
}
