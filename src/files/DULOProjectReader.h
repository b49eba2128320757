#pragma once

#include "files/DULOFootprintReader.h"
#include "files/DULOReadResult.h"
#include "files/DULOXMLParser.h"
#include "model/DULOConcrete.h"
#include "model/DULOCustomItem.h"
#include "model/DULOManHours.h"
#include "model/DULOOpening.h"
#include "model/DULOOpenings.h"
#include "model/DULOPriceItem.h"
#include "model/DULORebar.h"
#include "model/DULOTilt.h"
#include "model/DULOWall.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace dulo {
class Alerts;
}

// Reads a project file into a new workbook, keeping the whole state of one parse: the workbook,
// the worksheet and the openings list under construction, one slot per record kind, the field
// being read. Fields reach the record whose block holds them, by the record's field table; unknown
// elements are skipped with their text, and a worksheet whose name was read before is refused by
// the workbook, which raises the duplicate-name alert through `alerts` (kept by the workbook; may
// be null).
//
// Three limits keep a hostile file from holding the user up: the duplicate-name alert is shown
// once per file (later duplicates are dropped all the same; the alert names no worksheet, so
// showing it again would say nothing new), a file with more than kMaximumWorkbooks Workbook
// elements is refused (each one starts the project afresh with a whole default price list; ours
// have one), and so is a project of more than kMaximumWorksheets worksheets. A worksheet holds
// its six records whole even when the file gives nothing but its name (some 500 bytes, against
// 25 for `<Worksheet Name="a1"/>`), so a 64 MiB file of such worksheets would need well over a
// gigabyte before any command had begun. Half a million worksheets, hundreds of times the
// largest job, take under 300 MB, and a file of more is refused in well under a second.
//
// The footprint, the Footprint element directly inside the Workbook, is read by a
// DULOFootprintReader: nothing inside it reaches the records, whatever its names. A malformed
// footprint, one out of its place and a second one are left out with an alert that names the file
// and the reason, and the rest of the project opens. Its walls belong to worksheets by their
// place among the file's Worksheet elements: the walls of a worksheet the workbook refused (a
// name read before) are unassigned and those of the worksheets after it follow them down one
// place, as when a worksheet is removed; walls of a place past the file's last worksheet are
// unassigned, with an alert, rather than left to whichever worksheet is added there next.
class DULOProjectReader : private DULOXMLHandler
{
public:
    static constexpr int kMaximumWorkbooks = 16;
    static constexpr std::size_t kMaximumWorksheets = 500'000;

    explicit DULOProjectReader(dulo::Alerts *alerts = nullptr);

    // Parses the bytes of a project file. The object can read one file after another; nothing
    // of a failed parse carries over. `fileName` names the file in the footprint's alerts
    // ("maple.dulo: ..."); without it they name none, for alerts that name the file themselves.
    DULOProjectReadResult read(std::string_view bytes, std::string_view fileName = {});

private:
    void startElement(DULOElement element, const char **attributes) override;
    void endElement(DULOElement element, std::string_view text) override;

    // The field whose text is being read: its record and its place in the record's table.
    struct Field
    {
        DULORecordKind record = DULORecordKind::Workbook;
        int position = -1;
    };

    void reset();
    std::optional<DULORecordKind> openRecord() const;
    Field findField(DULOElement element) const;
    void store(std::string_view text);
    void addWorksheet(std::shared_ptr<DULOWorksheet> worksheet);
    bool hasWorksheetNamed(std::string_view name, std::size_t hash) const;
    void rememberLastWorksheet(std::size_t hash);
    void beginFootprint();
    void endFootprint();
    void placeFootprintWalls(std::string_view fileName);
    void showFootprintAlert(std::string_view fileName, const char *message,
                            const std::string &reason) const;

    dulo::Alerts *m_alerts = nullptr;

    std::shared_ptr<DULOWorkbook> m_workbook;
    std::shared_ptr<DULOWorksheet> m_worksheet;
    std::optional<DULOOpenings> m_openings;
    std::optional<DULOConcrete> m_concrete;
    std::optional<DULORebar> m_rebar;
    std::optional<DULOTilt> m_tilt;
    std::optional<DULOWall> m_wall;
    std::optional<DULOManHours> m_manHours;
    std::shared_ptr<DULOOpening> m_opening;
    std::shared_ptr<DULOPriceItem> m_priceItem;
    std::optional<DULOWorkbook::CustomItemList> m_customItems;
    std::shared_ptr<DULOCustomItem> m_customItem;
    Field m_field;
    int m_workbookCount = 0;
    bool m_duplicateShown = false;

    // Elements open, and how deep the Workbook under construction stands.
    std::size_t m_depth = 0;
    std::size_t m_workbookDepth = 0;
    DULOFootprintReader m_footprint;
    bool m_sawFootprint = false;
    // Why the footprint was left out, when it was.
    std::string m_footprintFault;
    // Where each of the file's worksheets went in the workbook, in file order: its place, or
    // DULOFootprintPoint::kUnassigned when the workbook refused it.
    std::vector<std::int32_t> m_worksheetPlaces;

    // The worksheets added so far by the hash of their names, so that a file of many worksheets
    // is not checked name by name for every one of them: an open table of slots, each the upper
    // half of the hash beside the worksheet's place in the list plus one (0 is a free slot).
    // Eight bytes a slot and no allocation per name, so that it costs little beside the
    // worksheets themselves.
    std::vector<std::uint64_t> m_nameSlots;
    std::size_t m_namesHeld = 0;
};

// Reads a project file with a reader of its own.
DULOProjectReadResult readProjectFile(std::string_view bytes, dulo::Alerts *alerts = nullptr,
                                      std::string_view fileName = {});
