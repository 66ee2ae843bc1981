#!/usr/bin/env python3
"""Turns the Markdown manual into a PDF: Markdown to HTML (python3-markdown), HTML and CSS
to PDF (WeasyPrint). Pictures are found relative to the Markdown file, and @VERSION@ in
the Markdown becomes the release version, so the build states the version in one place.
Screenshots go in as JPEG where that is far smaller than their PNG: every plug-in binary
carries the manual, so its size is paid five times over.

Usage: build_manual.py MANUAL.md STYLE.css OUTPUT.pdf VERSION
"""

import io
import pathlib
import sys

import markdown
import weasyprint
from PIL import Image

# A picture is embedded as JPEG only when that takes under a third of its PNG: true of
# textured screenshots, never of the response plots' flat colours and thin lines, which JPEG
# would blur for little gain.
JPEG_QUALITY = 90
JPEG_GAIN_REQUIRED = 3


def smaller_picture(png_bytes: bytes):
    """The picture as JPEG bytes when that pays, else None (keep the PNG)."""
    picture = Image.open(io.BytesIO(png_bytes))
    if picture.mode in ("RGBA", "LA", "P"):
        # Pages are white: a transparent edge is shown on white either way.
        flat = Image.new("RGB", picture.size, "white")
        flat.paste(picture.convert("RGBA"), mask=picture.convert("RGBA").getchannel("A"))
        picture = flat
    jpeg = io.BytesIO()
    picture.convert("RGB").save(jpeg, "JPEG", quality=JPEG_QUALITY, optimize=True)
    return jpeg.getvalue() if len(jpeg.getvalue()) * JPEG_GAIN_REQUIRED < len(png_bytes) else None


def fetch_picture(url: str):
    fetched = weasyprint.default_url_fetcher(url)
    if not url.lower().endswith(".png"):
        return fetched
    png = fetched["file_obj"].read() if fetched.get("file_obj") is not None else fetched["string"]
    jpeg = smaller_picture(png)
    if jpeg is None:
        return {"string": png, "mime_type": "image/png"}
    return {"string": jpeg, "mime_type": "image/jpeg"}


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

    document = weasyprint.HTML(
        string=manual_html(source, version), base_url=str(source.parent.resolve()) + "/", url_fetcher=fetch_picture
    )
    # Written beside the target and renamed into place, so an interrupted build never
    # leaves a half-written PDF that looks up to date.
    partial = output.with_name(output.name + ".partial")
    document.write_pdf(partial, stylesheets=[weasyprint.CSS(filename=str(style))])
    partial.replace(output)


if __name__ == "__main__":
    main(sys.argv[1:])
