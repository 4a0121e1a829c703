"""Lists how the blocks of a saved file are linked to its form fields, read
from outside the product.

Usage: form_links.py FILE

For each page (from 0), one line per widget annotation:
    PAGE field NAME F=FLAGS
then one line per block, by key:
    PAGE block KEY AcroForm=FIELD AcroForm_Flags=N
where FIELD is the name of the widget of that page the block is linked to,
"-" without a link and "?" for a link to anything else. Exits 1 when the
file cannot be read.
"""
import sys

import pikepdf


def main(path):
    with pikepdf.open(path) as pdf:
        for index, page in enumerate(pdf.pages):
            widgets = [a for a in page.obj.get("/Annots", []) if a.get("/Subtype") == "/Widget"]
            names = {}
            for widget in widgets:
                name = str(widget.get("/T", ""))
                names[widget.objgen] = name
                print(f"{index} field {name} F={int(widget.get('/F', 0))}")
            try:
                blocks = page.obj.PieceInfo.Korvid.Private.Blocks
            except (AttributeError, KeyError):
                continue
            for key in sorted(blocks.keys()):
                block = blocks[key]
                link = block.get("/AcroForm")
                field = "-" if link is None else names.get(link.objgen, "?")
                flags = block.get("/AcroForm_Flags")
                flags_text = "-" if flags is None else str(int(flags))
                print(f"{index} block {key[1:]} AcroForm={field} AcroForm_Flags={flags_text}")


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except pikepdf.PdfError as error:
        sys.stderr.write(str(error) + "\n")
        sys.exit(1)
