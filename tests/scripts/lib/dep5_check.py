# Reads a machine-readable Debian copyright file (DEP-5) and checks it as a packager's tools would: its
# paragraphs and fields, a text for every licence named, and a file of the source tree for every pattern.
# Prints one line for each fault and exits 1 when there is one.
# Usage: dep5_check.py COPYRIGHT SOURCE_DIR
import fnmatch
import os
import re
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def paragraphs(text):
    """Each paragraph as a list of (field, value) in order; continuation lines join the value."""
    result, fields = [], []
    for number, line in enumerate(text.split("\n"), 1):
        if line.strip() == "":
            if fields:
                result.append(fields)
            fields = []
        elif line[0] in " \t":
            if not fields:
                raise ValueError(f"line {number}: a continuation line opens a paragraph")
            name, value = fields[-1]
            fields[-1] = (name, value + "\n" + line[1:])
        else:
            match = re.match(r"([!-9;-~][!-9;-~]*):(.*)$", line)
            if not match:
                raise ValueError(f"line {number}: neither 'Field: value' nor a continuation: {line!r}")
            if any(name.lower() == match[1].lower() for name, _ in fields):
                raise ValueError(f"line {number}: field {match[1]} twice in one paragraph")
            fields.append((match[1], match[2].strip()))
    if fields:
        result.append(fields)
    return [{name.lower(): value for name, value in fields} for fields in result]


def source_files(top):
    for folder, dirs, files in os.walk(top):
        dirs[:] = [d for d in dirs if d not in (".git", "build")]
        for name in files:
            yield os.path.relpath(os.path.join(folder, name), top)


def main(copyright_path, top):
    faults = []
    with open(copyright_path, encoding="utf-8") as file:
        try:
            header, *rest = paragraphs(file.read())
        except ValueError as error:
            print(f"{copyright_path}: {error}")
            return 1
    if header.get("format") != FORMAT:
        faults.append(f"the header's Format is {header.get('format')!r}, not {FORMAT}")
    files = [p for p in rest if "files" in p]
    licences = {p["license"].split("\n")[0].strip(): p for p in rest if "files" not in p and "license" in p}
    if not files:
        faults.append("no Files paragraph")
    tree = list(source_files(top))
    for paragraph in files:
        patterns = paragraph["files"].split()
        for field in ("copyright", "license"):
            if not paragraph.get(field, "").strip():
                faults.append(f"Files: {' '.join(patterns)} has no {field.capitalize()}")
        name, _, text = paragraph.get("license", "").partition("\n")
        # "A and B" (or "A or B") names each licence of the expression, each with its text.
        for each in re.split(r"\s+(?:and|or)\s+", name.strip()) if name and not text.strip() else []:
            if each not in licences:
                faults.append(f"Files: {' '.join(patterns)}: no text for the licence {each}")
        for pattern in patterns:
            if not any(fnmatch.fnmatchcase(path, pattern) for path in tree):
                faults.append(f"the pattern {pattern} matches no file of {top}")
    for name, paragraph in licences.items():
        if not paragraph["license"].partition("\n")[2].strip():
            faults.append(f"the License paragraph of {name} holds no text")
    for fault in faults:
        print(f"{copyright_path}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
