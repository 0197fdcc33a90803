#!/usr/bin/python3
"""Checks the Windows program folder: the program is a GUI program with the ball
icon at 16 and 32 pixels, a version resource naming the product and a manifest with
per-monitor DPI awareness; and every DLL that the program or a shipped DLL imports
ships in the folder or is a Windows system DLL.

    inspect_pe.py FOLDER SYSTEM32
Prints one line per finding; exits 1 if any check fails.
"""
import pathlib
import sys

import pefile

PRODUCT = "Мельдина"
failures = []


def check(condition, message):
    print(("ok:   " if condition else "FAIL: ") + message)
    if not condition:
        failures.append(message)


def resources(pe, type_id):
    """The data of every resource of one type."""
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != type_id:
            continue
        for name in entry.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                yield pe.get_data(data.OffsetToData, data.Size)


def icon_sizes(pe):
    sizes = []
    for group in resources(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"]):
        count = int.from_bytes(group[4:6], "little")
        for i in range(count):
            width, height = group[6 + 14 * i], group[7 + 14 * i]
            sizes.append((width or 256, height or 256))
    return sizes


def version_strings(pe):
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                for key, value in table.entries.items():
                    strings[key.decode("utf-8")] = value.decode("utf-8")
    return strings


def main():
    folder, system32 = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    program = pefile.PE(str(folder / "meldina.exe"))
    check(program.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
          "meldina.exe is a GUI program (no console window)")
    check(program.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"], "meldina.exe is x64")
    sizes = icon_sizes(program)
    check((16, 16) in sizes and (32, 32) in sizes, f"icon group with 16x16 and 32x32 entries: {sizes}")
    strings = version_strings(program)
    check(strings.get("ProductName") == PRODUCT and strings.get("FileDescription") == PRODUCT,
          f"version resource: ProductName {strings.get('ProductName')!r}, "
          f"FileDescription {strings.get('FileDescription')!r}, ProductVersion {strings.get('ProductVersion')!r}")
    manifests = [data.decode("utf-8") for data in resources(program, pefile.RESOURCE_TYPE["RT_MANIFEST"])]
    check(len(manifests) == 1 and "PerMonitorV2" in manifests[0]
          and "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a" in manifests[0],
          "one manifest: per-monitor DPI awareness, Windows 10 and 11")

    # Windows looks for a program's DLLs beside it (the plugins are loaded by path).
    beside = {path.name.lower() for path in folder.glob("*.dll")}
    system = {path.name.lower() for path in system32.glob("*.dll")}
    for path in [folder / "meldina.exe", *sorted(folder.rglob("*.dll"))]:
        pe = pefile.PE(str(path), fast_load=True)
        pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
        imports = sorted({entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])})
        # api-ms-win-* and ext-ms-* are API sets: the Windows loader maps them to system DLLs.
        missing = [dll for dll in imports if dll not in beside and dll not in system
                   and not dll.startswith(("api-ms-win-", "ext-ms-"))]
        check(not missing, f"{path.relative_to(folder)} imports only shipped or system DLLs"
              + (f"; missing {missing}" if missing else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
