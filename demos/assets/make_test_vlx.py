#!/usr/bin/env python3
"""Packs the layer program's sample archive: BREP members written by the
kernel beside it (1.brep, 2.brep, 3.brep) and the two lists, in the drawing
archive's layout, with Python's own zip writer."""
import sys
import zipfile

# identifier?layer?type?texture?spare?colour?line type?width?transparency?6 mapping values
ENTITIES = [
    (1, "0", 51, 12, 0, 1.0, -1.0),      # box
    (2, "walls", 1, 3, 2, 2.0, -1.0),    # line
    (3, "walls", 55, 20, 0, 1.0, 0.5),   # cylinder, half transparent
]
# name?line type?colour?width
LAYERS = [("0", 0, 7, 1.0), ("walls", 2, 3, 2.0)]


def main(brep_folder, target):
    entity_lines = []
    for ident, layer, kind, colour, line_type, width, transparency in ENTITIES:
        fields = [str(ident), layer, str(kind), "", "", str(colour), str(line_type),
                  "%f" % width, "%f" % transparency] + ["%f" % 1.0] * 6
        entity_lines.append("?".join(fields))
    layer_lines = ["%s?%d?%d?%f" % layer for layer in LAYERS]
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
        for ident, *_ in ENTITIES:
            archive.write("%s/%d.brep" % (brep_folder, ident), "%d.brep" % ident)
        archive.writestr("solidid.lst", "".join(line + "\r\n" for line in entity_lines))
        archive.writestr("layer.lst", "".join(line + "\r\n" for line in layer_lines))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
