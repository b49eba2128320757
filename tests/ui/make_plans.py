#!/usr/bin/python3
"""Writes the plans the plan tests open, with ReportLab (Debian's python3-reportlab).

make_plans.py FOLDER writes into FOLDER:
  basement-quarter.pdf  the maple street basement at 1/4" = 1'-0" on a 17" x 11" sheet
  basement-metric.pdf   the same at 1:50 on an A3 sheet
  locked.pdf            the quarter-inch plan, opened with the password "secret"
  turned.pdf            the quarter-inch plan drawn on a sheet shown turned a quarter
                        clockwise (/Rotate 90), as scanned sets often are
  many.pdf              2,000 pages an inch square, each with a line across
  huge.pdf              one page 300" x 300"
  sheet.pdf             one 36" x 24" sheet of the basement at 1/4" = 1'-0", with a grid

The outline's corner (0', 0') lies ORIGIN_X, ORIGIN_Y inches from the sheet's bottom-left; the
40' dimension line runs under the front wall, DIMENSION_BELOW feet below it. The plan tests
hold the same numbers.
"""

import sys

from reportlab.lib.units import inch, mm
from reportlab.pdfgen import canvas

ORIGIN_X = 1.5  # inches from the sheet's left
ORIGIN_Y = 1.5  # inches from the sheet's bottom
DIMENSION_BELOW = 3.0  # feet

# 40' x 36' with a 12' wide, 2' deep notch in the front wall, and a 12' interior wall down from
# the back wall: 168 feet of wall, 6 outside corners, 2 inside, 1 T.
OUTLINE = [(0, 0), (14, 0), (14, 2), (26, 2), (26, 0), (40, 0), (40, 36), (0, 36)]
INTERIOR = [(20, 36), (20, 24)]


def draw_basement(c, inches_per_foot, origin_x=ORIGIN_X, origin_y=ORIGIN_Y, label=""):
    def at(point):
        x, y = point
        return (origin_x + x * inches_per_foot) * inch, (origin_y + y * inches_per_foot) * inch

    c.setLineWidth(1.5)
    path = c.beginPath()
    path.moveTo(*at(OUTLINE[0]))
    for point in OUTLINE[1:]:
        path.lineTo(*at(point))
    path.close()
    c.drawPath(path, stroke=1, fill=0)
    c.line(*at(INTERIOR[0]), *at(INTERIOR[1]))

    # The 40' dimension: a thin line between two ticks, its figure above the middle.
    c.setLineWidth(0.5)
    left = at((0, -DIMENSION_BELOW))
    right = at((40, -DIMENSION_BELOW))
    c.line(left[0], left[1], right[0], right[1])
    for x, y in (left, right):
        c.line(x, y - 4, x, y + 4)
    c.setFont("Helvetica", 8)
    c.drawCentredString((left[0] + right[0]) / 2, left[1] + 3, "40'-0\"")
    if label:
        c.drawString(origin_x * inch, (origin_y + 37 * inches_per_foot) * inch, label)


def quarter(path, turned=False, **options):
    c = canvas.Canvas(path, pagesize=(17 * inch, 11 * inch), **options)
    if turned:
        c.setPageRotation(90)
    draw_basement(c, 0.25, label='BASEMENT PLAN  1/4" = 1\'-0"')
    c.showPage()
    c.save()


def metric(path):
    c = canvas.Canvas(path, pagesize=(420 * mm, 297 * mm))
    # At 1:50 a foot of wall is 304.8 mm / 50 of drawing.
    draw_basement(c, 12.0 / 50.0, label="BASEMENT PLAN  1:50")
    c.showPage()
    c.save()


def many(path):
    c = canvas.Canvas(path, pagesize=(1 * inch, 1 * inch))
    for page in range(2000):
        c.line(0.1 * inch, 0.5 * inch, 0.9 * inch, 0.5 * inch)
        c.drawString(0.1 * inch, 0.2 * inch, str(page + 1))
        c.showPage()
    c.save()


def huge(path):
    c = canvas.Canvas(path, pagesize=(300 * inch, 300 * inch))
    c.line(10 * inch, 10 * inch, 290 * inch, 290 * inch)
    c.showPage()
    c.save()


def sheet(path, pages=1):
    c = canvas.Canvas(path, pagesize=(36 * inch, 24 * inch))
    for _ in range(pages):
        c.setLineWidth(0.25)
        c.setStrokeGray(0.7)
        for x in range(1, 36):
            c.line(x * inch, 0.5 * inch, x * inch, 23.5 * inch)
        for y in range(1, 24):
            c.line(0.5 * inch, y * inch, 35.5 * inch, y * inch)
        c.setStrokeGray(0.0)
        draw_basement(c, 0.25, origin_x=4, origin_y=4, label='FOUNDATION PLAN  1/4" = 1\'-0"')
        draw_basement(c, 0.25, origin_x=20, origin_y=4)
        c.showPage()
    c.save()


def main():
    folder = sys.argv[1]
    quarter(folder + "/basement-quarter.pdf")
    metric(folder + "/basement-metric.pdf")
    quarter(folder + "/locked.pdf", encrypt="secret")
    quarter(folder + "/turned.pdf", turned=True)
    many(folder + "/many.pdf")
    huge(folder + "/huge.pdf")
    sheet(folder + "/sheet.pdf")
    if len(sys.argv) > 2:
        sheet(folder + "/set.pdf", int(sys.argv[2]))


if __name__ == "__main__":
    main()
