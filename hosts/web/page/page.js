// The page around the program: the canvas's size, messages, input (music, mute, full
// screen, the pointer) and the sound's ring played through Web Audio. The program reaches
// these through FwPage and FwSound (page_bridge_web.cpp).
// Plays a ring of 16-bit PCM round and round, as a sound card plays its buffer: the same
// code in the audio worklet (from its source text) and in the script processor fallback.
class FwRingPlayer {
  constructor(channels, step) {
    this.channels = channels;
    this.step = step; // ring frames per output frame: 1 unless the context kept its own rate
    this.ring = null;
    this.frames = 0;
    this.position = 0; // in frames, fractional where step is not 1
    this.playing = false;
  }

  handle(m) {
    if (m.kind === "load") {
      this.ring = new Int16Array(m.bytes);
      this.frames = Math.floor(this.ring.length / this.channels);
      this.seek(m.position);
      this.playing = m.playing;
    } else if (m.kind === "write" && this.ring) {
      new Uint8Array(this.ring.buffer).set(new Uint8Array(m.data), m.offset);
    } else if (m.kind === "play") {
      this.seek(m.position);
      this.playing = true;
    } else if (m.kind === "halt") {
      this.playing = false;
    } else if (m.kind === "seek") {
      this.seek(m.position);
    } else if (m.kind === "close") {
      this.ring = null;
      this.playing = false;
    }
  }

  seek(bytePosition) {
    const frameBytes = 2 * this.channels;
    this.position = this.frames ? Math.floor(bytePosition / frameBytes) % this.frames : 0;
  }

  // outputs: one Float32Array a channel, all as long.
  render(outputs) {
    const length = outputs[0].length;
    if (!this.playing || !this.ring || !this.frames) {
      for (const out of outputs) out.fill(0);
      return;
    }
    const ring = this.ring;
    const channels = this.channels;
    let position = this.position;
    for (let i = 0; i < length; i++) {
      const base = Math.floor(position) * channels;
      for (let c = 0; c < outputs.length; c++) {
        outputs[c][i] = ring[base + Math.min(c, channels - 1)] / 32768;
      }
      position += this.step;
      if (position >= this.frames) position -= this.frames;
    }
    this.position = position;
  }
}

const FwPage = {
  canvas: null,
  stillTimer: 0,

  element(id) {
    return document.getElementById(id);
  },

  showMessage(text) {
    const m = this.element("message");
    if (m) m.textContent = text;
  },

  showHint(text, seconds) {
    const h = this.element("hint");
    if (!h) return;
    h.textContent = text;
    h.classList.remove("gone");
    clearTimeout(this.hintTimer);
    this.hintTimer = setTimeout(() => h.classList.add("gone"), seconds * 1000);
  },

  // The drawing buffer at the canvas's shown size times the device's pixel ratio.
  fitCanvas() {
    const c = this.canvas || (this.canvas = this.element("clock"));
    if (!c) return false;
    const box = c.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    if (c.width === width && c.height === height) return false;
    c.width = width;
    c.height = height;
    return true;
  },

  firstFrame() {
    document.body.classList.add("drawn");
  },

  toggleFullScreen() {
    const d = document;
    const root = d.documentElement;
    const current = d.fullscreenElement || d.webkitFullscreenElement;
    const call = current ? d.exitFullscreen || d.webkitExitFullscreen
                         : root.requestFullscreen || root.webkitRequestFullscreen;
    if (!call) return;
    try {
      const done = call.call(current ? d : root);
      if (done && done.catch) done.catch(() => {});
    } catch (e) {
      // A browser or frame that allows no full screen: the page stays as it is.
    }
  },

  // The pointer shows while it moves and hides after a few still seconds.
  pointerMoved() {
    document.body.classList.remove("still");
    clearTimeout(this.stillTimer);
    this.stillTimer = setTimeout(() => document.body.classList.add("still"), 3000);
  },

  gesture() {
    FwSound.unlock();
  },

  setUp() {
    const body = document.body;
    const mute = this.element("mute");
    this.canvas = this.element("clock");
    const query = new URLSearchParams(window.location.search);
    if (query.get("sound") === "0") FwSound.muted = true;
    if (mute) {
      mute.addEventListener("click", (e) => {
        e.stopPropagation();
        FwSound.unlock();
        FwSound.setMuted(!FwSound.muted);
      });
      mute.addEventListener("dblclick", (e) => e.stopPropagation());
    }
    FwSound.showMuted();
    for (const type of ["pointerup", "touchend"]) {
      window.addEventListener(type, () => this.gesture(), true);
    }
    window.addEventListener("keydown", (e) => {
      if (e.ctrlKey || e.altKey || e.metaKey) return;
      // The key that starts the music does not also mute it (unless the page began muted,
      // where M is the way to turn it on).
      const starts = !FwSound.context && !FwSound.muted;
      this.gesture();
      const key = e.key ? e.key.toLowerCase() : "";
      if (key === "m" && !starts) FwSound.setMuted(!FwSound.muted);
      else if (key === "f") this.toggleFullScreen();
    });
    window.addEventListener("dblclick", () => this.toggleFullScreen());
    window.addEventListener("pointermove", () => this.pointerMoved());
    this.pointerMoved();
    document.addEventListener("visibilitychange", () => {
      const shown = !document.hidden;
      FwSound.pageShown(shown);
      if (typeof Module !== "undefined" && Module._fw_page_shown) Module._fw_page_shown(shown ? 1 : 0);
    });
    // A context the browser took back comes back as a new page: its textures are gone.
    this.canvas.addEventListener("webglcontextlost", (e) => e.preventDefault());
    this.canvas.addEventListener("webglcontextrestored", () => window.location.reload());
    if (!FwSound.available()) {
      this.showHint("This browser plays no sound: the clock goes on without music.", 8);
    } else if (!FwSound.muted) {
      this.showHint("Click, tap or press a key for the music (M mutes, F or a double-click: full screen)", 8);
    }
    body.classList.add("ready");
  },
};

const FwSound = {
  muted: false,
  channels: 2,
  rate: 44100,
  bytes: 0,
  ring: null, // the page's copy of the program's ring
  playing: false,
  anchorPosition: 0, // the ring position at anchorTime (performance.now), while playing
  anchorTime: 0,
  context: null,
  voice: null, // {post(message, transfer)} once the audio node exists
  gain: null,
  refused: false,

  available() {
    return !!(window.AudioContext || window.webkitAudioContext);
  },

  open(channels, rate, bytes) {
    this.ring = new Uint8Array(bytes);
    this.bytes = bytes;
    this.playing = false;
    this.anchorPosition = 0;
    if (this.voice && (this.voice.rate !== rate || this.voice.channels !== channels)) {
      // Another kind of music than the voice was made for: a voice for this one.
      this.voice.node.disconnect();
      this.voice = null;
      this.channels = channels;
      this.rate = rate;
      this.makeVoice(this.context);
      return true;
    }
    this.channels = channels;
    this.rate = rate;
    this.load();
    return true;
  },

  close() {
    this.ring = null;
    this.playing = false;
    this.post({ kind: "close" });
  },

  start() {
    if (!this.ring) return false;
    this.playing = true;
    this.anchorTime = performance.now();
    this.post({ kind: "play", position: this.anchorPosition });
    return true;
  },

  stop() {
    if (this.playing) this.anchorPosition = this.position();
    this.playing = false;
    this.post({ kind: "halt" });
  },

  setPosition(offset) {
    this.anchorPosition = offset;
    this.anchorTime = performance.now();
    this.post({ kind: "seek", position: offset });
  },

  write(offset, data) {
    if (!this.ring || offset + data.length > this.ring.length) return;
    this.ring.set(data, offset);
    if (this.voice) {
      const copy = data.slice();
      this.post({ kind: "write", offset: offset, data: copy.buffer }, [copy.buffer]);
    }
  },

  // Where the ring plays now, by the page's clock: where a voice made later starts, so
  // that it plays what the program wrote for this moment.
  position() {
    if (!this.playing || !this.bytes) return this.anchorPosition;
    const frameBytes = 2 * this.channels;
    const frames = Math.floor(((performance.now() - this.anchorTime) / 1000) * this.rate);
    return (this.anchorPosition + frames * frameBytes) % this.bytes;
  },

  post(message, transfer) {
    if (this.voice) this.voice.post(message, transfer || []);
  },

  // The whole ring to a new voice.
  load() {
    if (!this.voice || !this.ring) return;
    const copy = this.ring.slice();
    this.post({ kind: "load", bytes: copy.buffer, position: this.position(), playing: this.playing },
              [copy.buffer]);
  },

  showMuted() {
    const mute = FwPage.element("mute");
    if (!mute) return;
    mute.textContent = this.muted ? "Sound off" : "Sound on";
    mute.setAttribute("aria-pressed", this.muted ? "true" : "false");
  },

  setMuted(muted) {
    this.muted = muted;
    if (this.gain) this.gain.gain.value = muted ? 0 : 1;
    this.showMuted();
  },

  refuse() {
    this.refused = true;
    this.dropContext();
    FwPage.showHint("This browser refused to play sound: the clock goes on without music.", 8);
  },

  // The first gesture makes the audio context: browsers start no sound without one.
  unlock() {
    if (this.refused || !this.available()) return;
    if (this.context) {
      if (this.context.state === "suspended" && !document.hidden) this.context.resume().catch(() => {});
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    let context;
    try {
      context = new Context({ sampleRate: this.rate, latencyHint: "playback" });
    } catch (e) {
      try {
        context = new Context();
      } catch (e2) {
        this.refuse();
        return;
      }
    }
    this.context = context;
    this.gain = context.createGain();
    this.gain.gain.value = this.muted ? 0 : 1;
    this.gain.connect(context.destination);
    const started = context.resume ? context.resume() : Promise.resolve();
    started.then(() => this.makeVoice(context)).catch(() => this.refuse());
    if (!this.muted) FwPage.showHint("Music on (M mutes)", 3);
  },

  makeVoice(context) {
    if (context !== this.context) return;
    const step = this.rate / context.sampleRate;
    // A page opened from disk may not load a worklet's module (Chromium refuses blob URLs
    // there), so it plays through the script processor.
    const useWorklet = context.audioWorklet && typeof AudioWorkletNode !== "undefined" &&
                       window.location.protocol !== "file:";
    const made = useWorklet ? this.makeWorkletVoice(context, step)
                            : Promise.resolve(this.makeProcessorVoice(context, step));
    made.catch(() => this.makeProcessorVoice(context, step)).then((voice) => {
      if (context !== this.context || !voice) return;
      const first = !this.voice;
      this.voice = voice;
      this.load();
      if (first && typeof Module !== "undefined" && Module._fw_page_sound_ready) Module._fw_page_sound_ready();
    }).catch(() => this.refuse());
  },

  makeWorkletVoice(context, step) {
    const source = FwRingPlayer.toString() + `
class FwVoiceProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const o = options.processorOptions;
    this.player = new FwRingPlayer(o.channels, o.step);
    this.port.onmessage = (e) => this.player.handle(e.data);
  }
  process(inputs, outputs) {
    this.player.render(outputs[0]);
    return true;
  }
}
registerProcessor("fernwick-voice", FwVoiceProcessor);
`;
    const url = URL.createObjectURL(new Blob([source], { type: "application/javascript" }));
    return context.audioWorklet.addModule(url).then(() => {
      URL.revokeObjectURL(url);
      const node = new AudioWorkletNode(context, "fernwick-voice", {
        numberOfInputs: 0,
        numberOfOutputs: 1,
        outputChannelCount: [this.channels],
        processorOptions: { channels: this.channels, step: step },
      });
      node.connect(this.gain);
      return { node: node, rate: this.rate, channels: this.channels,
               post: (m, t) => node.port.postMessage(m, t) };
    });
  },

  // Where worklets are missing (older browsers, pages not in a secure context).
  makeProcessorVoice(context, step) {
    if (context !== this.context || !context.createScriptProcessor) return null;
    const player = new FwRingPlayer(this.channels, step);
    const node = context.createScriptProcessor(2048, 0, this.channels);
    node.onaudioprocess = (e) => {
      const out = e.outputBuffer;
      const channels = [];
      for (let c = 0; c < out.numberOfChannels; c++) channels.push(out.getChannelData(c));
      player.render(channels);
    };
    node.connect(this.gain);
    return { node: node, rate: this.rate, channels: this.channels, post: (m) => player.handle(m) };
  },

  dropContext() {
    if (this.voice && this.voice.node) this.voice.node.disconnect();
    this.voice = null;
    this.gain = null;
    if (this.context) this.context.close().catch(() => {});
    this.context = null;
  },

  pageShown(shown) {
    if (!this.context) return;
    const change = shown ? this.context.resume() : this.context.suspend();
    change.catch(() => {});
  },
};

window.FwPage = FwPage;
window.FwSound = FwSound;
if (document.readyState === "loading") {
  document.addEventListener("DOMContentLoaded", () => FwPage.setUp());
} else {
  FwPage.setUp();
}

Module.print = (text) => console.log(text);
Module.printErr = (text) => console.warn(text);
Module.onAbort = () => FwPage.showMessage("The clock stopped: this browser could not run it.");
