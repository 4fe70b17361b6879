// The player's own stages as files, where the desktop has them in a folder: one opened or dropped on the
// page is kept among them (the editor lists them) and played at once, as `zembrak --stage` plays a file;
// any of them is downloaded as the file it is.
const PlayerStages = "/home/web_user/.local/share/zembrak/stages";
const StageMostBytes = 64 * 1024; // far more than a stage's grid takes

// The name a stage is kept under: the file's own, cut to letters, digits and a few signs, ending in .txt.
function stageFileName(name) {
  const base = name.replace(/\.txt$/i, "").replace(/[^A-Za-z0-9 ._-]/g, "_").replace(/^[ .]+/, "").slice(0, 64);
  return `${base || "stage"}.txt`;
}

// Keeps `file` among the player's stages and opens the page on it; says in one line why not otherwise.
async function openStageFile(module, file, tell) {
  if (file.size > StageMostBytes) { tell(`${file.name} is larger than a stage may be.`); return; }
  const path = `${PlayerStages}/${stageFileName(file.name)}`;
  module.FS.mkdirTree(PlayerStages);
  module.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
  await module.zembrakKeepFiles();
  const query = new URLSearchParams(location.search);
  for (const name of ["watch", "record", "race", "stage"]) query.delete(name);
  query.set("stage", path);
  location.replace(`${location.pathname}?${query}`);
}

function playerStageNames(module) {
  if (!module.FS.analyzePath(PlayerStages).exists) return [];
  return module.FS.readdir(PlayerStages).filter((name) => name.endsWith(".txt")).sort();
}

function downloadStageFile(module, name) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([module.FS.readFile(`${PlayerStages}/${name}`)], { type: "text/plain" }));
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}
