#!/usr/bin/env python3
"""Turns the Markdown manual into a PDF: Markdown to HTML (python3-markdown), HTML and CSS
to PDF (WeasyPrint). Pictures are found relative to the Markdown file, and @VERSION@ in
the Markdown becomes the release version, so the build states the version in one place.

Usage: build_manual.py MANUAL.md STYLE.css OUTPUT.pdf VERSION
"""

import pathlib
import sys

import markdown
import weasyprint


def manual_html(source: pathlib.Path, version: str) -> str:
    converter = markdown.Markdown(
        extensions=["tables", "fenced_code", "toc", "sane_lists"],
        extension_configs={"toc": {"toc_depth": "2"}},
    )
    body = converter.convert(source.read_text(encoding="utf-8").replace("@VERSION@", version))
    title = converter.toc_tokens[0]["name"] if converter.toc_tokens else source.stem

    # The contents list goes before the first chapter, after the title picture.
    chapters = "".join(
        f'<li><a href="#{chapter["id"]}">{chapter["name"]}</a></li>'
        for token in converter.toc_tokens
        for chapter in token["children"]
    )
    contents = f'<nav class="contents"><h2 class="contents-title">Contents</h2><ol>{chapters}</ol></nav>'
    first_chapter = body.find("<h2")
    if first_chapter >= 0:
        body = body[:first_chapter] + contents + body[first_chapter:]

    return (
        "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
        f"<title>{title}</title><meta name=\"author\" content=\"Orvane\">"
        f"</head><body>{body}</body></html>"
    )


def main(arguments):
    if len(arguments) != 4:
        sys.exit(__doc__)
    source, style, output = (pathlib.Path(a) for a in arguments[:3])
    version = arguments[3]

    document = weasyprint.HTML(string=manual_html(source, version), base_url=str(source.parent.resolve()) + "/")
    # Written beside the target and renamed into place, so an interrupted build never
    # leaves a half-written PDF that looks up to date.
    partial = output.with_name(output.name + ".partial")
    document.write_pdf(partial, stylesheets=[weasyprint.CSS(filename=str(style))])
    partial.replace(output)


if __name__ == "__main__":
    main(sys.argv[1:])
