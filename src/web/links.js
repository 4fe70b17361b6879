// Links that carry a whole run: the recording deflated and written in base64url in the address's fragment
// (#run=...), which the browser never sends anywhere, so the page reads it back without any server.
const RunLinkMostChars = 65536; // of the fragment: a longer link is refused before it is read
const RunMostBytes = 1 << 20; // of the recording it holds: reading stops there and the link is refused

function toBase64url(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

function fromBase64url(text) {
  const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function readAll(stream, most) {
  const reader = stream.getReader();
  const parts = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    length += value.length;
    if (length > most) {
      reader.cancel();
      throw new Error("it holds more than a run's link may");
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
  const fragment = toBase64url(await readAll(deflated, RunMostBytes));
  if (fragment.length > RunLinkMostChars) throw new Error("this run is too long for a link");
  return `${location.origin}${location.pathname}#run=${fragment}`;
}

// The recording a #run= fragment holds; throws with the reason in a few words when it is broken.
async function recordingFromFragment(fragment) {
  const text = fragment.slice("#run=".length);
  if (text.length > RunLinkMostChars) throw new Error("it is longer than a run's link may be");
  if (!/^[A-Za-z0-9_-]+$/.test(text)) throw new Error("it is not written as a run's link is");
  let bytes;
  try {
    bytes = fromBase64url(text);
  } catch {
    throw new Error("it is not written as a run's link is");
  }
  try {
    return await readAll(new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw")), RunMostBytes);
  } catch (error) {
    throw new Error(error.message.startsWith("it holds") ? error.message : "it is cut short or damaged");
  }
}
