// The page's side of the bridge, reached through the FwPage object of page/page.js.
#include "hosts/web/page_bridge.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, fw_page_fit_canvas, (void), { return FwPage.fitCanvas() ? 1 : 0; });
EM_JS(void, fw_page_message, (const char* text), { FwPage.showMessage(UTF8ToString(text)); });
EM_JS(void, fw_page_first_frame, (void), { FwPage.firstFrame(); });

EM_JS(int, fw_sound_ready, (void), { return FwSound.voice ? 1 : 0; });
EM_JS(int, fw_sound_open, (int channels, int rate, uint32_t bytes), {
    return FwSound.open(channels, rate, bytes >>> 0) ? 1 : 0;
});
EM_JS(void, fw_sound_close, (void), { FwSound.close(); });
EM_JS(int, fw_sound_start, (void), { return FwSound.start() ? 1 : 0; });
EM_JS(void, fw_sound_stop, (void), { FwSound.stop(); });
EM_JS(int, fw_sound_playing, (void), { return FwSound.playing ? 1 : 0; });
EM_JS(void, fw_sound_set_position, (uint32_t offset), { FwSound.setPosition(offset >>> 0); });
EM_JS(void, fw_sound_write, (uint32_t offset, const void* data, uint32_t bytes), {
    FwSound.write(offset >>> 0, HEAPU8.subarray(data, data + (bytes >>> 0)));
});
// clang-format on
