#!/usr/bin/python3
"""Clears the link time that a Windows program or DLL carries in its headers (the file
header, and the export, resource and debug directories), and sets the header checksum
again: the same code then makes the same file whenever it was linked or stripped.

    pe_no_link_time.py FILE...
"""
import sys

import pefile

# Each of these directories' structures keeps its time stamp 4 bytes in; the debug
# directory is a table of 28-byte entries, the others hold one structure.
STAMPED_DIRECTORIES = ("EXPORT", "RESOURCE", "DEBUG")
STAMP_OFFSET = 4
DEBUG_ENTRY_SIZE = 28


def stamp_offsets(pe):
    """The file offsets of the time stamps, from the headers alone: parsing the whole
    export table of a DLL that exports thousands of names takes seconds."""
    yield pe.FILE_HEADER.get_field_absolute_offset("TimeDateStamp")
    for name in STAMPED_DIRECTORIES:
        index = pefile.DIRECTORY_ENTRY[f"IMAGE_DIRECTORY_ENTRY_{name}"]
        directory = pe.OPTIONAL_HEADER.DATA_DIRECTORY[index]
        if directory.VirtualAddress == 0 or directory.Size == 0:
            continue
        entries = directory.Size // DEBUG_ENTRY_SIZE if name == "DEBUG" else 1
        for entry in range(entries):
            yield pe.get_offset_from_rva(directory.VirtualAddress + entry * DEBUG_ENTRY_SIZE + STAMP_OFFSET)


def clear(path):
    pe = pefile.PE(path, fast_load=True)
    data = bytearray(pe.__data__)
    checksum_at = pe.OPTIONAL_HEADER.get_field_absolute_offset("CheckSum")
    for offset in [*stamp_offsets(pe), checksum_at]:
        data[offset:offset + 4] = bytes(4)
    pe.close()
    checksum = pefile.PE(data=bytes(data), fast_load=True).generate_checksum()
    data[checksum_at:checksum_at + 4] = checksum.to_bytes(4, "little")
    with open(path, "wb") as out:
        out.write(data)


def main():
    for path in sys.argv[1:]:
        clear(path)


if __name__ == "__main__":
    main()
