// The sound sink on Web Audio: the ring lives here, and each write is copied to the page,
// whose audio node plays its own copy round at the audio clock's pace (page/page.js).
#include <algorithm>
#include <vector>

#include "audio/sound_device.h"
#include "hosts/web/page_bridge.h"

namespace {

class WebAudioSink final : public SoundSink {
  public:
    ~WebAudioSink() override { CloseRing(); }

    bool OpenRing(const PcmFormat& format, uint32_t bytes) override {
        if (bytes == 0 || format.channels < 1 || format.rate < 1 ||
            !fw_sound_open(format.channels, format.rate, bytes)) {
            return false;
        }
        ring_.assign(bytes, 0);
        return true;
    }

    void CloseRing() override {
        if (!ring_.empty()) {
            fw_sound_close();
            ring_.clear();
        }
    }

    SinkStatus Status() override {
        return !ring_.empty() && fw_sound_playing() ? SinkStatus::Playing : SinkStatus::Stopped;
    }
    bool Start() override { return !ring_.empty() && fw_sound_start(); }
    void Stop() override {
        if (!ring_.empty()) {
            fw_sound_stop();
        }
    }
    void SetPlayPosition(uint32_t offset) override {
        if (!ring_.empty()) {
            fw_sound_set_position(offset % ring_.size());
        }
    }
    // The page never takes the ring away.
    bool Recover() override { return !ring_.empty(); }

    bool BeginWrite(uint32_t offset, uint32_t bytes, RingSpan* span) override {
        uint32_t size = static_cast<uint32_t>(ring_.size());
        if (offset >= size || bytes > size) {
            return false;
        }
        span->first = ring_.data() + offset;
        span->firstBytes = std::min(bytes, size - offset);
        span->second = span->firstBytes < bytes ? ring_.data() : nullptr;
        span->secondBytes = bytes - span->firstBytes;
        return true;
    }

    void EndWrite(const RingSpan& span) override {
        const unsigned char* first = static_cast<const unsigned char*>(span.first);
        if (first != nullptr && span.firstBytes > 0) {
            fw_sound_write(static_cast<uint32_t>(first - ring_.data()), first, span.firstBytes);
        }
        if (span.second != nullptr && span.secondBytes > 0) {
            fw_sound_write(0, span.second, span.secondBytes);
        }
    }

  private:
    std::vector<unsigned char> ring_;
};

} // namespace

// Until a gesture has let the page play sound (and where the browser plays none) there is no
// device, and the clock goes on without music.
std::unique_ptr<SoundSink> OpenSoundSink() {
    if (!fw_sound_ready()) {
        return nullptr;
    }
    return std::unique_ptr<SoundSink>(new WebAudioSink());
}
