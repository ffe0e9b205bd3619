#!/usr/bin/env python3
"""Fails when a file of src/ includes a header of a library above its own, or a core file Qt.

The layers are the libraries the root CMakeLists.txt builds: each folder src/X is the library
ravo_X, and a file of it may include the headers of its own folder and of every library ravo_X
links, directly or through another. Everything in src/ but src/ui is core and includes no Qt.

Usage: check_layers.py [SOURCE_ROOT]   (the folder of CMakeLists.txt and src/; default: this tree)
"""
import pathlib
import re
import sys

LIBRARY = re.compile(r"^\s*ravo_library\(\s*ravo_(\w+)\s+(\w+)([^)]*)\)", re.M)
LINKS = re.compile(r"^\s*target_link_libraries\(\s*ravo_(\w+)\s+(?:PUBLIC|PRIVATE|INTERFACE)([^)]*)\)",
                   re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT_HEADER = re.compile(r"^(Qt\w*(/|$)|Q[A-Z]\w*$|q\w+\.h$)")


def linked_folders(cmake_text):
    """Each library folder and the folders of the libraries it links directly."""
    links = {}
    for name, folder, deps in LIBRARY.findall(cmake_text):
        links.setdefault(folder, set()).update(re.findall(r"\bravo_(\w+)", deps))
    for name, deps in LINKS.findall(cmake_text):
        links.setdefault(name, set()).update(re.findall(r"\bravo_(\w+)", deps))
    return links


def below(folder, links):
    """Every folder a file of `folder` may include from: its own and all it links, transitively."""
    seen, todo = {folder}, [folder]
    while todo:
        for dep in links.get(todo.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2])
    src = root / "src"
    links = linked_folders((root / "CMakeLists.txt").read_text())
    folders = {p.name for p in src.iterdir() if p.is_dir()}
    faults = []
    for folder in sorted(folders - links.keys()):
        faults.append(f"src/{folder}/: no library in CMakeLists.txt builds this folder")
    for path in sorted(src.glob("*/*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.parent.name
        allowed = below(folder, links)
        text = path.read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            quote, header = match.groups()
            line = text.count("\n", 0, match.start()) + 1
            where = f"{path.relative_to(root)}:{line}"
            if quote == "<" and folder != "ui" and QT_HEADER.match(header):
                faults.append(f"{where}: core file includes Qt <{header}>")
            top = header.split("/")[0] if "/" in header else None
            if quote == '"' and top in folders and top not in allowed:
                faults.append(f"{where}: {folder} includes {header}, but {top} is not below {folder}")
    for fault in faults:
        print(fault)
    if faults:
        files = {f.split(":")[0] for f in faults}
        print(f"{len(faults)} faults in {len(files)} files")
        return 1
    print(f"{len(folders)} libraries, every include from its own library or one below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
