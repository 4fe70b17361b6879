// Links that carry a stage (#stage=...), a stage set (#set=...) or a whole run (#run=...): deflated and
// written in base64url in the address's fragment, which the browser never sends anywhere, so the page reads
// them back without any server. The game makes them (src/links/LinkFragment.cpp); a stage's and a set's
// hold their files, each as "NAME SIZE\n" and its bytes.
const LinkMostChars = 65536; // of the fragment: a longer link is refused before it is read
const LinkMostBytes = 1 << 20; // of what it holds: reading stops there and the link is refused
const RunMostBytes = LinkMostBytes;
const LinkKinds = ["run", "stage", "set"];

function toBase64url(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

function fromBase64url(text) {
  const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function readAll(stream, most, kind) {
  const reader = stream.getReader();
  const parts = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    length += value.length;
    if (length > most) {
      reader.cancel();
      throw new Error(`it holds more than a ${kind}'s link may`);
    }
    parts.push(value);
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

// The link that opens the page watching `recording` (its text); throws when the run is too long for one.
async function runLink(recording) {
  const deflated = new Blob([recording]).stream().pipeThrough(new CompressionStream("deflate-raw"));
  const fragment = toBase64url(await readAll(deflated, RunMostBytes, "run"));
  if (fragment.length > LinkMostChars) throw new Error("this run is too long for a link");
  return `${location.origin}${location.pathname}#run=${fragment}`;
}

// What the address's fragment links to, or null when it is no link: its parts, each kind at most once
// ("#set=...&stage=...&run=...": a run with the stages it was played on), as { kind, data, fault }: `data`
// maps each kind to its written bytes, `kind` names the link by its run, else its set or stage, and
// `fault` tells why the link cannot be read at all (null when it may).
function linkParts(fragment) {
  if (!LinkKinds.some((kind) => fragment.startsWith(`#${kind}=`))) return null;
  const data = {};
  let fault = null;
  for (const part of fragment.slice(1).split("&")) {
    const kind = LinkKinds.find((k) => part.startsWith(`${k}=`));
    // In the order set, stage, run, each once.
    const misplaced = kind === "set" ? Object.keys(data).length > 0 : kind === "stage" && "run" in data;
    if (!kind || kind in data || misplaced) fault = "misfiled";
    else data[kind] = part.slice(kind.length + 1);
  }
  const kind = "run" in data ? "run" : "set" in data ? "set" : "stage";
  if (fragment.length - 1 > LinkMostChars) fault = `it is longer than a ${kind}'s link may be`;
  else if (fault) fault = `it is not written as a ${kind}'s link is`;
  return { kind, data, fault };
}

// The bytes a link's part holds (its `kind` and its text after "kind="), inflated; throws with the reason in
// a few words when it is broken.
async function linkBytes(kind, text) {
  if (text.length > LinkMostChars) throw new Error(`it is longer than a ${kind}'s link may be`);
  if (!/^[A-Za-z0-9_-]+$/.test(text)) throw new Error(`it is not written as a ${kind}'s link is`);
  let bytes;
  try {
    bytes = fromBase64url(text);
  } catch {
    throw new Error(`it is not written as a ${kind}'s link is`);
  }
  try {
    return await readAll(new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw")), LinkMostBytes, kind);
  } catch (error) {
    throw new Error(error.message.startsWith("it holds") ? error.message : "it is cut short or damaged");
  }
}

// One part of a linked file's name: no folder, nothing hidden, nothing unprintable.
const LinkNamePart = /^[^/.\x00-\x1f\x7f][^/\x00-\x1f\x7f]{0,99}$/;

// The files a stage's or a set's part holds, [{ name, bytes }]: a stage's one file ("NAME"), or a set's
// files in one folder ("FOLDER/NAME"). Throws with the reason in a few words when they are not packed so.
async function linkedFiles(kind, text) {
  const bytes = await linkBytes(kind, text);
  const files = [];
  const broken = new Error(`its files are not packed as a ${kind}'s link packs them`);
  for (let at = 0; at < bytes.length;) {
    const end = bytes.indexOf(10, at);
    if (end < 0 || end - at > 200) throw broken;
    const head = new TextDecoder().decode(bytes.subarray(at, end));
    const match = /^(.+) (0|[1-9][0-9]{0,7})$/.exec(head);
    if (!match || end + 1 + Number(match[2]) > bytes.length) throw broken;
    const parts = match[1].split("/");
    if (parts.length !== (kind === "set" ? 2 : 1) || !parts.every((part) => LinkNamePart.test(part))) throw broken;
    if (files.some((file) => file.name === match[1] || file.name.split("/")[0] !== parts[0])) throw broken;
    files.push({ name: match[1], bytes: bytes.subarray(end + 1, end + 1 + Number(match[2])) });
    at = end + 1 + Number(match[2]);
  }
  if (files.length === 0 || (kind === "stage" && files.length !== 1)) throw broken;
  return files;
}

// Shows `fragment` as the whole link that opens this page on it, copies it where the browser lets, and
// gives it back: the game's "Share" hands its links here (src/web/ShareLinks.cpp).
function zembrakShowLink(fragment) {
  const link = `${location.origin}${location.pathname}${fragment}`;
  window.zembrakSharedLink = link;
  const line = document.getElementById("line");
  if (line) line.textContent = link;
  if (navigator.clipboard) navigator.clipboard.writeText(link).then(() => { if (line) line.textContent = `Copied: ${link}`; }, () => {});
  return link;
}
