/*
 * Keeps the entry fields, the concrete record and the labels of volumes and weights in step. The
 * constructor binds each field once with a shared callback, so an edit redraws only the derived
 * labels, while loadValues rewrites the fields as well. Setting a worksheet switches the wall
 * along with the concrete, because pullWallData reads the one and writes the other. That pull
 * gathers its figures into a WallFigures, compares them with what the concrete holds, and makes a
 * step only when they differ.
 */
#include "ui/pages/DULOConcreteEntryViewController.h"

#include "ui_DULOConcreteEntryViewController.h"

#include "model/DULOAlerts.h"
#include "model/DULOMeasurement.h"
#include "model/DULOWorksheet.h"
#include "ui/edits/ChangeFigures.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QUndoCommand>

#include <cstdint>
#include <utility>

namespace {

// The radio buttons of the measurement carry these ids.
constexpr int kImperialTag = 1;
constexpr int kMetricTag = 2;

QString pounds(double weight)
{
    return NumericField::formatDecimal(weight) + QStringLiteral(" lbs");
}

// What the concrete of a worksheet takes from its wall: the height with the added courses,
// the length, the core thickness (the block size) and the openings through it.
struct WallFigures
{
    double wallHeight = 0.0;
    double wallLength = 0.0;
    std::int32_t wallThickness = 0;
    double sqFtOpenings = 0.0;

    // Reads the figures as the concrete holds them now; pullWallData needs this both for its
    // comparison and as the old side of its step.
    static WallFigures of(const DULOConcrete &concrete)
    {
        return {concrete.wallHeight, concrete.wallLength, concrete.wallThickness,
                concrete.sqFtOpenings};
    }
    static WallFigures of(const DULOWall &wall)
    {
        // The values are matched to the members by position, so this list has to follow the order
        // of the declarations: height, length, thickness, openings.
        return {wall.getTotalWallHeight(), wall.wallLength, wall.blockSize, wall.sqftOpenings};
    }
    // Writes these four figures and nothing else, so the footing, slab, piles and measurement of
    // the concrete are left as entered.
    void applyTo(DULOConcrete &concrete) const
    {
        concrete.wallHeight = wallHeight;
        concrete.wallLength = wallLength;
        concrete.wallThickness = wallThickness;
        concrete.sqFtOpenings = sqFtOpenings;
    }
    // The doubles are compared exactly, so even a tiny difference counts as a change and earns a
    // step.
    bool operator==(const WallFigures &) const = default;
};

} // namespace

DULOConcreteEntryViewController::DULOConcreteEntryViewController(QWidget *parent)
    : RecordPage(&DULOWorksheet::concreteData, parent),
      m_ui(std::make_unique<Ui::DULOConcreteEntryViewController>())
{
    m_ui->setupUi(this);

    // The ids have to be in place before the first load: showMeasurement looks a button up by its
    // id, and the group returns null for an id that no button carries.
    m_ui->measurementSelection->setId(m_ui->imperialMeasurement, kImperialTag);
    m_ui->measurementSelection->setId(m_ui->metricMeasurement, kMetricTag);
    // idClicked reports only the person's choice, not loadValues checking a button.
    connect(m_ui->measurementSelection, &QButtonGroup::idClicked, this,
            &DULOConcreteEntryViewController::changeMeasurement);
    connect(m_ui->pullWallData, &QPushButton::clicked, this,
            &DULOConcreteEntryViewController::pullWallData);

    bindFields();
    PageLayout::alignColumns({m_ui->footingGrid, m_ui->wallGrid, m_ui->slabGrid, m_ui->pileGrid},
                             3);
}

// Defined here because the header only forward-declares the Ui class, and the unique_ptr needs the
// complete type to delete it.
DULOConcreteEntryViewController::~DULOConcreteEntryViewController() = default;

void DULOConcreteEntryViewController::bindFields()
{
    // Handed to every binding below. It redraws the derived texts and leaves the entry fields
    // alone, so it does not disturb the text being typed.
    const auto figures = [this] { loadCalculatedValues(); };
    using C = DULOConcrete;

    bindCount(m_ui->footingWidth, &C::footingWidth, tr("Footing Width"), nullptr, figures);
    bindCount(m_ui->footingDepth, &C::footingDepth, tr("Footing Depth"), nullptr, figures);
    bindNumber(m_ui->footingLength, &C::footingLength, Unit::Feet, tr("Footing Length"), figures);

    bindCount(m_ui->wallThickness, &C::wallThickness, tr("Wall Thickness"), nullptr, figures);
    bindNumber(m_ui->wallHeight, &C::wallHeight, Unit::Feet, tr("Wall Height"), figures);
    bindNumber(m_ui->wallLength, &C::wallLength, Unit::Feet, tr("Wall Length"), figures);
    // The openings have no field of their own to type in: on this page they come in through
    // pullWallData and are shown as text by loadCalculatedValues.
    bindCheck(m_ui->removeOpenings, &C::removeSqFtOpenings, tr("Remove Openings"), figures);

    bindNumber(m_ui->slabWidth, &C::slabWidth, Unit::Feet, tr("Slab Width"), figures);
    bindCount(m_ui->slabDepth, &C::slabDepth, tr("Slab Depth"), nullptr, figures);
    bindNumber(m_ui->slabLength, &C::slabLength, Unit::Feet, tr("Slab Length"), figures);

    bindCount(m_ui->pileDiameter, &C::pileDiameter, tr("Pile Diameter"), nullptr, figures);
    bindNumber(m_ui->pileDepth, &C::pileDepth, Unit::Feet, tr("Pile Depth"), figures);
    bindCount(m_ui->pileCount, &C::pileCount, tr("Number of Piles"), nullptr, figures);
}

void DULOConcreteEntryViewController::setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet)
{
    RecordPage::setWorksheet(workbook, worksheet);
    // Both records have to move together; otherwise a pull would fill this worksheet's concrete
    // from the previous worksheet's wall. With no worksheet the wall is null and wall() makes one
    // when needed.
    setWallData(worksheet ? &worksheet->wallData : nullptr);
}

// The page does not own a wall passed in here, so that wall must outlive its use by the page. The
// page's own wall is freed unless it is the very one being set; without that check m_wall would be
// left pointing at a deleted object.
void DULOConcreteEntryViewController::setWallData(DULOWall *wall)
{
    m_wall = wall;
    if (wall != m_ownWall.get())
        m_ownWall.reset();
}

DULOWall &DULOConcreteEntryViewController::wall()
{
    // Without a wall the page pulls from a default one of its own, which it keeps.
    if (!m_wall) {
        // From here until the next setWallData, m_wall points into m_ownWall, so wallData() no
        // longer returns null.
        m_ownWall = std::make_unique<DULOWall>();
        m_wall = m_ownWall.get();
    }
    return *m_wall;
}

// Needed after any change to the record that did not come from typing in a field, such as the pull
// from the wall.
void DULOConcreteEntryViewController::loadValues()
{
    showMeasurement();
    loadBindings();
    loadCalculatedValues();
}

void DULOConcreteEntryViewController::showMeasurement()
{
    // Any stored value other than Metric checks the imperial button; the unit label in
    // loadCalculatedValues makes the same choice, so the two agree.
    const int tag = record().measurement == DULOMeasurement::Metric ? kMetricTag : kImperialTag;
    m_ui->measurementSelection->button(tag)->setChecked(true);
}

void DULOConcreteEntryViewController::loadCalculatedValues()
{
    const DULOConcrete &concrete = record();
    const QString unit = concrete.measurement == DULOMeasurement::Metric
                             ? QStringLiteral("M\u00b3")
                             : QStringLiteral("Y\u00b3");
    for (QLabel *label : {m_ui->footingMeasurement, m_ui->wallMeasurement, m_ui->slabMeasurement,
                          m_ui->pileMeasurement})
        label->setText(unit);

    struct Pour
    {
        QLabel *volumeLabel;
        QLabel *weightLabel;
        double volume;
        double weight;
    };
    const Pour pours[] = {
        {m_ui->footingVolume, m_ui->footingWeight, concrete.getFootingVolume(),
         concrete.getFootingWeight()},
        {m_ui->wallVolume, m_ui->wallWeight, concrete.getWallVolume(), concrete.getWallWeight()},
        {m_ui->slabVolume, m_ui->slabWeight, concrete.getSlabVolume(), concrete.getSlabWeight()},
        {m_ui->pileVolume, m_ui->pileWeight, concrete.getPileVolume(), concrete.getPileWeight()},
    };
    // Added up footing first, as the report and the job summary add them.
    double totalVolume = 0.0;
    double totalWeight = 0.0;
    // The array order is the order of addition. Floating-point sums can differ in their last bits
    // when the order changes, so a new pour belongs where the other totals add it.
    for (const Pour &pour : pours) {
        pour.volumeLabel->setText(NumericField::formatDecimal(pour.volume));
        pour.weightLabel->setText(pounds(pour.weight));
        // The totals add the doubles, not the formatted texts, so rounding for display does not
        // build up in them.
        totalVolume += pour.volume;
        totalWeight += pour.weight;
    }
    m_ui->sqFtOpenings->setText(tr("%1 sq ft of openings from the wall")
                                    .arg(NumericField::formatDecimal(concrete.sqFtOpenings)));
    m_ui->totalVolume->setText(NumericField::formatDecimal(totalVolume) + u' ' + unit);
    m_ui->totalWeight->setText(pounds(totalWeight));
}

void DULOConcreteEntryViewController::changeMeasurement(int tag)
{
    std::int32_t measurement;
    // An id other than these two returns before measurement is read, so it is never used without a
    // value.
    if (tag == kImperialTag)
        measurement = DULOMeasurement::Imperial;
    else if (tag == kMetricTag)
        measurement = DULOMeasurement::Metric;
    else
        return;
    // Closes the typing in progress first, so that it stays a step apart from the change of
    // measurement.
    endEditing();
    changeWorksheetField(record().measurement, measurement, tr("Measurement"), Merge::Never);
    // Only the measurement has changed: the entered sizes are not converted here, so the fields
    // need no reload and just the results are redrawn.
    loadCalculatedValues();
}

void DULOConcreteEntryViewController::pullWallData()
{
    DULOConcrete &concrete = record();
    const WallFigures pulled = WallFigures::of(wall());
    // A pull that would change nothing adds no step. If only the length differs, 40 in the wall
    // against 0 in the concrete, the first pull makes a step and a second one finds 40 on both
    // sides and makes none.
    if (!(pulled == WallFigures::of(concrete)))
        pushStep(new ChangeFigures<DULOConcrete, WallFigures>(editHistory(), editPlace(), concrete,
                                                              WallFigures::of(concrete), pulled,
                                                              tr("Pull Wall Data")));
    // Runs before the message, so the fields already show the pulled figures when it appears. The
    // message comes even when nothing differed, since the concrete then matches the wall anyway.
    loadValues();

    dulo::AlertRequest request;
    request.message = tr("Wall data retrieved.").toStdString();
    request.style = dulo::AlertStyle::Informational;
    request.buttons = {tr("OK").toStdString()};
    runAlert(request);
}
