// An ALSA playback device that keeps time as a sound card does, for tests: once started it
// takes frames at the stream's rate by the monotonic clock, wakes a waiting user (a timerfd)
// only once avail_min frames are free, as a card's interrupt does, runs under (reports -EPIPE) when
// it has taken everything it was given, and stays PREPARED until the start threshold is reached.
// What it plays lands in `file`, in real time from its first start on (time without sound is
// silence there, and later opens go on in the same file), and `log` gets a line per start and
// underrun with the real time. While the file named by `busy` exists the device is held by someone
// else: a blocking open waits for it to go, a non-blocking one fails with EBUSY, as a hw device
// without dmix does.
//   pcm_type.fwclocked { lib "/path/libasound_module_pcm_fwclocked.so" }
//   pcm.!default { type fwclocked; file "/out.raw"; log "/out.log"; busy "/busy" }
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

namespace {

struct Clocked {
    snd_pcm_ioplug_t io = {};
    int timer = -1;
    FILE* out = nullptr;
    FILE* log = nullptr;
    unsigned frameBytes = 4;
    snd_pcm_uframes_t availMin = 1;
    bool running = false;
    bool started = false;     // once, ever: the capture's time origin is set
    double origin = 0;        // real time of the first start
    double runStart = 0;      // monotonic time of this run's start
    long long runBase = 0;    // the capture's frame where this run's frame 0 lands
    long long written = 0;    // frames handed over since prepare
    long long consumed = 0;   // frames played since prepare
    std::deque<char> pending; // handed over, not played yet
};

// By the system call: a program under test may run with its library calls' time faked.
double Now(clockid_t clock) {
    timespec t = {};
    syscall(SYS_clock_gettime, clock, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

void Note(Clocked* c, const char* what) {
    if (c->log != nullptr) {
        std::fprintf(c->log, "%s %.6f\n", what, Now(CLOCK_REALTIME));
        std::fflush(c->log);
    }
}

// Plays (writes out) what the clock has taken since the last call; false on an underrun.
bool Advance(Clocked* c) {
    if (!c->running) {
        return true;
    }
    long long due = static_cast<long long>((Now(CLOCK_MONOTONIC) - c->runStart) * c->io.rate);
    bool under = due > c->written;
    if (under) {
        due = c->written;
    }
    if (due > c->consumed) {
        size_t bytes = static_cast<size_t>(due - c->consumed) * c->frameBytes;
        std::string chunk(c->pending.begin(), c->pending.begin() + bytes);
        c->pending.erase(c->pending.begin(), c->pending.begin() + bytes);
        if (c->out != nullptr) {
            std::fseek(c->out, (c->runBase + c->consumed) * c->frameBytes, SEEK_SET);
            std::fwrite(chunk.data(), 1, chunk.size(), c->out);
            std::fflush(c->out);
        }
        c->consumed = due;
    }
    if (under) {
        c->running = false;
        Note(c, "xrun");
    }
    return !under;
}

// The timer fires when avail_min frames will be free: now, later by the clock, or never
// (a device that is not running frees nothing).
void Rearm(Clocked* c) {
    long long free = static_cast<long long>(c->io.buffer_size) - (c->written - c->consumed);
    long long need = static_cast<long long>(c->availMin) - free;
    itimerspec when = {};
    if (need <= 0) {
        when.it_value.tv_nsec = 1;
    } else if (c->running) {
        double s = static_cast<double>(need) / c->io.rate;
        when.it_value.tv_sec = static_cast<time_t>(s);
        when.it_value.tv_nsec =
            static_cast<long>((s - static_cast<double>(when.it_value.tv_sec)) * 1e9) + 1;
    }
    timerfd_settime(c->timer, 0, &when, nullptr);
}

int Start(snd_pcm_ioplug_t* io) {
    Clocked* c = static_cast<Clocked*>(io->private_data);
    double real = Now(CLOCK_REALTIME);
    if (!c->started) {
        // The capture's time origin is the first start of any open of this device.
        c->started = true;
        c->origin = real;
        Note(c, "origin");
    }
    c->runStart = Now(CLOCK_MONOTONIC);
    c->runBase = static_cast<long long>((real - c->origin) * io->rate) - c->consumed;
    c->running = true;
    Note(c, "start");
    Rearm(c);
    return 0;
}

int Stop(snd_pcm_ioplug_t* io) {
    Clocked* c = static_cast<Clocked*>(io->private_data);
    Advance(c);
    c->running = false;
    Rearm(c);
    return 0;
}

snd_pcm_sframes_t Pointer(snd_pcm_ioplug_t* io) {
    Clocked* c = static_cast<Clocked*>(io->private_data);
    if (!Advance(c)) {
        return -EPIPE;
    }
    return static_cast<snd_pcm_sframes_t>(c->consumed % io->buffer_size);
}

snd_pcm_sframes_t Transfer(snd_pcm_ioplug_t* io, const snd_pcm_channel_area_t* areas,
                           snd_pcm_uframes_t offset, snd_pcm_uframes_t size) {
    Clocked* c = static_cast<Clocked*>(io->private_data);
    const char* from =
        static_cast<const char*>(areas->addr) + (areas->first / 8) + offset * (areas->step / 8);
    c->pending.insert(c->pending.end(), from, from + size * c->frameBytes);
    c->written += static_cast<long long>(size);
    Advance(c);
    Rearm(c);
    return static_cast<snd_pcm_sframes_t>(size);
}

int Prepare(snd_pcm_ioplug_t* io) {
    Clocked* c = static_cast<Clocked*>(io->private_data);
    c->running = false;
    c->pending.clear();
    c->written = 0;
    c->consumed = 0;
    Rearm(c);
    return 0;
}

int HwParams(snd_pcm_ioplug_t* io, snd_pcm_hw_params_t*) {
    Clocked* c = static_cast<Clocked*>(io->private_data);
    c->frameBytes = 2 * io->channels;
    return 0;
}

int SwParams(snd_pcm_ioplug_t* io, snd_pcm_sw_params_t* params) {
    Clocked* c = static_cast<Clocked*>(io->private_data);
    snd_pcm_sw_params_get_avail_min(params, &c->availMin);
    Rearm(c);
    return 0;
}

int PollRevents(snd_pcm_ioplug_t* io, pollfd* pfd, unsigned int, unsigned short* revents) {
    Clocked* c = static_cast<Clocked*>(io->private_data);
    (void)pfd;
    uint64_t ticks = 0;
    ssize_t ignored = read(c->timer, &ticks, sizeof ticks);
    (void)ignored;
    *revents = 0;
    if (!Advance(c)) {
        snd_pcm_ioplug_set_state(io, SND_PCM_STATE_XRUN);
        *revents = POLLERR;
        return 0;
    }
    long long queued = c->written - c->consumed;
    if (static_cast<long long>(io->buffer_size) - queued >= static_cast<long long>(c->availMin)) {
        *revents = POLLOUT;
    }
    Rearm(c);
    return 0;
}

int Close(snd_pcm_ioplug_t* io) {
    Clocked* c = static_cast<Clocked*>(io->private_data);
    if (c->out != nullptr) {
        std::fclose(c->out);
    }
    if (c->log != nullptr) {
        std::fclose(c->log);
    }
    close(c->timer);
    delete c;
    return 0;
}

const snd_pcm_ioplug_callback_t Callbacks = [] {
    snd_pcm_ioplug_callback_t cb = {};
    cb.start = Start;
    cb.stop = Stop;
    cb.pointer = Pointer;
    cb.transfer = Transfer;
    cb.close = Close;
    cb.hw_params = HwParams;
    cb.sw_params = SwParams;
    cb.prepare = Prepare;
    cb.poll_revents = PollRevents;
    return cb;
}();

bool Exists(const std::string& path) {
    struct stat s = {};
    return !path.empty() && stat(path.c_str(), &s) == 0;
}

} // namespace

extern "C" SND_PCM_PLUGIN_DEFINE_FUNC(fwclocked) {
    (void)root;
    std::string file;
    std::string logFile;
    std::string busy;
    snd_config_iterator_t i;
    snd_config_iterator_t next;
    snd_config_for_each(i, next, conf) {
        snd_config_t* n = snd_config_iterator_entry(i);
        const char* id = nullptr;
        const char* value = nullptr;
        if (snd_config_get_id(n, &id) < 0) {
            continue;
        }
        std::string key = id;
        if (key == "comment" || key == "type" || key == "hint") {
            continue;
        }
        if (snd_config_get_string(n, &value) < 0) {
            return -EINVAL;
        }
        if (key == "file") {
            file = value;
        } else if (key == "log") {
            logFile = value;
        } else if (key == "busy") {
            busy = value;
        } else {
            return -EINVAL;
        }
    }
    if (stream != SND_PCM_STREAM_PLAYBACK) {
        return -EINVAL;
    }
    while (Exists(busy)) {
        if (mode & SND_PCM_NONBLOCK) {
            return -EBUSY;
        }
        usleep(20000);
    }
    Clocked* c = new Clocked();
    c->timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    c->out = file.empty() ? nullptr : std::fopen(file.c_str(), "ab");
    if (c->out != nullptr) {
        // Appending only to make the file; the plays are placed by their times.
        std::fclose(c->out);
        c->out = std::fopen(file.c_str(), "r+b");
    }
    c->log = logFile.empty() ? nullptr : std::fopen(logFile.c_str(), "a+");
    char line[64];
    while (c->log != nullptr && std::fgets(line, sizeof line, c->log) != nullptr) {
        if (std::sscanf(line, "origin %lf", &c->origin) == 1) {
            c->started = true;
        }
    }
    c->io.version = SND_PCM_IOPLUG_VERSION;
    c->io.name = "fernwick's clocked test device";
    c->io.callback = &Callbacks;
    c->io.private_data = c;
    c->io.poll_fd = c->timer;
    c->io.poll_events = POLLIN;
    c->io.mmap_rw = 0;
    int err = snd_pcm_ioplug_create(&c->io, name, stream, mode);
    if (err < 0) {
        Close(&c->io);
        return err;
    }
    static const unsigned Access[] = {SND_PCM_ACCESS_RW_INTERLEAVED};
    static const unsigned Format[] = {SND_PCM_FORMAT_S16_LE};
    if ((err = snd_pcm_ioplug_set_param_list(&c->io, SND_PCM_IOPLUG_HW_ACCESS, 1, Access)) < 0 ||
        (err = snd_pcm_ioplug_set_param_list(&c->io, SND_PCM_IOPLUG_HW_FORMAT, 1, Format)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&c->io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 2)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&c->io, SND_PCM_IOPLUG_HW_RATE, 8000, 96000)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&c->io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 256,
                                               1 << 20)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&c->io, SND_PCM_IOPLUG_HW_PERIODS, 2, 64)) < 0) {
        snd_pcm_ioplug_delete(&c->io);
        return err;
    }
    *pcmp = c->io.pcm;
    return 0;
}

SND_PCM_PLUGIN_SYMBOL(fwclocked);
