"""Checks, from outside the product, that a converted file holds one block
per named form field widget of its page.

Usage: converted_fields.py FILE

For every widget annotation whose field has a name and a kind (text,
button, choice, signature), the page must hold one block whose custom
properties "Korvid:field:name", "...type", "...pagenumber" and "...value"
are the widget's (its fully qualified name, its kind, its page from 1, its
first appearance state other than Off) and whose Rect lies within 1 point
of the widget's. Prints "widgets N blocks M" and one "MISMATCH ..." line per
widget without its block or block without its widget. Exits 1 when the file
cannot be read.
"""
import sys

import pikepdf

MAX_DEPTH = 64


def chain(widget):
    node, seen = widget, []
    while isinstance(node, pikepdf.Dictionary) and len(seen) <= MAX_DEPTH:
        if any(node.is_indirect and n.is_indirect and n.objgen == node.objgen for n in seen):
            break
        seen.append(node)
        node = node.get("/Parent")
    return seen


def inherited(widget, key):
    for node in chain(widget):
        if key in node:
            return node[key]
    return None


def full_name(widget):
    parts = [str(node["/T"]) for node in chain(widget) if isinstance(node.get("/T"), pikepdf.String)]
    return ".".join(reversed(parts))


def kind(widget):
    ft = inherited(widget, "/FT")
    ff = inherited(widget, "/Ff")
    flags = int(ff) if isinstance(ff, int) else 0
    if ft == "/Tx":
        return "textfield"
    if ft == "/Btn":
        if flags & 0x8000:
            return "radiobutton"
        return "pushbutton" if flags & 0x10000 else "checkbox"
    if ft == "/Ch":
        return "combobox" if flags & 0x20000 else "listbox"
    if ft == "/Sig":
        return "signature"
    return None


def state(widget):
    ap = widget.get("/AP")
    normal = ap.get("/N") if isinstance(ap, pikepdf.Dictionary) else None
    if not isinstance(normal, pikepdf.Dictionary):
        return None
    for key in normal.keys():
        if key != "/Off":
            return key[1:]
    return None


def rect(array):
    values = [float(v) for v in array]
    return [min(values[0], values[2]), min(values[1], values[3]), max(values[0], values[2]), max(values[1], values[3])]


def text(value):
    return None if value is None else str(value)


def main(path):
    widgets_seen = blocks_seen = 0
    with pikepdf.open(path) as pdf:
        for index, page in enumerate(pdf.pages):
            try:
                blocks = dict(page.obj.PieceInfo.Korvid.Private.Blocks.items())
            except (AttributeError, KeyError):
                blocks = {}
            blocks_seen += len(blocks)
            for widget in page.obj.get("/Annots", []):
                if not isinstance(widget, pikepdf.Dictionary) or widget.get("/Subtype") != "/Widget":
                    continue
                name, field_kind = full_name(widget), kind(widget)
                if not name or not field_kind:
                    continue
                widgets_seen += 1
                wanted = {"/Korvid:field:name": name, "/Korvid:field:type": field_kind,
                          "/Korvid:field:pagenumber": str(index + 1), "/Korvid:field:value": state(widget)}
                where = rect(widget["/Rect"])
                match = None
                for key, block in blocks.items():
                    custom = block.get("/Custom", pikepdf.Dictionary())
                    got = {k: text(custom.get(k)) for k in wanted}
                    close = all(abs(a - b) <= 1 for a, b in zip(rect(block["/Rect"]), where))
                    if got == wanted and close:
                        match = key
                        break
                if match is None:
                    print(f"MISMATCH page {index} widget {name} {field_kind} {where} has no block")
                else:
                    del blocks[match]
            for key in blocks:
                print(f"MISMATCH page {index} block {key[1:]} has no widget")
    print(f"widgets {widgets_seen} blocks {blocks_seen}")


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except pikepdf.PdfError as error:
        sys.stderr.write(str(error) + "\n")
        sys.exit(1)
