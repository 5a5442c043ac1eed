// Changes the display mode the way a program that wants another resolution does, so that
// the system (under Wine through RandR) tells every top-level window: display_mode W H.
// Prints the mode set and exits 0, or exits 1 when the system refused it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: display_mode WIDTH HEIGHT\n");
        return 2;
    }
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(std::atoi(argv[1]));
    mode.dmPelsHeight = static_cast<DWORD>(std::atoi(argv[2]));
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG result = ChangeDisplaySettingsExA(nullptr, &mode, nullptr, 0, nullptr);
    if (result != DISP_CHANGE_SUCCESSFUL) {
        std::fprintf(stderr, "ChangeDisplaySettingsEx: %ld\n", result);
        return 1;
    }
    std::printf("mode=%lux%lu\n", mode.dmPelsWidth, mode.dmPelsHeight);
    return 0;
}
