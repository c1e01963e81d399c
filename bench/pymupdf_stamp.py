#!/usr/bin/python3
"""The PyMuPDF peer of the job benchmark: a circle and a different number on every page.

    pymupdf_stamp.py SOURCE.pdf OUTPUT.pdf
"""
import sys

import fitz


def main(source, output):
    document = fitz.open(source)
    for index, page in enumerate(document, start=1):
        centre = fitz.Point(page.rect.width / 2, 55)
        page.draw_circle(centre, 30, color=(1, 0, 0), fill=(1, 1, 1), width=1)
        number = str(index)
        width = fitz.get_text_length(number, fontname="helv", fontsize=20)
        page.insert_text(centre + (-width / 2, 7), number, fontname="helv", fontsize=20, color=(1, 0, 0))
    document.save(output)


if __name__ == "__main__":
    main(*sys.argv[1:])
