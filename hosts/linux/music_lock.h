#pragma once

#include <string>

// One music per user session: several copies of the hack run at once on a display (one per
// monitor, or a settings preview beside the real thing) and only the copy holding this
// lock plays. The lock is an flock on fernwick-music-DISPLAY.lock in $XDG_RUNTIME_DIR, or,
// without one, an abstract unix socket named after the user and the display; the system
// drops either when the process ends, however it ends. True when this process holds it
// (now or from an earlier call). A copy that finds it held tries again later (the sound
// device asks before each try), so it plays once the holder has ended.
bool TakeMusicLock(const std::string& display);

// The display's name without its screen number (":0.1" is ":0"), fit for a file name.
std::string MusicLockScope(const std::string& display);
