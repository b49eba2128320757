"""dulo export --format xlsx, read back with openpyxl, cell by cell against dulo export --format
json of the same project: the same figures, numbers as numbers equal to the JSON's to the last
bit, with their formats (percentages as fractions in a percent format), texts as strings (never a
formula) that show as typed, the summaries headed in words and the workbook summary's totals
under its rows, frozen heading rows, columns as wide as their texts, sheet names that Excel
accepts and file properties that name the project and Dulo Estimator.

Usage: xlsx_matches_json.py DULO EXAMPLES_FOLDER
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

import openpyxl
import openpyxl.reader.excel
from openpyxl.cell.text import Text

DULO, EXAMPLES = sys.argv[1], sys.argv[2]
MONEY = {"price", "totalPrice", "pricePerSqFt", "cost", "total", "markup", "subtotal", "tax",
         "laborCost", "totalCost", "totalCostPerSqFt"}
PERCENT = {"markupPercent", "salesTaxPercent"}
# The figures that are whole numbers (the JSON export writes 450.0 as 450, so the text does not
# tell them from doubles); the workbook summary's quantities are whole too, the job summary's not.
INTEGERS = {"blockSize", "rows", "openingsInBlockCount", "bracing", "count", "bundleSize",
            "bundles", "rounded", "numberOfOpenings", "size", "panels", "panelBundles", "inserts",
            "insertBundles", "squareFeetOfWallRating", "cornersAndTsRating",
            "squareFeetOfOpeningsRating", "linearFeetCorbelCurbTaperedRating", "wallHeightRating",
            "crewSizeRating", "otherTurnsRating", "totalProjectRating"}
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(arguments):
    done = subprocess.run([DULO] + arguments, capture_output=True)
    if done.returncode != 0:
        sys.exit("dulo %s failed: %s" % (" ".join(arguments), done.stderr.decode()))
    return done.stdout


def same_value(cell, expected, where, key):
    """One cell against its JSON value, with the number format its kind of figure has."""
    if expected is None or expected == "":
        check(cell.value is None, "%s: %r is not empty" % (where, cell.value))
    elif isinstance(expected, bool):
        check(cell.data_type == "b" and cell.value is expected,
              "%s: %r is not the boolean %r" % (where, cell.value, expected))
    elif isinstance(expected, str):
        check(cell.data_type == "s" and cell.value == expected,
              "%s: %r (%s) is not the text %r" % (where, cell.value, cell.data_type, expected))
    else:
        # Exactly: a percentage is held as its fraction, worked out as the writer does.
        if key in PERCENT:
            expected = expected / 100
        ok = cell.data_type == "n" and isinstance(cell.value, (int, float)) and \
            cell.value == expected
        check(ok, "%s: %r is not the number %r" % (where, cell.value, expected))
        if key in INTEGERS or (key in ("quantity", "totalQuantity") and
                               where.startswith("Workbook Summary!")):
            wanted = "0"
        elif key in MONEY:
            wanted = "$#,##0.00"
        elif key in PERCENT:
            wanted = "0.0## %"
        else:
            wanted = "0.00"
        check(cell.number_format == wanted,
              "%s: format %r, not %r" % (where, cell.number_format, wanted))


def same_rows(sheet, expected_rows):
    rows = list(sheet.iter_rows())
    check(len(rows) == len(expected_rows),
          "%s: %d rows, not %d" % (sheet.title, len(rows), len(expected_rows)))
    for number, (cells, expected) in enumerate(zip(rows, expected_rows), start=1):
        keys, values = expected
        for column, value in enumerate(values):
            where = "%s!%s%d" % (sheet.title, openpyxl.utils.get_column_letter(column + 1), number)
            cell = cells[column] if column < len(cells) else None
            if cell is None:
                check(value is None, where + ": missing")
                continue
            same_value(cell, value, where, keys[column])
        for extra in cells[len(values):]:
            check(extra.value is None, "%s: a cell beyond the table" % extra.coordinate)


def heading(names, words=None):
    return (names, list(words or names))


def table(names, words, records):
    return [heading(names, words)] + \
        [(names, [record[name] for name in names]) for record in records]


def summary_rows(summary):
    """The workbook summary's rows, then a blank row and its totals, as on the page."""
    names = ("partName", "quantity", "price", "totalPrice", "pricePerSqFt", "weight")
    rows = table(names, ("Part", "Quantity", "Unit price", "Total price", "Price per sq ft",
                         "Weight (lbs)"), summary["rows"])
    rows.append(((), []))
    rows.append(((None, "totalQuantity", None, "totalCost", "totalCostPerSqFt", "totalWeight"),
                 ["Totals", summary["totalQuantity"], None, summary["totalCost"],
                  summary["totalCostPerSqFt"], summary["totalWeight"]]))
    rows.append(((None, "totalGrossSquareFeet"),
                 ["Gross square feet", summary["totalGrossSquareFeet"]]))
    rows.append(((None, "totalNetSquareFeet"), ["Net square feet", summary["totalNetSquareFeet"]]))
    return rows


def shared_strings(source):
    """The shared strings as Excel shows them, each _xHHHH_ run the character it codes (openpyxl
    only drops every "x005F_"), so that the texts are compared as a user sees them."""
    main = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
    return [re.sub("_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)),
                   Text.from_tree(item).content)
            for item in ElementTree.parse(source).getroot().iter(main + "si")]


openpyxl.reader.excel.read_string_table = shared_strings


def worksheet_rows(sheet):
    """The rows a worksheet's sheet has, from its JSON: section, item, figure, value."""
    keys = ("Section", "Item", "Figure", "Value")
    rows = [heading(keys)]

    def add(section, item, figure, value):
        rows.append(((None, None, None, figure), [section, item, figure, value]))

    add("worksheet", None, "name", sheet["name"])
    for key, value in sheet["wall"].items():
        if key != "parts":
            add("wall", None, key, value)
    for part in sheet["wall"]["parts"]:
        for key in ("count", "bundleSize", "bundles", "rounded", "weight", "roundedWeight"):
            add("parts", part["name"], key, part[key])
    for key, value in sheet["openings"].items():
        if key != "rows":
            add("openings", None, key, value)
    for number, opening in enumerate(sheet["openings"]["rows"], start=1):
        for key, value in opening.items():
            add("openings", "Row %d" % number, key, value)
    for key, value in sheet["concrete"].items():
        add("concrete", None, key, value)
    for key, value in sheet["rebar"].items():
        if key != "totalsBySize":
            add("rebar", None, key, value)
    for size in sheet["rebar"]["totalsBySize"]:
        add("rebar", size["name"], "size", size["size"])
        add("rebar", size["name"], "length", size["length"])
    for key, value in sheet["tilt"].items():
        add("tilt", None, key, value)
    for key, value in sheet["manHours"].items():
        add("manHours", None, key, value)
    return rows


def display_width(text):
    return sum(2 if re.match("[\u1100-\u115f\u2e80-\ua4cf\uac00-\ud7a3\uf900-\ufaff]", c) else 1
               for c in text)


def compare(project, options, folder, expected_names=None):
    arguments = ["export", project] + options
    document = json.loads(run(arguments + ["--format", "json"]))
    path = os.path.join(folder, "out.xlsx")
    run(arguments + ["--format", "xlsx", "-o", path])
    book = openpyxl.load_workbook(path)

    names = book.sheetnames
    check(names[:3] == ["Workbook Summary", "Job Summary", "Quote"], "sheet names %r" % names)
    check(len(names) == 3 + len(document["worksheets"]), "one sheet per worksheet: %r" % names)
    folded = [name.casefold() for name in names]
    check(len(set(folded)) == len(folded), "sheet names alike: %r" % names)
    for name in names:
        check(0 < len(name) <= 31 and not re.search(r"[\[\]:*?/\\]", name)
              and not name.startswith("'") and not name.endswith("'")
              and name.lower() != "history", "a sheet name Excel refuses: %r" % name)
    if expected_names is not None:
        check(names[3:] == expected_names, "sheet names %r, not %r" % (names[3:], expected_names))

    same_rows(book["Workbook Summary"], summary_rows(document["workbookSummary"]))
    same_rows(book["Job Summary"],
              table(("name", "quantity", "unit", "cost", "total", "tiedToWorkbook",
                     "calculatorType", "visible"),
                    ("Item", "Quantity", "Unit", "Unit price", "Total", "Tied to workbook",
                     "Calculator", "Visible"), document["jobSummary"]["items"]))
    quote = document["quote"]
    same_rows(book["Quote"], [heading(("Figure", "Value"))] +
              [((None, key), [key, value]) for key, value in quote.items()])
    for sheet, worksheet in zip(book.worksheets[3:], document["worksheets"]):
        same_rows(sheet, worksheet_rows(worksheet))

    check(book.properties.title == (document["project"]["name"] or None),
          "title %r, not the project's name" % book.properties.title)
    with zipfile.ZipFile(path) as package:
        application = re.search(r"<Application>(.*)</Application>",
                                package.read("docProps/app.xml").decode())
    check(application is not None and
          re.fullmatch(r"Dulo Estimator \d+\.\d+\.\d+", application.group(1)),
          "written by %r" % (application and application.group(1)))

    for sheet in book.worksheets:
        check(sheet.freeze_panes == "A2", "%s: heading row not frozen" % sheet.title)
        for column in sheet.iter_cols():
            letter = column[0].column_letter
            width = sheet.column_dimensions[letter].width
            for cell in column:
                check(cell.data_type != "f", "%s: a formula" % cell.coordinate)
                if isinstance(cell.value, str):
                    check(width >= display_width(cell.value),
                          "%s!%s: %r wider than its column (%s)" %
                          (sheet.title, cell.coordinate, cell.value, width))
    return book


def hostile_project(folder):
    """The basement under worksheet names Excel refuses, and a job summary line that looks like
    a formula."""
    with open(os.path.join(EXAMPLES, "maple-street-basement.dulo"), encoding="utf-8") as f:
        text = f.read()
    start = text.index("\t\t<Worksheet Name=")
    end = text.index("\t\t</Worksheet>\n") + len("\t\t</Worksheet>\n")
    block = text[start:end]
    body = block[block.index("\n") + 1:]
    names = ["North/Wall", "North?Wall", "A very long worksheet name that goes on and on",
             "&apos;Quoted&apos;", "", "history", "QUOTE", "[Garage]*:\\",
             "\u5317\u5074\u306e\u58c1", "\u00c4", "\u00e4", "\u03a3\u039f\u03a6\u038a\u0391\u03a3",
             "\u03c3\u03bf\u03c6\u03af\u03b1\u03c2", "\u0416\u0443\u043a", "\u0436\u0423\u041a"]
    sheets = "".join('\t\t<Worksheet Name="%s">\n%s' % (name, body) for name in names)
    line = ("\t\t<CustomItem>\n\t\t\t<Name>=HYPERLINK(\"http://example.com\",\"click\")</Name>\n"
            "\t\t\t<Quantity>1.000000</Quantity>\n\t\t\t<Unit>-1</Unit>\n"
            "\t\t\t<Cost>12.500000</Cost>\n\t\t\t<TiedToWorkbook>false</TiedToWorkbook>\n"
            "\t\t\t<CalculatorType></CalculatorType>\n\t\t\t<Visible>true</Visible>\n"
            "\t\t</CustomItem>\n")
    # Texts that Excel would read as coded characters if they were written as typed.
    line += "".join(line[:line.index("<Name>") + 6] + name + line[line.index("</Name>"):]
                    for name in LITERAL_RUNS)
    text = text[:start] + sheets + text[end:]
    text = text.replace("\t</CustomItems>", line + "\t</CustomItems>\n"
                        "\t<MarkupPercent>12.500000</MarkupPercent>\n"
                        "\t<SalesTaxPercent>7.250000</SalesTaxPercent>")
    path = os.path.join(folder, "hostile.dulo")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


# Job summary line names that hold what Excel reads as a coded character.
LITERAL_RUNS = ["_x0041_", "a_X00e9_b", "_x005F_x0041_", "__x0041__x0042_"]


def main():
    with tempfile.TemporaryDirectory() as folder:
        basement = os.path.join(EXAMPLES, "maple-street-basement.dulo")
        pavilion = os.path.join(EXAMPLES, "lakeview-pavilion.dulo")
        price_list = os.path.join(EXAMPLES, "prairie-icf-2025.dp")
        compare(basement, [], folder)
        compare(pavilion, [], folder)
        compare(pavilion, ["--price-list", price_list], folder)
        book = compare(hostile_project(folder), [], folder,
                       ["North_Wall", "North_Wall (2)", "A very long worksheet name that",
                        "Quoted", "Worksheet", "history (2)", "QUOTE (2)", "_Garage____",
                        "\u5317\u5074\u306e\u58c1", "\u00c4", "\u00e4 (2)",
                        "\u03a3\u039f\u03a6\u038a\u0391\u03a3",
                        "\u03c3\u03bf\u03c6\u03af\u03b1\u03c2 (2)", "\u0416\u0443\u043a",
                        "\u0436\u0423\u041a (2)"])
        line = [row for row in book["Job Summary"].iter_rows() if row[0].value and
                row[0].value.startswith("=")]
        check(len(line) == 1 and line[0][0].data_type == "s" and
              line[0][0].value == '=HYPERLINK("http://example.com","click")' and
              line[0][2].value == "-1", "the formula-like line is not text: %r" % line)
        names = [row[0].value for row in book["Job Summary"].iter_rows()]
        check(all(name in names for name in LITERAL_RUNS),
              "the lines %r are not all there: %r" % (LITERAL_RUNS, names))
        quote = {row[0].value: row[1] for row in book["Quote"].iter_rows(min_row=2)}
        for key, fraction in (("markupPercent", 0.125), ("salesTaxPercent", 0.0725)):
            check(quote[key].value == fraction and quote[key].is_date is False and
                  "%" in quote[key].number_format,
                  "%s: %r in %r, not a percentage" % (key, quote[key].value,
                                                       quote[key].number_format))
    if failures:
        print("\n".join(failures[:50]))
        print("%d passed, %d failed" % (0, len(failures)))
        sys.exit(1)
    print("1 passed, 0 failed")


main()
