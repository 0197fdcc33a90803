#!/usr/bin/python3
"""Checks that every shipped file that carries a version carries the project's: the
source tarball, the Debian package (its control data, both manual pages, its changelog,
the AppStream release), the Windows zip and program (version resource and manifest) and
the installer.

    check_versions.py DIST VERSION
"""
import gzip
import pathlib
import re
import subprocess
import sys
import tarfile
import tempfile
import zipfile

import pefile

failures = []


def check(condition, message):
    print(("ok:   " if condition else "FAIL: ") + message)
    if not condition:
        failures.append(message)


def pe_versions(data):
    """The version resource's numbers and strings, and the manifest's version."""
    pe = pefile.PE(data=data)
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = {f"{fixed.FileVersionMS >> 16}.{fixed.FileVersionMS & 0xFFFF}.{fixed.FileVersionLS >> 16}",
               f"{fixed.ProductVersionMS >> 16}.{fixed.ProductVersionMS & 0xFFFF}.{fixed.ProductVersionLS >> 16}"}
    strings = {}
    for info in pe.FileInfo[0]:
        for table in getattr(info, "StringTable", []):
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return numbers, strings, pe


def manifest_version(pe):
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == pefile.RESOURCE_TYPE["RT_MANIFEST"]:
            data = entry.directory.entries[0].directory.entries[0].data.struct
            text = pe.get_data(data.OffsetToData, data.Size).decode("utf-8")
            return re.search(r'assemblyIdentity[^>]*version="([^"]*)"', text).group(1)
    return None


def deb_checks(deb, version):
    control = subprocess.run(["dpkg-deb", "-f", str(deb), "Version"], capture_output=True, text=True).stdout.strip()
    check(control == version, f"{deb.name}: Version {control}")
    with tempfile.TemporaryDirectory() as root:
        subprocess.run(["dpkg-deb", "-x", str(deb), root], check=True)
        root = pathlib.Path(root)
        for page in ("usr/share/man/man6/meldina.6.gz", "usr/share/man/ru/man6/meldina.6.gz"):
            heading = gzip.decompress((root / page).read_bytes()).decode("utf-8").splitlines()[0]
            check(f'"meldina {version}"' in heading, f"{page}: {heading}")
        changelog = gzip.decompress((root / "usr/share/doc/meldina/changelog.gz").read_bytes()).decode("utf-8")
        check(changelog.startswith(f"meldina ({version})"), f"changelog: {changelog.splitlines()[0]}")
        metainfo = next((root / "usr/share/metainfo").glob("*.xml")).read_text(encoding="utf-8")
        releases = re.findall(r'<release version="([^"]*)"', metainfo)
        check(releases[:1] == [version], f"AppStream: newest release {releases[:1]}")


def windows_checks(dist, version):
    with zipfile.ZipFile(dist / f"meldina-{version}-win64.zip") as archive:
        names = archive.namelist()
        check(all(name.startswith(f"meldina-{version}-win64/") for name in names),
              f"the zip's folder is meldina-{version}-win64")
        program = archive.read(f"meldina-{version}-win64/meldina.exe")
    numbers, strings, pe = pe_versions(program)
    check(numbers == {version}, f"meldina.exe: fixed versions {sorted(numbers)}")
    check(strings.get("FileVersion") == version and strings.get("ProductVersion") == version,
          f"meldina.exe: FileVersion {strings.get('FileVersion')}, ProductVersion {strings.get('ProductVersion')}")
    check(manifest_version(pe) == f"{version}.0", f"meldina.exe: manifest version {manifest_version(pe)}")
    numbers, strings, _ = pe_versions((dist / f"meldina-{version}-win64-setup.exe").read_bytes())
    check(f"{version}" in numbers and strings.get("ProductVersion") == version,
          f"installer: versions {sorted(numbers)}, ProductVersion {strings.get('ProductVersion')}")


def main():
    dist, version = pathlib.Path(sys.argv[1]), sys.argv[2]
    tarball = dist / f"meldina-{version}.tar.gz"
    with tarfile.open(tarball) as source:
        check(all(name.startswith(f"meldina-{version}") for name in source.getnames()),
              f"{tarball.name}: one folder, meldina-{version}")
        cmake = source.extractfile(f"meldina-{version}/CMakeLists.txt").read().decode("utf-8")
        check(f"VERSION {version} " in cmake, "the tarball's CMakeLists.txt names the version")
    deb_checks(dist / f"meldina_{version}_amd64.deb", version)
    windows_checks(dist, version)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
