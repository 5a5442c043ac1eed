#pragma once

// One music per user session: several copies of the hack run at once (one per monitor, or
// a settings preview beside the real thing) and only the copy holding this lock plays.
// The lock is an flock on fernwick-music.lock in $XDG_RUNTIME_DIR, or, without one, an
// abstract unix socket named after the user; the system drops either when the process
// ends, however it ends. True when this process holds it (now or from an earlier call).
bool TakeMusicLock();
