// Run by the browser tests before anything of the page (the config object is filled in by
// the harness). It fixes the page's wall clock, counts frames and draws, notes gestures and
// audio contexts, and records what reaches the speakers; window.__fw holds it all.
(() => {
  const config = __FW_CONFIG__;
  const RealDate = Date;
  const now = () => performance.now();
  const fw = {
    errors: [],
    firstDraw: null, // performance.now of the first WebGL draw call
    draws: 0,
    rafCalls: 0,
    rafCallbacks: 0,
    gestures: 0,
    contexts: [], // {gesturesBefore, state()}
    visibility: [],
    standAt: null, // the clock stops at the end of this second past the start
    captured: [], // Int16Array pieces, interleaved stereo
    capturedFrames: 0,
  };
  window.__fw = fw;
  addEventListener("error", (e) => fw.errors.push(String(e.message)), true);
  addEventListener("unhandledrejection", (e) => fw.errors.push("rejection: " + e.reason));
  document.addEventListener("visibilitychange", () => fw.visibility.push(document.visibilityState));
  for (const type of ["pointerup", "touchend", "keydown"]) {
    addEventListener(type, (e) => { if (e.isTrusted) fw.gestures++; }, true);
  }

  // The wall clock stands at the start time until the first draw, then flows with
  // performance.now; standAt stops it at the last millisecond of a chosen second.
  const base = new RealDate(2026, 11, 9, config.hour, config.minute, config.second, 0).getTime();
  fw.elapsed = () => (fw.firstDraw === null ? 0 : (now() - fw.firstDraw) / 1000);
  const fakeNow = () => {
    let e = fw.elapsed();
    if (fw.standAt !== null) e = Math.min(e, fw.standAt + 0.999);
    return base + Math.floor(e * 1000);
  };
  if (config.fixClock) {
    function FakeDate(...args) {
      if (!new.target) return new RealDate(fakeNow()).toString();
      return args.length ? new RealDate(...args) : new RealDate(fakeNow());
    }
    FakeDate.prototype = RealDate.prototype;
    FakeDate.now = fakeNow;
    FakeDate.UTC = RealDate.UTC;
    FakeDate.parse = RealDate.parse;
    window.Date = FakeDate;
  }

  for (const Gl of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!Gl) continue;
    for (const name of ["drawArrays", "drawElements", "clear"]) {
      const real = Gl.prototype[name];
      Gl.prototype[name] = function (...args) {
        if (fw.firstDraw === null) fw.firstDraw = now();
        fw.draws++;
        fw.gl = this;
        return real.apply(this, args);
      };
    }
  }

  // With fw.timeFrames set, each callback that draws is timed to the end of its drawing
  // (a one-pixel read waits for the GPU) into fw.frameMs.
  fw.frameMs = [];
  fw.timeFrames = false;
  const realRaf = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    fw.rafCalls++;
    return realRaf.call(window, (t) => {
      fw.rafCallbacks++;
      const draws = fw.draws;
      const t0 = now();
      const result = callback(t);
      if (fw.timeFrames && fw.draws > draws && fw.gl) {
        fw.gl.readPixels(0, 0, 1, 1, fw.gl.RGBA, fw.gl.UNSIGNED_BYTE, new Uint8Array(4));
        fw.frameMs.push(now() - t0);
      }
      return result;
    });
  };

  const Context = window.AudioContext || window.webkitAudioContext;
  if (Context) {
    const Wrapped = function (...args) {
      if (config.refuseAudio) throw new DOMException("refused by the test", "NotAllowedError");
      const c = new Context(...args);
      fw.contexts.push({ context: c, gesturesBefore: fw.gestures });
      return c;
    };
    Wrapped.prototype = Context.prototype;
    window.AudioContext = Wrapped;
    if (window.webkitAudioContext) window.webkitAudioContext = Wrapped;
  }

  // A connection to the speakers goes through a recorder that passes the samples on.
  const realConnect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode) || this.__fwRecorder) {
      return realConnect.call(this, target, ...rest);
    }
    const c = target.context;
    const recorder = c.createScriptProcessor(4096, 2, 2);
    recorder.__fwRecorder = true;
    recorder.onaudioprocess = (e) => {
      const left = e.inputBuffer.getChannelData(0);
      const right = e.inputBuffer.getChannelData(1);
      const piece = new Int16Array(left.length * 2);
      for (let i = 0; i < left.length; i++) {
        piece[2 * i] = Math.max(-32768, Math.min(32767, Math.round(left[i] * 32768)));
        piece[2 * i + 1] = Math.max(-32768, Math.min(32767, Math.round(right[i] * 32768)));
      }
      e.outputBuffer.getChannelData(0).set(left);
      e.outputBuffer.getChannelData(1).set(right);
      fw.captured.push(piece);
      fw.capturedFrames += left.length;
    };
    realConnect.call(this, recorder);
    realConnect.call(recorder, target);
    return target;
  };
  // Captured frames from `from` on, as base64 of 16-bit little-endian stereo.
  fw.takeSound = (from) => {
    const all = new Int16Array(fw.capturedFrames * 2);
    let at = 0;
    for (const p of fw.captured) {
      all.set(p, at);
      at += p.length;
    }
    const bytes = new Uint8Array(all.buffer, from * 4);
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };
})();
