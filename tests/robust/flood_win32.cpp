// flood: posts a burst of messages to a top-level window of a class, for the scenarios
// that check the saver works off a full queue without hanging or failing.
//   flood CLASS COUNT MESSAGE WPARAM LPARAM   (numbers decimal or 0x hex)
// Exit 0 when every message was posted, 1 when the window was not found, 2 otherwise.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: flood CLASS COUNT MESSAGE WPARAM LPARAM\n");
        return 2;
    }
    HWND window = nullptr;
    for (int i = 0; i < 100 && window == nullptr; i++) {
        window = FindWindowA(argv[1], nullptr);
        if (window == nullptr) {
            Sleep(100);
        }
    }
    if (window == nullptr) {
        return 1;
    }
    long count = std::strtol(argv[2], nullptr, 0);
    UINT message = static_cast<UINT>(std::strtoul(argv[3], nullptr, 0));
    WPARAM wParam = static_cast<WPARAM>(std::strtoull(argv[4], nullptr, 0));
    LPARAM lParam = static_cast<LPARAM>(std::strtoll(argv[5], nullptr, 0));
    for (long i = 0; i < count; i++) {
        if (!PostMessageA(window, message, wParam, lParam)) {
            return 2;
        }
    }
    std::printf("posted %ld\n", count);
    return 0;
}
