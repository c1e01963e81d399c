#!/usr/bin/env python3
"""Writes a one-page PDF whose page content is small compressed and huge decoded.

    bench/inflating_pdf.py OUT.pdf LAYOUT MEGABYTES

LAYOUT is "one" (one content stream), "several" (four streams), "several-unclosed" (four
streams, the last ending inside a string, so that they are joined into one form) or "tagged"
(one stream, on a page with /StructParents, as tagged PDF has): the content repeats a balanced "q cm Q" followed
by a long run of blanks, so that its MEGABYTES (decoded) deflate about a thousand times smaller.
Or LAYOUT is "stray-restores" or "open-saves" (one stream): a flood of Q with nothing to
restore, or of q never restored, one to a line (MEGABYTES / 2 million of them), which deflates
about a thousand times smaller too.
"""
import sys
import zlib

out, layout, megabytes = sys.argv[1], sys.argv[2], int(sys.argv[3])
floods = {"stray-restores": b"Q\n", "open-saves": b"q\n"}
unit = floods.get(layout, b"q 1 0 0 1 0 0 cm Q\n" + b" " * 8192 + b"\n")
streams = 4 if layout.startswith("several") else 1
count = megabytes * 1000 * 1000 // len(unit) if layout in floods else megabytes * 1024 * 1024 // len(unit) // streams
content = unit * count
data = zlib.compress(content, 9)
last = zlib.compress(content + b"(never ends", 9) if layout == "several-unclosed" else data

first_stream = 4
contents = " ".join(f"{first_stream + i} 0 R" for i in range(streams))
tagged = " /StructParents 0" if layout == "tagged" else ""
objects = [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents [{contents}]{tagged} >>".encode(),
]
for stream in [data] * (streams - 1) + [last]:
    objects.append(b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(stream) + stream + b"\nendstream")

pdf = bytearray(b"%PDF-1.7\n")
offsets = []
for number, body in enumerate(objects, 1):
    offsets.append(len(pdf))
    pdf += b"%d 0 obj\n" % number + body + b"\nendobj\n"
xref = len(pdf)
pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
pdf += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
pdf += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
with open(out, "wb") as file:
    file.write(pdf)
