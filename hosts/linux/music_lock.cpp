#include "hosts/linux/music_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

int heldFd = -1;   // kept open for the life of the process
std::mutex taking; // the sound thread tries again while the frame thread may try

// The runtime folder only when it is the user's own, as the session sets it up.
bool UsableRuntimeDir(const char* dir) {
    struct stat s = {};
    return dir != nullptr && dir[0] == '/' && stat(dir, &s) == 0 && S_ISDIR(s.st_mode) &&
           s.st_uid == getuid();
}

bool LockFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    heldFd = fd;
    return true;
}

bool BindAbstractSocket(const std::string& scope) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // A leading zero byte: a name in the abstract namespace, gone with the last descriptor.
    int length =
        std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "fernwick-music-%u-%s",
                      static_cast<unsigned>(getuid()), scope.c_str());
    if (length < 0 || length >= static_cast<int>(sizeof address.sun_path - 1)) {
        close(fd);
        return false;
    }
    socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0) {
        close(fd);
        return false;
    }
    heldFd = fd;
    return true;
}

} // namespace

std::string MusicLockScope(const std::string& display) {
    std::string scope = display;
    size_t colon = scope.rfind(':');
    size_t dot = scope.find('.', colon == std::string::npos ? 0 : colon);
    if (colon != std::string::npos && dot != std::string::npos) {
        scope.erase(dot);
    }
    for (char& c : scope) {
        if (c == '/') {
            c = '_';
        }
    }
    return scope;
}

bool TakeMusicLock(const std::string& display) {
    std::lock_guard<std::mutex> hold(taking);
    if (heldFd >= 0) {
        return true;
    }
    const std::string scope = MusicLockScope(display);
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (UsableRuntimeDir(dir)) {
        return LockFile(std::string(dir) + "/fernwick-music-" + scope + ".lock");
    }
    return BindAbstractSocket(scope);
}
