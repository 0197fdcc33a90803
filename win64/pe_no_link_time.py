#!/usr/bin/python3
"""Clears the link time that a Windows program or DLL carries in its headers (the file
header, and the export, resource and debug directories), and sets the header checksum
again: the same code then makes the same file whenever it was linked or stripped.

    pe_no_link_time.py FILE...
"""
import sys

import pefile


def clear(path):
    pe = pefile.PE(path)
    pe.FILE_HEADER.TimeDateStamp = 0
    for name in ("DIRECTORY_ENTRY_EXPORT", "DIRECTORY_ENTRY_RESOURCE"):
        if hasattr(pe, name):
            getattr(pe, name).struct.TimeDateStamp = 0
    for entry in getattr(pe, "DIRECTORY_ENTRY_DEBUG", []):
        entry.struct.TimeDateStamp = 0
    pe.OPTIONAL_HEADER.CheckSum = 0
    data = pe.write()
    pe.close()
    pe = pefile.PE(data=bytes(data))
    pe.OPTIONAL_HEADER.CheckSum = pe.generate_checksum()
    pe.write(path)


def main():
    for path in sys.argv[1:]:
        clear(path)


if __name__ == "__main__":
    main()
