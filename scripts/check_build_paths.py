#!/usr/bin/python3
"""Checks that no shipped file names a folder of the machine that built it: every file
in DIST, and every file inside the Debian package and the Windows zip (the installer's
payload is the zip's files, compressed), is searched for each FOLDER, as UTF-8 and as
Windows' UTF-16. The source tarball's files are the commit's own, written alike by git
wherever it runs (a script in it may well name such a folder), so only the tarball is.

    check_build_paths.py DIST FOLDER...
"""
import gzip
import io
import pathlib
import subprocess
import sys
import tarfile
import zipfile


def members(path):
    """(name, bytes) for the file itself and for each file inside it."""
    data = path.read_bytes()
    yield path.name, data
    if path.name.endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            for name in archive.namelist():
                yield f"{path.name}:{name}", archive.read(name)
    elif path.name.endswith(".deb"):
        data = subprocess.run(["dpkg-deb", "--fsys-tarfile", str(path)], capture_output=True, check=True).stdout
        with tarfile.open(fileobj=io.BytesIO(data)) as archive:
            for entry in archive.getmembers():
                if entry.isfile():
                    content = archive.extractfile(entry).read()
                    yield f"{path.name}:{entry.name}", content
                    if entry.name.endswith(".gz"):
                        yield f"{path.name}:{entry.name} (unpacked)", gzip.decompress(content)


def main():
    dist, folders = pathlib.Path(sys.argv[1]), sorted({folder.rstrip("/") for folder in sys.argv[2:]})
    # A folder is looked for with its closing slash: a path under it, not a word in a text.
    needles = {folder: [(folder + "/").encode(), (folder + "/").encode("utf-16-le"),
                        (folder + "\\").encode("utf-16-le")] for folder in folders}
    found, searched = [], 0
    for path in sorted(dist.iterdir()):
        for name, data in members(path):
            searched += 1
            found += [f"{name} names {folder}" for folder, forms in needles.items() if any(f in data for f in forms)]
    for line in found:
        print(f"FAIL: {line}")
    if not found:
        print(f"ok:   none of {searched} shipped files names the builder's folders ({', '.join(folders)})")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
