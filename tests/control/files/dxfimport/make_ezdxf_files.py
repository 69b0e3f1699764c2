"""Writes one DXF file per version with ezdxf (another writer than LibreCAD):
two lines on layer WALLS (ACI 3, one by layer, one red), a circle, an arc with
its extrusion turned round (a mirrored arc), an R12 polyline or, from R2000 on,
an ellipse arc and a closed light-weight polyline with a bulge."""
import sys

import ezdxf

out = sys.argv[1]
for version in ("R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"):
    doc = ezdxf.new(version)
    doc.layers.add("WALLS", color=3)
    msp = doc.modelspace()
    msp.add_line((0, 0, 0), (10, 0, 0), dxfattribs={"layer": "WALLS"})
    msp.add_line((0, 5, 0), (10, 5, 0), dxfattribs={"layer": "WALLS", "color": 1})
    msp.add_circle((20, 0, 0), 3)
    msp.add_arc((5, 0, 0), 2, 0, 90, dxfattribs={"extrusion": (0, 0, -1)})
    if version == "R12":
        msp.add_polyline2d([(0, 0), (1, 0), (1, 1)])
    else:
        msp.add_ellipse((0, 30, 0), major_axis=(0, 5, 0), ratio=0.5, start_param=0, end_param=1.5)
        msp.add_lwpolyline([(0, 0, 0, 0, 1), (10, 0, 0, 0, 0), (10, 10), (0, 10)], format="xyseb", close=True)
    doc.saveas(f"{out}/ezdxf-{version}.dxf")
