#!/usr/bin/env python3
"""render_guide.py SOURCE OUT: the analyst's guide (SOURCE/*.md, pictures in SOURCE/img) as HTML
pages in OUT, README.md as index.html, links between the pages pointing at the HTML pages, the
pictures copied beside them. The headings keep the anchors the Markdown pages link to."""
import html
import pathlib
import re
import shutil
import sys

import markdown

STYLE = """body { font-family: sans-serif; max-width: 60em; margin: 1em auto; padding: 0 1em;
  line-height: 1.45; }
img { max-width: 100%; border: 1px solid #ccc; }
pre, code { background: #f4f4f4; }
pre { padding: 0.5em; overflow-x: auto; }
table { border-collapse: collapse; }
td, th { border: 1px solid #bbb; padding: 0.2em 0.5em; vertical-align: top; }"""


def page_name(md_name):
    return "index.html" if md_name == "README.md" else md_name[:-3] + ".html"


def html_links(text):
    # "(cruise-review.md)" and "(README.md#installing)" become links to the HTML pages.
    return re.sub(r"\(([A-Za-z0-9_-]+\.md)(#[^)]*)?\)",
                  lambda m: "(" + page_name(m.group(1)) + (m.group(2) or "") + ")", text)


def render(source, out):
    out.mkdir(parents=True, exist_ok=True)
    for md in sorted(source.glob("*.md")):
        text = html_links(md.read_text(encoding="utf-8"))
        body = markdown.markdown(text, extensions=["extra", "toc", "sane_lists"],
                                 output_format="html5")
        title = next((line[2:].strip() for line in text.splitlines() if line.startswith("# ")),
                     "Ravo")
        page = ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                f"<title>{html.escape(title)}</title>\n<style>\n{STYLE}\n</style>\n</head>\n"
                f"<body>\n{body}\n</body>\n</html>\n")
        (out / page_name(md.name)).write_text(page, encoding="utf-8")
    pictures = out / "img"
    pictures.mkdir(exist_ok=True)
    for picture in sorted((source / "img").iterdir()):
        if picture.is_file():
            shutil.copyfile(picture, pictures / picture.name)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: render_guide.py SOURCE OUT")
    render(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
