#pragma once

#include "takeoff/dxf/DULODXFDrawing.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;

// Asks which layers of a DXF drawing are its walls, each listed with what is drawn on it, and
// what units the drawing is in when the file does not say. A layer drawn with walls is offered
// ticked; the import goes on only once at least one layer is ticked and the units are known.
class DULOFootprintImportWindowController : public QDialog
{
    Q_OBJECT

public:
    DULOFootprintImportWindowController(const DULODXFDrawing &drawing, QWidget *parent = nullptr);
    ~DULOFootprintImportWindowController() override;

    // The names of the layers ticked, in the drawing's order.
    std::vector<std::string> chosenLayers() const;
    // The units chosen (DULODXFUnits), the file's own when it says them.
    std::int32_t units() const;

    // What the list says of a layer: "WALLS: 12 lines and arcs; 3 other entities (2 TEXT, 1
    // HATCH)".
    static QString layerText(const DULODXFLayer &layer);

private:
    void enableImport();

    const DULODXFDrawing &m_drawing;
    QListWidget *m_layers = nullptr;
    QComboBox *m_units = nullptr;
    QPushButton *m_import = nullptr;
};
