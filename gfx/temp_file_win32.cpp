#include "gfx/temp_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

// msvcrt's tmpfile() puts its files in the root of the current drive, which a standard
// user may not write to. This one lives in the user's temp directory. CREATE_NEW makes
// taking a name atomic, so two processes never share a file; the handle deletes the file
// when it is closed, which the system also does when the process dies.
FILE* OpenTempFile() {
    char dir[MAX_PATH + 1];
    DWORD dirLength = GetTempPathA(sizeof dir, dir);
    if (dirLength == 0 || dirLength >= sizeof dir - 32) {
        return nullptr;
    }
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; attempt++) {
        char path[MAX_PATH + 1];
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        snprintf(path, sizeof path, "%sfw%lx_%x_%lx.tmp", dir, GetCurrentProcessId(), ++serial,
                 static_cast<unsigned long>(now.LowPart));
        HANDLE file =
            CreateFileA(path, GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
                continue;
            }
            return nullptr;
        }
        int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
        if (fd == -1) {
            CloseHandle(file);
            return nullptr;
        }
        FILE* stream = _fdopen(fd, "w+b");
        if (stream == nullptr) {
            _close(fd);
        }
        return stream;
    }
    return nullptr;
}
