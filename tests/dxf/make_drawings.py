"""Writes the DXF drawings the DXF reader's tests read, with ezdxf (Debian's python3-ezdxf), a
writer of its own, into the folder given.

The basement: a 40' x 36' outline with a 2' deep notch in its back wall, traced on the outside
face, its inside face drawn as a second outline 13 1/4" in (an 8" block and its foam), and a 12' interior wall from the
inside face of the front wall. Drawn on layer WALLS in inches, feet and millimetres, as one
LWPOLYLINE or as separate LINEs (some drawn backwards, out of order), in R2000 and R2018, beside
dimensions, texts and a hatch on layers of their own and an arc, a circle and a bulged polyline
on layer CURVES. In R12 as POLYLINEs and as LINEs, without units and without a hatch. Then files
a reader must refuse.

Usage: make_drawings.py FOLDER
"""

import math
import os
import random
import sys

import ezdxf

FOLDER = sys.argv[1]
# An 8" block and its foam, the wall of a new project's worksheet.
WALL = 13.25
OUTLINE = [(0, 0), (480, 0), (480, 432), (320, 432), (320, 408), (160, 408), (160, 432), (0, 432)]
INSIDE = [(WALL, WALL), (480 - WALL, WALL), (480 - WALL, 432 - WALL), (320 + WALL, 432 - WALL),
          (320 + WALL, 408 - WALL), (160 - WALL, 408 - WALL), (160 - WALL, 432 - WALL),
          (WALL, 432 - WALL)]
INTERIOR = [(240, WALL), (240, WALL + 144)]
UNITS = {"in": (1, 1.0), "ft": (2, 1.0 / 12.0), "mm": (4, 25.4)}


def scaled(points, factor):
    return [(x * factor, y * factor) for x, y in points]


def add_lines(msp, points, layer, shuffle):
    segments = [(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]
    if shuffle:
        random.Random(7).shuffle(segments)
        segments = [(b, a) if i % 3 == 0 else (a, b) for i, (a, b) in enumerate(segments)]
    for a, b in segments:
        msp.add_line(a, b, dxfattribs={"layer": layer})


def add_noise(doc, msp, factor, hatch):
    for name in ("DIMENSIONS", "TEXT", "HATCH", "CURVES"):
        if name not in doc.layers:
            doc.layers.add(name)
    if hatch:
        dim = msp.add_linear_dim(base=(0, -48 * factor), p1=(0, 0), p2=(480 * factor, 0),
                                 dxfattribs={"layer": "DIMENSIONS"})
        dim.render()
        msp.add_mtext("Basement walls", dxfattribs={"layer": "TEXT"})
        shade = msp.add_hatch(dxfattribs={"layer": "HATCH"})
        shade.paths.add_polyline_path(scaled([(0, 0), (WALL, 0), (WALL, WALL)], factor))
    msp.add_text("40' x 36'", dxfattribs={"layer": "TEXT"})
    # A quarter arc of 10' about the origin, a circle of 2' at (100", 100"), and a polyline of a
    # straight run then a half circle.
    msp.add_arc((0, 0), 120 * factor, 0, 90, dxfattribs={"layer": "CURVES"})
    msp.add_circle((100 * factor, 100 * factor), 24 * factor, dxfattribs={"layer": "CURVES"})


def basement(version, unit, style):
    code, factor = UNITS[unit] if unit else (None, 1.0 / 12.0)
    doc = ezdxf.new(version)
    if code is not None:
        doc.units = code
    msp = doc.modelspace()
    doc.layers.add("WALLS")
    if style == "lwpolyline":
        for points in (OUTLINE, INSIDE):
            msp.add_lwpolyline(scaled(points, factor), close=True, dxfattribs={"layer": "WALLS"})
        msp.add_lwpolyline(scaled(INTERIOR, factor), dxfattribs={"layer": "WALLS"})
    elif style == "polyline":
        for points in (OUTLINE, INSIDE):
            msp.add_polyline2d(scaled(points, factor), close=True, dxfattribs={"layer": "WALLS"})
        msp.add_polyline2d(scaled(INTERIOR, factor), dxfattribs={"layer": "WALLS"})
    else:
        add_lines(msp, scaled(OUTLINE, factor), "WALLS", True)
        add_lines(msp, scaled(INSIDE, factor), "WALLS", False)
        msp.add_line(*scaled(INTERIOR, factor), dxfattribs={"layer": "WALLS"})
    add_noise(doc, msp, factor, version != "R12")
    if version != "R12":
        points = scaled([(0, -240), (240, -240), (240, -480)], factor)
        msp.add_lwpolyline([(x, y, b) for (x, y), b in zip(points, (0, 1, 0))], format="xyb",
                           dxfattribs={"layer": "CURVES"})
    else:
        curve = msp.add_polyline2d(scaled([(0, -240), (240, -240), (240, -480)], factor),
                                   dxfattribs={"layer": "CURVES"})
        curve.vertices[1].dxf.bulge = 1.0
    return doc


def save(doc, name):
    path = os.path.join(FOLDER, name)
    doc.saveas(path)
    return path


def text_of(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write_text(name, text):
    with open(os.path.join(FOLDER, name), "w", encoding="utf-8", newline="") as f:
        f.write(text)


for version in ("R2000", "R2018"):
    for unit in ("in", "ft", "mm"):
        for style in ("lwpolyline", "lines"):
            save(basement(version, unit, style), f"basement-{version}-{unit}-{style}.dxf")
for style in ("polyline", "lines"):
    save(basement("R12", None, style), f"basement-R12-{style}.dxf")

# Refused files.
plain = save(basement("R2000", "in", "lines"), "plain.dxf")
text = text_of(plain)
write_text("truncated.dxf", text[: len(text) // 2])
write_text("truncated-at-the-end.dxf", text[: text.rindex("EOF")])
basement("R2000", "in", "lines").saveas(os.path.join(FOLDER, "binary.dxf"), fmt="bin")

doc = ezdxf.new("R2000")
doc.units = 1
doc.modelspace().add_line((0, 0), (1e308, 0), dxfattribs={"layer": "WALLS"})
save(doc, "huge.dxf")

doc = ezdxf.new("R2000")
doc.units = 1
doc.modelspace().add_line((0, 0), (12345.5, 0), dxfattribs={"layer": "WALLS"})
lined = text_of(save(doc, "nan.dxf"))
write_text("nan.dxf", lined.replace("12345.5", "nan"))
write_text("inf.dxf", lined.replace("12345.5", "inf"))

# A polyline whose points outrun the count it declares.
doc = ezdxf.new("R2000")
doc.units = 1
doc.modelspace().add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], dxfattribs={"layer": "W"})
lw = text_of(save(doc, "outrun.dxf"))
write_text("outrun.dxf", lw.replace("\n 90\n4\n", "\n 90\n2\n", 1))
# And one that declares more points than it gives.
write_text("short.dxf", lw.replace("\n 90\n4\n", "\n 90\n6\n", 1))

doc = ezdxf.new("R2000")
doc.units = 1
doc.modelspace().add_lwpolyline([(i, (i % 2) * 10) for i in range(40000)], dxfattribs={"layer": "W"})
save(doc, "long-polyline.dxf")

# 200,000 and 200,001 entities: one line of an R12 drawing written again and again.
doc = ezdxf.new("R12")
doc.modelspace().add_line((0, 0), (1, 0), dxfattribs={"layer": "WALLS"})
r12 = text_of(save(doc, "many.dxf"))
start = r12.index("  0\nLINE\n")
end = r12.index("  0\nENDSEC\n", start)
line = r12[start:end]
for count in (200000, 200001):
    write_text(f"entities-{count}.dxf", r12[:start] + line * count + r12[end:])
os.remove(os.path.join(FOLDER, "many.dxf"))

# A layer whose name would move the terminal's cursor and clear its screen.
doc = basement("R2000", "in", "lwpolyline")
escaped = text_of(save(doc, "escape.dxf")).replace("\nWALLS\n", "\nWA\x1b[2JLLS\n")
write_text("escape.dxf", escaped)

# The basement with its tables section left open (no ENDSEC before the next section).
tables = text.index("TABLES")
write_text("open-section.dxf", text[:tables] + text[tables:].replace("  0\nENDSEC\n", "", 1))

# An arc drawn from below the plan (its extrusion down, so its own x runs the other way), and a
# line on the layout sheet (paper space).
doc = ezdxf.new("R2000")
doc.units = 1
doc.modelspace().add_arc((0, 0), 120, 0, 90, dxfattribs={"layer": "WALLS",
                                                         "extrusion": (0, 0, -1)})
doc.layout("Layout1").add_line((0, 0), (10, 0), dxfattribs={"layer": "TITLE"})
save(doc, "below-and-paper.dxf")

# A polyline whose vertices run into a line instead of their end: past the reader's look over
# the file, then not parsed by libdime.
polylines = text_of(os.path.join(FOLDER, "basement-R12-polyline.dxf"))
write_text("unparsable.dxf", polylines.replace("\nSEQEND\n", "\nLINE\n", 1))
