// The player's own files kept in the browser: the page's home folder, where the game keeps its settings,
// records, last run and stages as the desktop does under a home, lives in IndexedDB. It is read in before
// the game starts, and written back after every file the game writes there, and as the page is hidden.
const PlayerHome = "/home/web_user";

function keepPlayerFiles(module, tell) {
  const fs = module.FS;
  let running = false;
  let again = false;
  let tries = 0;
  let waiting = [];
  // One writing back at a time, started once the game's frame is through (a file it writes is first a
  // temporary one, renamed into place); writes made meanwhile are taken by one more. The files are read
  // after the browser's database answers, and one the game removed by then fails the writing: it is tried
  // again, a few times.
  function writeBack() {
    if (running) { again = true; return; }
    running = true;
    setTimeout(() => fs.syncfs(false, (error) => {
      running = false;
      if (error && ++tries < 4) { writeBack(); return; }
      if (error) console.error(`zembrak: the game's files could not be kept in the browser: ${error}`);
      tries = 0;
      if (again) { again = false; writeBack(); return; }
      module.zembrakFilesKept = (module.zembrakFilesKept ?? 0) + 1;
      const done = waiting;
      waiting = [];
      for (const resolve of done) resolve();
    }), 0);
  }
  // Resolves once everything written so far is kept.
  module.zembrakKeepFiles = () => new Promise((resolve) => { waiting.push(resolve); writeBack(); });
  const underHome = (path) => typeof path === "string" && (path === PlayerHome || path.startsWith(PlayerHome + "/"));
  // Every way a file under the home changes: written and closed, renamed into place, removed.
  function watchWrites() {
    const wrap = (name, touches) => {
      const original = fs[name];
      fs[name] = function (...args) {
        const result = original.apply(this, args);
        if (touches(...args)) writeBack();
        return result;
      };
    };
    wrap("close", (stream) => underHome(stream.path) && (stream.flags & 3) !== 0);
    wrap("rename", (from, to) => underHome(from) || underHome(to));
    wrap("unlink", (path) => underHome(path));
    wrap("rmdir", (path) => underHome(path));
  }
  fs.mount(fs.filesystems.IDBFS, {}, PlayerHome);
  module.addRunDependency("player-files");
  fs.syncfs(true, (error) => {
    if (error) tell(`The game's files kept in this browser could not be read (${error}); it starts without them.`);
    watchWrites();
    module.removeRunDependency("player-files");
  });
  // A page hidden may be closed without another word: the game keeps what it would at its end.
  const hidden = () => {
    if (module.calledRun && module._zembrak_keep) module._zembrak_keep();
    writeBack();
  };
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") hidden(); });
  window.addEventListener("pagehide", hidden);
}
