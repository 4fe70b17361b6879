// One run of the stage checker in a Web Worker: its module, given the page's files in memory of its own, run
// with the desktop child's arguments; back to the page go its output, how it ended and the files it wrote.
"use strict";

self.onmessage = ({ data }) => {
  const { args, files, writes, errorsInReport } = data;
  let report = "";
  let status = null;
  const said = (text) => { report += `${text}\n`; };
  const folderOf = (path) => path.slice(0, path.lastIndexOf("/")) || "/";
  const brokeDown = (error) => self.postMessage({ exited: false, status: 0, report: `${report}${error}`, made: [] });
  importScripts("stagecheck.js");
  ZembrakStagecheck({
    print: said,
    printErr: errorsInReport ? said : () => {},
    onExit: (code) => { status = code; },
  }).then((checker) => {
    for (const [path, bytes] of files) {
      checker.FS.mkdirTree(folderOf(path));
      checker.FS.writeFile(path, bytes);
    }
    for (const path of writes) checker.FS.mkdirTree(folderOf(path));
    try {
      const returned = checker.callMain(args);
      if (status === null) status = returned;
    } catch (error) {
      if (status === null) { brokeDown(error); return; }
    }
    const made = [];
    for (const path of writes) {
      try { made.push([path, checker.FS.readFile(path)]); } catch (error) { /* not written */ }
    }
    self.postMessage({ exited: true, status, report, made });
  }, brokeDown);
};
