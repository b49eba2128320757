#pragma once

#include <QCoreApplication>

#include <cstdint>

class ProjectDocument;
class QWidget;

namespace dulo {
class FilePanels;
class TextAlerts;
} // namespace dulo

// File > Import Footprint from DXF...: a drawing's walls as the footprint of one worksheet.
// The file is chosen, read, its wall layers picked (and its units given when it does not say
// them); the walls then take the place of that worksheet's walls in the footprint, as one step,
// the other worksheets' walls kept. A file that cannot be used is named with why, and nothing
// changes.
class FootprintImport
{
    Q_DECLARE_TR_FUNCTIONS(FootprintImport)

public:
    // Whether the footprint changed. `page` is the tab an undo of the import brings back.
    static bool importFromDxf(QWidget *window, ProjectDocument &project, dulo::FilePanels &panels,
                              dulo::TextAlerts &alerts, std::int32_t worksheet, int page);
};
