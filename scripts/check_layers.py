#!/usr/bin/env python3
"""Checks that the folders of src/ include one another in one direction only.

Each folder may include itself and the folders below it, never a folder above it or beside it:

    runtime -> util -> core -> services, audio -> ui -> match -> screens -> boot

(services and audio sit side by side and include neither each other). src/main.cpp belongs to
boot. The platform libraries (window, GL, physics, database, network) are included only under
runtime/, and the standard coroutine header only through runtime/Coroutine.hpp. Every fault is
printed as FILE:LINE with the two folders; the exit status is 1 when there is any, 0 otherwise.

Usage: check_layers.py [SRC_DIR]   (default: the src/ folder next to this script's folder)
"""
import os
import re
import sys

LAYERS = [["runtime"], ["util"], ["core"], ["services", "audio"], ["ui"], ["match"], ["screens"], ["boot"]]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
ROOT_FILES = {"main.cpp": "boot"}  # files directly in src/ and the folder they belong to

# Headers of the platform libraries, allowed under runtime/ only.
PLATFORM_HEADER = re.compile(
    r"^(SDL|SDL2/|epoxy/|GL/|GLES\d*/|EGL/|KHR/|bt[A-Z]|Bullet[A-Za-z]*/|LinearMath/|bullet/|sqlite3|curl/)")
COROUTINE_HEADERS = {"coroutine", "experimental/coroutine"}
COROUTINE_HOME = os.path.join("runtime", "Coroutine.hpp")  # the one file that includes them
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".hpp", ".cpp", ".h", ".hh", ".cc", ".inl", ".ipp")


def folder_of(src, path):
    """The top folder of `path` inside src/, or the folder a root file belongs to."""
    parts = os.path.relpath(path, src).split(os.sep)
    return parts[0] if len(parts) > 1 else ROOT_FILES.get(parts[0])


def check_include(src, path, folder, kind, name):
    """The fault of one include line, or None."""
    if kind == "<":
        if folder != "runtime" and PLATFORM_HEADER.match(name):
            return f"includes <{name}>: platform headers belong under runtime/, not {folder}/"
        if name in COROUTINE_HEADERS and os.path.relpath(path, src) != COROUTINE_HOME:
            return f'includes <{name}>: coroutines come through "runtime/Coroutine.hpp"'
        return None
    if os.path.exists(os.path.join(os.path.dirname(path), name)):
        target = folder_of(src, os.path.normpath(os.path.join(os.path.dirname(path), name)))
    else:
        target = name.split("/")[0]
        if not os.path.exists(os.path.join(src, name)) and target not in RANK:
            return f'includes "{name}", which is in no folder of src/'
    if target == folder:
        return None
    if target not in RANK:
        return f'includes "{name}" from {target}/, a folder with no place in the order'
    if RANK[target] > RANK[folder]:
        return f'includes "{name}": {folder}/ may not include {target}/, which is above it'
    if RANK[target] == RANK[folder]:
        return f'includes "{name}": {folder}/ may not include {target}/, which is beside it'
    return None


def check(src):
    """Every fault under `src`, as printable lines, in file order."""
    faults = []
    for directory, subdirs, files in os.walk(src):
        subdirs.sort()
        for file in sorted(files):
            path = os.path.join(directory, file)
            if not file.endswith(SOURCE_SUFFIXES):
                continue
            shown = os.path.relpath(path, os.path.dirname(os.path.abspath(src)))
            folder = folder_of(src, path)
            if folder not in RANK:
                faults.append(f"{shown}:1: {folder or file} has no place in the order of folders")
                continue
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    found = INCLUDE.match(line)
                    if not found:
                        continue
                    fault = check_include(src, path, folder, found.group(1), found.group(2))
                    if fault:
                        faults.append(f"{shown}:{number}: {fault}")
    return faults


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(src):
        print(f"check_layers: no folder {src}", file=sys.stderr)
        return 2
    faults = check(src)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the order "
              f"{' -> '.join(', '.join(f) for f in LAYERS)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
