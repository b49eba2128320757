#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DULOConcrete;
class DULOCustomItem;
class DULOManHours;
class DULOOpening;
class DULOOpenings;
class DULOPriceItem;
class DULOPricing;
class DULORebar;
class DULOTilt;
class DULOWall;
class DULOWorkbook;
class DULOWorksheet;

// The file form of every record: getXMLString gives a record's block of the project file,
// already indented and ending in a line feed; setValue stores one field read from a file, by
// property index. Both follow the record's field table (DULORecordFields.h); the records
// themselves know nothing of files.

// The whole project file, from the XML declaration to "</Workbook>" (no line feed after it).
// Besides the fields every project file has, it keeps the project notes and the job summary's
// lines (after SummarizeManHours), the wall's waste percentage (in WallData) and, after the
// job summary's lines, the quote's markup and tax when one of them is off its default, then the
// job site and proposal texts that are set and, last, the footprint when walls are drawn;
// readers of older files skip them all.
std::string getXMLString(const DULOWorkbook &workbook);
// The same when the file is at most `limit` bytes; otherwise none, and no more than about
// `limit` bytes are held on the way. `size`, when given, receives the size of the whole file
// either way: past the limit the text is counted as it is made and let go, which takes as long
// as making it. Without `size` the writer stops at the limit.
std::optional<std::string> getXMLStringWithin(const DULOWorkbook &workbook, std::size_t limit,
                                              std::size_t *size = nullptr);
// The Worksheet block with its six record blocks.
std::string getXMLString(const DULOWorksheet &worksheet);
std::string getXMLString(const DULOConcrete &concrete);
// The OpeningData block with the blocks of its rows.
std::string getXMLString(const DULOOpenings &openings);
std::string getXMLString(const DULOOpening &opening);
std::string getXMLString(const DULORebar &rebar);
std::string getXMLString(const DULOTilt &tilt);
std::string getXMLString(const DULOWall &wall);
std::string getXMLString(const DULOManHours &manHours);
// One PriceItem block as the project file indents it (three and four tabs).
std::string getXMLString(const DULOPriceItem &item);
// One CustomItem block (two and three tabs), as both the template file and the project file
// write it.
std::string getXMLString(const DULOCustomItem &item);

// The PricingData block of the project file.
std::string getPartialXMLString(const DULOPricing &pricing);
// A price list file ("dp"), from the declaration to "</Pricing>".
std::string getFullXMLString(const DULOPricing &pricing);
// A custom item template file ("dci") of the workbook's custom items, from the declaration to
// "</CustomItems>".
std::string getCustomItemTemplateXMLString(const DULOWorkbook &workbook);

// One field from the text of a file, by the rules of its kind. Each record takes only the
// indexes of its table (DULORecordFields.h) and ignores every other one: concrete 11 to 23, 92
// and 93; opening 24 to 28; rebar 29 to 42; tilt 43 and 44; wall 45 to 69 and 91; man hours 70
// to 80; price item 81 to 83; custom item 84 to 90; the workbook 0 to 10 and 94 to 97.
void setValue(DULOWorkbook &workbook, std::string_view text, std::int32_t index);
void setValue(DULOConcrete &concrete, std::string_view text, std::int32_t index);
void setValue(DULOOpening &opening, std::string_view text, std::int32_t index);
void setValue(DULORebar &rebar, std::string_view text, std::int32_t index);
void setValue(DULOTilt &tilt, std::string_view text, std::int32_t index);
void setValue(DULOWall &wall, std::string_view text, std::int32_t index);
void setValue(DULOManHours &manHours, std::string_view text, std::int32_t index);
void setValue(DULOPriceItem &item, std::string_view text, std::int32_t index);
void setValue(DULOCustomItem &item, std::string_view text, std::int32_t index);
