#include "ui/dialogs/DULOFootprintImportWindowController.h"

#include "platform/WindowFit.h"
#include "takeoff/dxf/DULODXFUnits.h"
#include "ui/pages/NumericField.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

namespace {

// The units the footprint reads, as the list offers them.
const std::int32_t kUnits[] = {DULODXFUnits::Inches, DULODXFUnits::Feet, DULODXFUnits::Millimetres,
                               DULODXFUnits::Centimetres, DULODXFUnits::Metres};

QString unitsName(std::int32_t units)
{
    switch (units) {
    case DULODXFUnits::Inches:
        return DULOFootprintImportWindowController::tr("Inches");
    case DULODXFUnits::Feet:
        return DULOFootprintImportWindowController::tr("Feet");
    case DULODXFUnits::Millimetres:
        return DULOFootprintImportWindowController::tr("Millimetres");
    case DULODXFUnits::Centimetres:
        return DULOFootprintImportWindowController::tr("Centimetres");
    case DULODXFUnits::Metres:
        return DULOFootprintImportWindowController::tr("Metres");
    default:
        return {};
    }
}

} // namespace

DULOFootprintImportWindowController::DULOFootprintImportWindowController(
    const DULODXFDrawing &drawing, QWidget *parent)
    : QDialog(parent), m_drawing(drawing)
{
    setWindowTitle(tr("Import Footprint"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(this);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    intro->setText(tr("Tick the layers the walls of \u201c%1\u201d are drawn on. Trace the "
                      "outside face of the walls: the figures measure along it.")
                       .arg(QString::fromStdString(drawing.fileName)));
    layout->addWidget(intro);

    m_layers = new QListWidget(this);
    m_layers->setObjectName(QStringLiteral("layerList"));
    for (const DULODXFLayer &layer : drawing.layers) {
        auto *item = new QListWidgetItem(layerText(layer), m_layers);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Layers drawn with lines are offered; the user leaves out the dimensions and notes.
        item->setCheckState(layer.shapeCount > 0 ? Qt::Checked : Qt::Unchecked);
        if (layer.shapeCount == 0)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    layout->addWidget(m_layers, 1);
    // Wide enough for the layers' names and counts, as far as a small screen allows.
    int widest = 0;
    for (int i = 0; i < m_layers->count(); ++i)
        widest =
            std::max(widest, m_layers->fontMetrics().horizontalAdvance(m_layers->item(i)->text()));
    m_layers->setMinimumWidth(std::min(widest + 48, 36 * m_layers->fontMetrics().height()));

    auto *form = new QFormLayout;
    m_units = new QComboBox(this);
    m_units->setObjectName(QStringLiteral("drawingUnits"));
    const bool known = DULODXFUnits::getInchesPerUnit(drawing.units).has_value();
    if (!known)
        m_units->addItem(tr("Choose the units\u2026"), DULODXFUnits::None);
    for (const std::int32_t units : kUnits) {
        m_units->addItem(units == drawing.units ? tr("%1 (as the file says)").arg(unitsName(units))
                                                : unitsName(units),
                         units);
        if (units == drawing.units)
            m_units->setCurrentIndex(m_units->count() - 1);
    }
    auto *unitsLabel = new QLabel(tr("Drawing &units:"), this);
    unitsLabel->setBuddy(m_units);
    form->addRow(unitsLabel, m_units);
    layout->addLayout(form);
    if (!known) {
        auto *ask =
            new QLabel(tr("The file does not say what units it is drawn in (%1).")
                           .arg(QString::fromStdString(DULODXFUnits::getName(drawing.units))),
                       this);
        ask->setObjectName(QStringLiteral("unitsMissing"));
        ask->setTextFormat(Qt::PlainText);
        ask->setWordWrap(true);
        layout->addWidget(ask);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_import = buttons->addButton(tr("Import"), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("importButton"));
    m_import->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_layers, &QListWidget::itemChanged, this,
            &DULOFootprintImportWindowController::enableImport);
    connect(m_units, &QComboBox::currentIndexChanged, this,
            &DULOFootprintImportWindowController::enableImport);
    enableImport();
    dulo::fitDialog(this);
}

DULOFootprintImportWindowController::~DULOFootprintImportWindowController() = default;

QString DULOFootprintImportWindowController::layerText(const DULODXFLayer &layer)
{
    const auto count = [](std::int64_t n) {
        return NumericField::formatCount(
            static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX)));
    };
    const QString name = QString::fromStdString(layer.name);
    QString text = layer.shapeCount == 0
                       ? tr("%1: no lines or arcs").arg(name)
                       : tr("%1: %2 lines and arcs").arg(name, count(layer.shapeCount));
    QStringList others;
    std::int64_t otherCount = 0;
    for (const auto &[type, number] : layer.otherEntities) {
        others.append(QStringLiteral("%1 %2").arg(count(number), QString::fromStdString(type)));
        otherCount += number;
    }
    if (otherCount > 0)
        text += tr("; %1 other entities (%2)")
                    .arg(count(otherCount), others.join(QStringLiteral(", ")));
    return text;
}

std::vector<std::string> DULOFootprintImportWindowController::chosenLayers() const
{
    std::vector<std::string> chosen;
    for (int i = 0; i < m_layers->count(); ++i) {
        if (m_layers->item(i)->checkState() == Qt::Checked)
            chosen.push_back(m_drawing.layers[static_cast<std::size_t>(i)].name);
    }
    return chosen;
}

std::int32_t DULOFootprintImportWindowController::units() const
{
    return m_units->currentData().toInt();
}

void DULOFootprintImportWindowController::enableImport()
{
    m_import->setEnabled(!chosenLayers().empty() && units() != DULODXFUnits::None);
}
