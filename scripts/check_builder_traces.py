#!/usr/bin/python3
"""Checks that no shipped file carries a trace of the machine that built it or of when:
every file in DIST, and every file inside the Debian package and the Windows zip (the
installer's payload is the zip's files, compressed), is searched for each FOLDER, as
UTF-8 and as Windows' UTF-16, and for gzip streams whose header holds a time other than
none or the commit's (EPOCH): a library that embeds data compressed while it was built
carries the time of its build. The source tarball's files are the commit's own, written
alike by git wherever it runs (a script in it may well name such a folder), so only the
tarball is.

    check_builder_traces.py DIST EPOCH FOLDER...
"""
import gzip
import io
import pathlib
import re
import struct
import subprocess
import sys
import tarfile
import time
import zipfile

# A gzip member's header: magic, deflate, flags (top three bits clear), time, extra flags,
# operating system (RFC 1952).
GZIP_HEADER = re.compile(rb"\x1f\x8b\x08[\x00-\x1f](....)[\x00\x02\x04][\x00-\x0d\xff]", re.DOTALL)
# Times a build could have stamped: from 2000 to a week ahead (the release check's second
# build runs three days in the future); other bytes that look like a header are not one.
EARLIEST_BUILD = 946684800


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


def build_times(data, epoch):
    """The times, other than none and the commit's, in the gzip headers within data."""
    latest = time.time() + 7 * 86400
    times = {struct.unpack("<I", match.group(1))[0] for match in GZIP_HEADER.finditer(data)}
    return sorted(t for t in times if t != epoch and EARLIEST_BUILD <= t <= latest)


def stamp(seconds):
    return time.strftime("%Y-%m-%d %H:%M:%S UTC", time.gmtime(seconds))


def main():
    dist, epoch = pathlib.Path(sys.argv[1]), int(sys.argv[2])
    folders = sorted({folder.rstrip("/") for folder in sys.argv[3:]})
    # A folder is looked for with its closing slash: a path under it, not a word in a text.
    needles = {folder: [(folder + "/").encode(), (folder + "/").encode("utf-16-le"),
                        (folder + "\\").encode("utf-16-le")] for folder in folders}
    found, searched = [], 0
    for path in sorted(dist.iterdir()):
        for name, data in members(path):
            searched += 1
            found += [f"{name} names {folder}" for folder, forms in needles.items() if any(f in data for f in forms)]
            found += [f"{name} holds gzip data stamped {stamp(t)}" for t in build_times(data, epoch)]
    if found:
        print("\n".join(f"FAIL: {line}" for line in found))
        return 1
    print(f"ok:   none of {searched} shipped files names the builder's folders ({', '.join(folders)})"
          " or holds gzip data stamped with a time but the commit's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
