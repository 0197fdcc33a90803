#!/usr/bin/python3
"""Writes the notice that goes beside the Qt libraries in the Windows folder: that Qt
is used under the LGPL 3, where its exact source comes from, the licence texts, and
the notices of the third-party code compiled into the shipped Qt libraries and of
the MinGW-w64 runtime.

    qt_notice.py QT_SOURCE_DIR DEBIAN_VERSION OUTPUT

Fails, writing nothing, where a notice that it names cannot be found.
"""
import json
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
WINPTHREADS = pathlib.Path("/usr/share/doc/mingw-w64-x86-64-dev/copyright")
# Bundled code for other platforms, and the folders of bundled code that belongs to a
# feature under another name.
OTHER_PLATFORMS = {"android", "gradle", "wasm", "xcb", "cocoa", "forkfd"}
FEATURE_FOLDERS = {"vulkan": {"VulkanMemoryAllocator"}, "jpeg": {"libjpeg"}, "network": {"libpsl"}}


def features_off():
    """The Qt features that the build turns off, as win64/qt_options.txt sets them."""
    options = (HERE / "qt_options.txt").read_text(encoding="utf-8")
    off = re.findall(r"^-DFEATURE_(\w+)=OFF$", options, re.MULTILINE)
    off += re.findall(r"^-DINPUT_(\w+)=no$", options, re.MULTILINE)
    return [name for name in off if not name.startswith("system_")]


def not_built():
    folders = set(OTHER_PLATFORMS)
    for feature in features_off():
        folders |= {feature} | FEATURE_FOLDERS.get(feature, set())
    return folders

HEADER = """Qt and the MinGW-w64 runtime in this folder
============================================

Мельдина uses the Qt toolkit (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll,
platforms/qwindows.dll and styles/qmodernwindowsstyle.dll), version {upstream},
under the GNU Lesser General Public License version 3 (LGPL-3.0-only); its text
follows below, with the GNU General Public License version 3 that it builds on.
You may replace these libraries with your own build of Qt {upstream_minor}.x.

Where the source comes from: the libraries were built, unchanged but for Debian's
patches, from Debian's source package qt6-base, version {debian}
(Debian {release}). Get it with

    apt-get source qt6-base={debian}

on Debian, or from https://snapshot.debian.org/package/qt6-base/{debian_url}/
It was configured for 64-bit Windows with MinGW-w64 as a shared release build
without these features: {features_off}; with its bundled third-party libraries.
The build script is win64/build_qt.sh in the game's source.

libstdc++-6.dll and libgcc_s_seh-1.dll are the GCC runtime, under the GNU
General Public License version 3 with the GCC Runtime Library Exception 3.1.
libwinpthread-1.dll is MinGW-w64's winpthreads, whose notice is below. Their
source is Debian's gcc-mingw-w64 and mingw-w64 source packages.
"""


def debian_release():
    """This machine's Debian release, as in: 13 "trixie"."""
    lines = pathlib.Path("/etc/os-release").read_text(encoding="utf-8").splitlines()
    fields = dict(line.split("=", 1) for line in lines if "=" in line)
    return f'{fields["VERSION_ID"].strip(chr(34))} "{fields["VERSION_CODENAME"]}"'


def attributions(source: pathlib.Path):
    left_out = not_built()
    for path in sorted(source.glob("src/**/qt_attribution.json")):
        if left_out & set(path.relative_to(source).parts):
            continue
        entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            yield path.parent, entry


def licence_files(source, folder, entry):
    """The entry's own licence files, or else Qt's texts of the SPDX licences it names."""
    own = entry.get("LicenseFiles", [entry["LicenseFile"]] if "LicenseFile" in entry else [])
    if own:
        return [folder / name for name in own]
    names = re.findall(r"[A-Za-z0-9.+-]+", entry.get("LicenseId", ""))
    return [source / "LICENSES" / f"{name}.txt" for name in names if name not in ("AND", "OR", "WITH")]


def main():
    if not WINPTHREADS.is_file():
        sys.exit(f"qt_notice: {WINPTHREADS} is missing: install mingw-w64-x86-64-dev for winpthreads' notice")
    source, debian, output = pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3])
    upstream = debian.split("+")[0]
    parts = [HEADER.format(upstream=upstream, upstream_minor=".".join(upstream.split(".")[:2]),
                           debian=debian, release=debian_release(), debian_url=debian.replace("+", "%2B"),
                           features_off=", ".join(features_off()))]
    for title, licence in (("GNU Lesser General Public License version 3", "LGPL-3.0-only.txt"),
                           ("GNU General Public License version 3", "GPL-3.0-only.txt")):
        parts.append(f"\n{title}\n{'-' * len(title)}\n\n" + (source / "LICENSES" / licence).read_text(encoding="utf-8"))

    parts.append("\nThird-party code compiled into the Qt libraries\n"
                 "-----------------------------------------------\n")
    for folder, entry in attributions(source):
        parts.append(f"\n{entry.get('Name', entry.get('Id'))} {entry.get('Version', '')}".rstrip()
                     + f"\nLicence: {entry.get('License', '')}\nCopyright: {entry.get('Copyright', '')}\n")
        for path in licence_files(source, folder, entry):
            parts.append("\n" + path.read_text(encoding="utf-8", errors="replace"))

    parts.append("\nMinGW-w64 (winpthreads)\n-----------------------\n\n" + WINPTHREADS.read_text(encoding="utf-8"))
    # Windows' Notepad reads this best with Windows line ends.
    output.write_text("".join(parts).replace("\r\n", "\n").replace("\n", "\r\n"), encoding="utf-8")


if __name__ == "__main__":
    main()
