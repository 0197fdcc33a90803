#!/usr/bin/python3
"""Checks that LICENSE-Qt.txt holds every notice it names: the LGPL 3 and GPL 3 texts,
each piece of third-party code with its licence's text after it, and winpthreads'
notice as Debian ships it.

    check_notice.py LICENSE-Qt.txt
"""
import pathlib
import re
import sys

WINPTHREADS = pathlib.Path("/usr/share/doc/mingw-w64-x86-64-dev/copyright")


def main():
    text = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8").replace("\r\n", "\n")
    failures = []
    for heading, licence in (("GNU Lesser General Public License version 3", "GNU LESSER GENERAL PUBLIC LICENSE"),
                             ("GNU General Public License version 3", "GNU GENERAL PUBLIC LICENSE")):
        if f"\n{heading}\n" not in text or licence not in text:
            failures.append(f"no {heading} and its text")
    third_party = text.split("Third-party code compiled into the Qt libraries")[-1].split("MinGW-w64 (winpthreads)")[0]
    entries = re.split(r"\n(?=[^\n]+\nLicence: )", third_party)[1:]
    if not entries:
        failures.append("no third-party code named")
    for entry in entries:
        lines = entry.strip().splitlines()
        # Name, licence and copyright lines, then the licence's own text (code in the
        # public domain has none).
        if lines[1] != "Licence: Public Domain" and len([line for line in lines[3:] if line.strip()]) < 3:
            failures.append(f"{lines[0]}: named without its licence's text")
    winpthreads = WINPTHREADS.read_text(encoding="utf-8")
    if "\nMinGW-w64 (winpthreads)\n" not in text or winpthreads.strip() not in text:
        failures.append("winpthreads' notice is named but not there whole")
    for failure in failures:
        print(f"FAIL: LICENSE-Qt.txt: {failure}")
    if not failures:
        print(f"ok:   LICENSE-Qt.txt holds the LGPL and GPL texts, {len(entries)} pieces of third-party code "
              "with their licences, and winpthreads' notice")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
