// The stage checker in the page: zembrak-stagecheck's own module run in a Web Worker, fetched the first time
// the game asks for it, handed the files the desktop's child would read and giving back those it writes.
"use strict";

function pageChecker(Module) {
  const jobs = new Map();
  let next = 1;
  // Every file at or under `path` in the page's files, as [path, bytes].
  function filesAt(path, into) {
    let info;
    try { info = Module.FS.stat(path); } catch (error) { return; }
    if (Module.FS.isDir(info.mode)) {
      for (const name of Module.FS.readdir(path)) {
        if (name !== "." && name !== "..") filesAt(`${path}/${name}`, into);
      }
    } else {
      into.push([path, Module.FS.readFile(path)]);
    }
  }
  const folderOf = (path) => path.slice(0, path.lastIndexOf("/")) || "/";
  return {
    create() {
      jobs.set(next, { lists: [[], [], []], ended: false, exited: false, status: 0, report: "" });
      return next++;
    },
    add(id, kind, text) { jobs.get(id).lists[kind].push(text); },
    go(id, errorsInReport) {
      const job = jobs.get(id);
      const [args, reads, writes] = job.lists;
      const end = (exited, status, report) => {
        if (job.ended) return;
        Object.assign(job, { ended: true, exited, status, report });
        job.worker.terminate();
      };
      const files = [];
      for (const path of reads) filesAt(path, files);
      try {
        job.worker = new Worker("checker-worker.js");
      } catch (error) {
        job.worker = { terminate() {} };
        end(false, 0, `cannot start the checker: ${error.message}`);
        return;
      }
      job.worker.onmessage = ({ data }) => {
        for (const [path, bytes] of data.made) {
          Module.FS.mkdirTree(folderOf(path));
          Module.FS.writeFile(path, bytes);
        }
        end(data.exited, data.status, data.report);
      };
      // A worker that cannot load or breaks down is a checker that crashed: the game goes on without it.
      job.worker.onerror = (event) => {
        event.preventDefault();
        end(false, 0, event.message || "");
      };
      job.worker.postMessage({ args, files, writes, errorsInReport });
    },
    ended(id) { const job = jobs.get(id); return !job || job.ended; },
    job(id) { return jobs.get(id) || { exited: false, status: 0, report: "" }; },
    // Stops the run, if it goes on, and forgets it.
    forget(id) {
      const job = jobs.get(id);
      if (job && job.worker) job.worker.terminate();
      jobs.delete(id);
    },
  };
}
