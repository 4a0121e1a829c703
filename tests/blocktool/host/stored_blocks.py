"""Lists the blocks a saved file holds, read from outside the product.

Usage: stored_blocks.py FILE [KEY...]
       KORVID_PASSWORD=TEXT stored_blocks.py FILE [KEY...]   (an encrypted file)

Prints one line per block: the page index (from 0), the block's key in the
page's Blocks dictionary, then KEY=VALUE for each key asked for that the block
has (the value as PDF syntax, one space between array elements). Pages
without blocks print nothing. Exits 1 when the file cannot be read.
"""
import os
import sys

import pikepdf


def unparse(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if not isinstance(value, pikepdf.Object):
        return str(value)  # numbers come as Python numbers
    return " ".join(value.unparse().decode("latin-1").split())


def main(path, keys):
    with pikepdf.open(path, password=os.environ.get("KORVID_PASSWORD", "")) as pdf:
        for index, page in enumerate(pdf.pages):
            try:
                blocks = page.obj.PieceInfo.Korvid.Private.Blocks
            except (AttributeError, KeyError):
                continue
            for name in sorted(blocks.keys()):
                block = blocks[name]
                fields = [str(index), name[1:]]
                fields += [key + "=" + unparse(block["/" + key]) for key in keys if "/" + key in block]
                print(" ".join(fields))


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2:])
    except pikepdf.PdfError as error:
        sys.stderr.write(str(error) + "\n")
        sys.exit(1)
