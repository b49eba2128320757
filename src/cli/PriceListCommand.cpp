#include "cli/PriceListCommand.h"

#include "cli/ProjectInput.h"
#include "cli/StderrAlerts.h"
#include "export/JsonWriter.h"
#include "export/TextTable.h"
#include "model/DULONumberFormat.h"
#include "model/DULOPricing.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace dulo::cli {

namespace {

using pricesheet::PreviewRow;
using pricesheet::RowStatus;

// A text of the sheet on the terminal: control characters as "?", so that a cell cannot move
// the cursor or end a line of the table.
std::string plain(const std::string &text)
{
    std::string out = text;
    for (char &c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = '?';
    }
    return out;
}

std::string statusText(const PreviewRow &row)
{
    switch (row.status) {
    case RowStatus::Matched:
        return "matched";
    case RowStatus::Duplicate:
        return row.taken ? "duplicate, taken" : "duplicate, left out";
    case RowStatus::Unmatched:
        break;
    }
    return "unmatched";
}

std::string partText(const PreviewRow &row)
{
    std::string name = DULOWallData::getPartNameWithBlockType(row.part.type).value_or("");
    if (row.part.type < DULOBlockType::Extender)
        name = dulo::formatCount(row.part.size) + "\" " + name;
    return name;
}

std::string tableText(const PriceSheetInput::Preview &preview)
{
    using exports::TextTable;
    TextTable table({{"Row", TextTable::Align::Right},
                     {"Name"},
                     {"Size"},
                     {"Price"},
                     {"Status"},
                     {"Part"},
                     {"Old", TextTable::Align::Right},
                     {"New", TextTable::Align::Right},
                     {"Why"}});
    for (const PreviewRow &row : preview.preview.rows) {
        const bool unmatched = row.status == RowStatus::Unmatched;
        table.addRow({dulo::formatCount(row.sheetRow), plain(row.nameText), plain(row.sizeText),
                      plain(row.priceText), statusText(row),
                      unmatched ? std::string() : partText(row),
                      unmatched      ? std::string()
                      : row.oldPrice ? dulo::formatMoney(*row.oldPrice)
                                     : std::string("(none)"),
                      unmatched ? std::string() : dulo::formatMoney(row.newPrice),
                      std::string(pricesheet::getProblemText(row.problem))});
    }
    const pricesheet::PricePreview &rows = preview.preview;
    std::string text = table.getText();
    const auto counted = [](std::int64_t count, const char *one, const char *more) {
        return dulo::formatCount(count) + ' ' + (count == 1 ? one : more);
    };
    text += "\nSheet " + plain(preview.sheetName) + ": " +
            counted(static_cast<std::int64_t>(rows.rows.size()), "row", "rows") + ", " +
            counted(rows.matchedCount(), "part", "parts") + " priced (" +
            dulo::formatCount(rows.changedCount()) + " changed), " +
            dulo::formatCount(rows.unmatchedCount()) + " unmatched, " +
            counted(rows.duplicateCount(), "duplicate", "duplicates") + "\n";
    return text;
}

std::string jsonText(const std::string &file, const PriceSheetInput::Preview &preview)
{
    exports::JsonWriter json;
    json.beginObject();
    json.member("file", file);
    json.member("sheet", preview.sheetName);
    json.key("columns");
    json.beginObject();
    json.key("headerRow");
    if (preview.columns.headerRow >= 0)
        json.value(preview.columns.headerRow + 1);
    else
        json.null();
    for (const auto &[key, column] : {std::pair{"name", preview.columns.nameColumn},
                                      std::pair{"size", preview.columns.sizeColumn},
                                      std::pair{"price", preview.columns.priceColumn}}) {
        json.key(key);
        if (column >= 0)
            json.value(pricesheet::getColumnName(column));
        else
            json.null();
    }
    json.endObject();
    const pricesheet::PricePreview &rows = preview.preview;
    json.member("matched", rows.matchedCount());
    json.member("changed", rows.changedCount());
    json.member("unmatched", rows.unmatchedCount());
    json.member("duplicates", rows.duplicateCount());
    json.key("rows");
    json.beginArray();
    for (const PreviewRow &row : rows.rows) {
        json.beginObject();
        json.member("row", row.sheetRow);
        json.member("status", row.status == RowStatus::Matched     ? "matched"
                              : row.status == RowStatus::Duplicate ? "duplicate"
                                                                   : "unmatched");
        json.member("name", row.nameText);
        json.member("size", row.sizeText);
        json.member("price", row.priceText);
        if (row.status == RowStatus::Unmatched) {
            json.member("reason", std::string(pricesheet::getProblemText(row.problem)));
        } else {
            json.member("partType",
                        DULOWallData::getBasicPartStringWithBlockType(row.part.type).value_or(""));
            json.member("partName",
                        DULOWallData::getPartNameWithBlockType(row.part.type).value_or(""));
            json.member("blockSize", row.part.size);
            json.key("oldPrice");
            if (row.oldPrice)
                json.value(*row.oldPrice);
            else
                json.null();
            json.member("newPrice", row.newPrice);
            if (row.status == RowStatus::Duplicate)
                json.member("taken", row.taken);
            json.member("changesPrice", row.changesPrice());
        }
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.takeText();
}

} // namespace

void PriceListCommand::addSheetOptions(CLI::App *command, PriceSheetArguments &arguments)
{
    // An empty value (a script's variable left unset) would read as the option not given: the
    // columns found by their headings, the first sheet, and a price list other than the one
    // meant, without a word.
    const auto namesSomething = [](const char *what) {
        return CLI::Validator(
            [what](std::string &value) {
                return value.empty() ? std::string("an empty value names no ") + what
                                     : std::string();
            },
            "", "");
    };
    command
        ->add_option("--price-columns", arguments.columns,
                     "The columns of a price sheet whose headings are not found: "
                     "name=A,size=B,price=C (size may be left out; header=N names the row of "
                     "headings)")
        ->check(namesSomething("columns"));
    command
        ->add_option("--price-sheet", arguments.sheet,
                     "The sheet of the price sheet to read (the first one not hidden whose "
                     "headings are found without it)")
        ->check(namesSomething("sheet"));
    command
        ->add_option("--price-decimal", arguments.decimalSign,
                     "The decimal sign of prices written as text in a price sheet or CSV: . "
                     "($1,234.50) or , (1.234,50 €)")
        ->check(CLI::IsMember({".", ","}))
        ->capture_default_str();
}

std::optional<PriceSheetOptions> PriceListCommand::getOptions(const PriceSheetArguments &arguments,
                                                              std::string &error)
{
    PriceSheetOptions options;
    options.sheet = arguments.sheet;
    options.decimalSign = arguments.decimalSign == "," ? ',' : '.';
    if (!arguments.columns.empty()) {
        std::string why;
        options.columns = pricesheet::parseColumnChoice(arguments.columns, why);
        if (!options.columns) {
            error = "--price-columns " + arguments.columns + ": " + why;
            return std::nullopt;
        }
    }
    return options;
}

int PriceListCommand::run(const std::string &file, const std::string &format,
                          const std::string &against, const PriceSheetOptions &options)
{
    DULOPricing current;
    // Kept until the end: the workbook keeps its alerts.
    StderrAlerts alerts(std::cerr);
    if (!against.empty()) {
        const std::string extension =
            against.size() >= 3 ? against.substr(against.size() - 3) : std::string();
        ProjectInput::Result<std::string> bytes = ProjectInput::readBytes(against);
        if (!bytes.succeeded()) {
            std::cerr << "dulo: " << bytes.error << '\n';
            return 1;
        }
        // Standard input has no name to say which of the two it is: a price list file has its
        // PriceItems without a Workbook round them.
        const bool priceList =
            extension == ".dp" || extension == ".DP" ||
            (against == "-" && bytes.value.find("<Workbook") == std::string::npos &&
             bytes.value.find("<PriceItems") != std::string::npos);
        if (priceList) {
            auto read = ProjectInput::readPriceListBytes(against, bytes.value, current);
            if (!read.succeeded()) {
                std::cerr << "dulo: " << read.error << '\n';
                return 1;
            }
        } else {
            alerts.setFileName(ProjectInput::getDisplayName(against));
            auto read = ProjectInput::readProjectBytes(against, bytes.value, &alerts);
            if (!read.succeeded()) {
                std::cerr << "dulo: " << read.error << '\n';
                return 1;
            }
            current = read.value->pricingData;
        }
    }
    ProjectInput::Result<std::string> bytes = ProjectInput::readBytes(file);
    if (!bytes.succeeded()) {
        std::cerr << "dulo: " << bytes.error << '\n';
        return 1;
    }
    const PriceSheetInput::Preview preview =
        PriceSheetInput::previewSheet(file, bytes.value, current, options);
    if (!preview.error.empty()) {
        std::cerr << "dulo: " << preview.error << '\n';
        return 1;
    }
    const std::string text = format == "json" ? jsonText(file, preview) : tableText(preview);
    std::cout << text;
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "dulo: standard output: cannot write\n";
        return 1;
    }
    return preview.preview.unmatchedCount() > 0 ? kSomeUnmatched : 0;
}

} // namespace dulo::cli
