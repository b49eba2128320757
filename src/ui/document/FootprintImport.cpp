#include "ui/document/FootprintImport.h"

#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/TextAlerts.h"
#include "ui/document/ProjectCommands.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/FootprintEdits.h"

#ifdef DULO_DXF_READER
#include "takeoff/dxf/DULODXFFootprintBuilder.h"
#include "takeoff/dxf/DULODXFReader.h"
#include "ui/dialogs/DULOFootprintImportWindowController.h"
#endif

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

#ifdef DULO_DXF_READER
// "“plan.dxf” could not be imported.", the reader's reason, which names the file, below.
void cannotImport(dulo::TextAlerts &alerts, const QString &name, const std::string &why)
{
    auto request = ProjectCommands::alertRequest(
        FootprintImport::tr("\u201c%1\u201d could not be imported.").arg(name), {"OK"},
        dulo::AlertStyle::Warning);
    request.informativeText = why;
    alerts.runAlert(request);
}

// The footprint with the walls of `worksheet` taken out (the pieces of the others' walls
// kept) and the drawing's walls put in.
DULOFootprint withWallsOf(const DULOFootprint &footprint, std::int32_t worksheet,
                          const DULOFootprint &imported)
{
    FootprintEdits::Segments replaced;
    for (std::size_t p = 0; p < footprint.paths.size(); ++p) {
        const DULOFootprintPath &path = footprint.paths[p];
        const std::int64_t count = path.segmentCount();
        for (std::int64_t s = 0; s < count; ++s) {
            if (path.points[static_cast<std::size_t>(s)].worksheet == worksheet)
                replaced.insert({static_cast<std::int32_t>(p), static_cast<std::int32_t>(s)});
        }
    }
    DULOFootprint result = FootprintEdits::withoutSegments(footprint, replaced);
    // A lone point of the worksheet's that starts no segment goes too.
    std::erase_if(result.paths,
                  [](const DULOFootprintPath &path) { return path.points.size() < 2; });
    for (const DULOFootprintPath &path : imported.paths)
        result.paths.push_back(path);
    return result;
}
#endif

} // namespace

bool FootprintImport::importFromDxf(QWidget *window, ProjectDocument &project,
                                    dulo::FilePanels &panels, dulo::TextAlerts &alerts,
                                    std::int32_t worksheet, int page)
{
#ifdef DULO_DXF_READER
    const QString path =
        panels.openFile(window, dulo::FileType{QStringLiteral("dxf"), tr("DXF drawing")});
    if (path.isEmpty())
        return false;
    const QString name = QFileInfo(path).fileName();
    const DULODXFReadResult read =
        DULODXFReader::readFile(QFile::encodeName(path).toStdString(), name.toStdString());
    if (!read.succeeded()) {
        cannotImport(alerts, name, read.error);
        return false;
    }
    DULOFootprintImportWindowController dialog(*read.drawing, window);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    DULODXFFootprintRequest request;
    request.layers = dialog.chosenLayers();
    request.units = dialog.units();
    request.worksheet = worksheet;
    const DULODXFFootprintResult built =
        DULODXFFootprintBuilder::getFootprint(*read.drawing, request);
    if (!built.succeeded()) {
        cannotImport(alerts, name, built.error);
        return false;
    }
    const DULOFootprint before = project.workbook().footprint;
    project.setFootprint(withWallsOf(before, worksheet, built.footprint), tr("Import Footprint"),
                         page);
    // What the import left out or changed (an outline taken as another's inside face) is said;
    // the built footprint's notes hold the drawing's own too.
    if (!built.notes.empty()) {
        QStringList lines;
        for (const std::string &note : built.notes)
            lines.append(QString::fromStdString(note));
        auto request = ProjectCommands::alertRequest(
            tr("The walls of \u201c%1\u201d are in the footprint.").arg(name), {"OK"},
            dulo::AlertStyle::Informational);
        request.informativeText = lines.join(u'\n').toStdString();
        alerts.runAlert(request);
    }
    return !(project.workbook().footprint == before);
#else
    // Built without the DXF reader: the menu has no entry for this.
    (void)window;
    (void)project;
    (void)panels;
    (void)alerts;
    (void)worksheet;
    (void)page;
    return false;
#endif
}
