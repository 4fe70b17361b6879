# Cuts the page's font down to the characters the game can draw: printable ASCII, the ideographic space, and
# every other character of the game's own texts (its sources' lines and the stage sets' names).
# Usage: subset_font.py FONT OUT SOURCE_DIR
import pathlib
import subprocess
import sys

font, out, source = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
chars = {chr(c) for c in range(0x20, 0x7F)} | {"\u3000"}
texts = [p for folder in ("src/game", "src/app", "src/platform") for p in (source / folder).rglob("*")
         if p.suffix in (".cpp", ".h")]
texts += list((source / "sets").rglob("*.ini"))
for path in texts:
    chars |= {c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F}
listing = out.with_suffix(".txt")
listing.write_text("".join(sorted(chars)), encoding="utf-8")
# The outlines and their hinting as they are: the game draws each glyph without anti-aliasing, so the
# instructions decide its pixels.
subprocess.run(["pyftsubset", font, f"--text-file={listing}", f"--output-file={out}", "--hinting",
                "--notdef-outline", "--no-layout-closure", "--layout-features=", "--name-IDs=*"], check=True)
