// Runs in the page before the game starts.
// - The preferences live in /persist, a folder kept in IndexedDB: it is loaded before main() runs,
//   and written back after every change the store or the run's journal commits (Module.ckPersist,
//   called by the game).
// - The page asks the browser to keep its storage (not to evict it under pressure).
// - Sound starts on the first touch, click or key, as browsers require.
// - Fullscreen is entered in answer to a touch or click, the only time browsers allow it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('ck-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('crystalkeep: the stored progress could not be read: ' + err);
    removeRunDependency('ck-store');
  });
});

// Writes /persist back to IndexedDB. The write-back starts once the game's call returns, so the
// folder is listed between frames, never in the middle of a write the game is making; the calls of
// one frame make one write-back. A write asked for while one runs is done after it, so the last
// change always lands; `done` (optional) is called once everything asked so far is written.
(function () {
  var running = false, again = false, scheduled = false, waiting = [];
  Module.ckWrites = 0;
  function start() {
    scheduled = false;
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('crystalkeep: the progress could not be written: ' + err);
      else Module.ckWrites++;
      if (again) {
        again = false;
        schedule();
        return;
      }
      var list = waiting;
      waiting = [];
      list.forEach(function (f) { f(err); });
    });
  }
  function schedule() {
    if (scheduled) return;
    scheduled = true;
    Promise.resolve().then(start);
  }
  Module.ckPersist = function (done) {
    if (done) waiting.push(done);
    if (running) again = true;
    else schedule();
  };
})();

if (typeof navigator !== 'undefined' && navigator.storage && navigator.storage.persist) {
  navigator.storage.persist().then(function (granted) {
    Module.ckPersistent = granted;
  }, function () {
    Module.ckPersistent = false;
  });
}

if (typeof document !== 'undefined') {
  var ckGesture = function () {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    if (Module.ckWantFullscreen && !document.fullscreenElement) {
      Module.ckWantFullscreen = false;
      var el = document.documentElement;
      if (el.requestFullscreen) el.requestFullscreen().catch(function () {});
    }
  };
  ['touchend', 'mouseup', 'keyup', 'click'].forEach(function (type) {
    document.addEventListener(type, ckGesture, { capture: true, passive: true });
  });
  // The game's settings switch: entering waits for the next touch or click.
  Module.ckFullscreen = function (want) {
    if (want) {
      Module.ckWantFullscreen = true;
    } else {
      Module.ckWantFullscreen = false;
      if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
    }
  };
}
