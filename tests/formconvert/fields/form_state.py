"""Prints the form fields and the blocks of a saved file, read from outside
the product.

Usage: form_state.py FILE

Lines, page by page (pages from 0):
    PAGE annots NAME...            the widgets on the page, in order
    PAGE block KEY field=NAME link=FIELD
                                   each block by key: its "Korvid:field:name"
                                   and the widget it is linked to ("-" none)
then for each field of the form's Fields array, in order:
    field NAME A=yes|no AA=yes|no  whether its widget still has actions
Exits 1 when the file cannot be read.
"""
import sys

import pikepdf


def name(widget):
    return str(widget.get("/T", "?"))


def main(path):
    with pikepdf.open(path) as pdf:
        for index, page in enumerate(pdf.pages):
            widgets = [a for a in page.obj.get("/Annots", []) if a.get("/Subtype") == "/Widget"]
            print(f"{index} annots " + " ".join(name(w) for w in widgets))
            try:
                blocks = page.obj.PieceInfo.Korvid.Private.Blocks
            except (AttributeError, KeyError):
                continue
            for key in sorted(blocks.keys()):
                block = blocks[key]
                custom = block.get("/Custom", pikepdf.Dictionary())
                link = block.get("/AcroForm")
                linked = "-" if link is None else name(link)
                print(f"{index} block {key[1:]} field={custom.get('/Korvid:field:name', '')} link={linked}")
        for field in pdf.Root.AcroForm.get("/Fields", []):
            has_a = "yes" if "/A" in field else "no"
            has_aa = "yes" if "/AA" in field else "no"
            print(f"field {name(field)} A={has_a} AA={has_aa}")


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except pikepdf.PdfError as error:
        sys.stderr.write(str(error) + "\n")
        sys.exit(1)
