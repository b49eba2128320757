#include "ui/pages/DULOConcreteEntryViewController.h"

#include "ui_DULOConcreteEntryViewController.h"

#include "model/DULOMeasurement.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"

#include <QButtonGroup>
#include <QPushButton>

#include <cstdint>

namespace {

QString pounds(double weight)
{
    return DULOConcreteEntryViewController::tr("%1 lbs").arg(NumericField::formatDecimal(weight));
}

} // namespace

DULOConcreteEntryViewController::DULOConcreteEntryViewController(ProjectDocument &document, int tab,
                                                                 QWidget *parent)
    : RecordPage(&DULOWorksheet::concreteData, document, tab, parent),
      m_ui(std::make_unique<Ui::DULOConcreteEntryViewController>())
{
    m_ui->setupUi(this);

    // Each button stands for its measurement plus one.
    m_ui->measurementSelection->setId(m_ui->imperialMeasurement, DULOMeasurement::Imperial + 1);
    m_ui->measurementSelection->setId(m_ui->metricMeasurement, DULOMeasurement::Metric + 1);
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
    const auto figures = [this] { loadCalculatedValues(); };
    using C = DULOConcrete;

    // The estimate works any measurement but metric out in yards, and shows it so.
    fields().bindChoice(m_ui->measurementSelection, &C::measurement, tr("Measurement"), figures,
                        [](std::int32_t value) -> std::int32_t {
                            return value == DULOMeasurement::Metric ? DULOMeasurement::Metric
                                                                    : DULOMeasurement::Imperial;
                        });
    bindCount(m_ui->footingWidth, &C::footingWidth, tr("Footing Width"), nullptr, figures);
    bindCount(m_ui->footingDepth, &C::footingDepth, tr("Footing Depth"), nullptr, figures);
    bindNumber(m_ui->footingLength, &C::footingLength, Unit::Feet, tr("Footing Length"), figures);

    bindCount(m_ui->wallThickness, &C::wallThickness, tr("Wall Thickness"), nullptr, figures);
    bindNumber(m_ui->wallHeight, &C::wallHeight, Unit::Feet, tr("Wall Height"), figures);
    bindNumber(m_ui->wallLength, &C::wallLength, Unit::Feet, tr("Wall Length"), figures);
    bindCheck(m_ui->removeOpenings, &C::removeSqFtOpenings, tr("Remove Openings"), figures);

    bindNumber(m_ui->slabWidth, &C::slabWidth, Unit::Feet, tr("Slab Width"), figures);
    bindCount(m_ui->slabDepth, &C::slabDepth, tr("Slab Depth"), nullptr, figures);
    bindNumber(m_ui->slabLength, &C::slabLength, Unit::Feet, tr("Slab Length"), figures);

    bindCount(m_ui->pileDiameter, &C::pileDiameter, tr("Pile Diameter"), nullptr, figures);
    bindNumber(m_ui->pileDepth, &C::pileDepth, Unit::Feet, tr("Pile Depth"), figures);
    bindCount(m_ui->pileCount, &C::pileCount, tr("Number of Piles"), nullptr, figures);
}

void DULOConcreteEntryViewController::loadValues()
{
    loadBindings();
    loadCalculatedValues();
}

void DULOConcreteEntryViewController::loadCalculatedValues()
{
    const DULOConcrete &concrete = record();
    const QString unit =
        concrete.measurement == DULOMeasurement::Metric ? tr("M\u00b3") : tr("Y\u00b3");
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
    for (const Pour &pour : pours) {
        pour.volumeLabel->setText(NumericField::formatDecimal(pour.volume));
        pour.weightLabel->setText(pounds(pour.weight));
        totalVolume += pour.volume;
        totalWeight += pour.weight;
    }
    m_ui->sqFtOpenings->setText(tr("%1 sq ft of openings from the wall")
                                    .arg(NumericField::formatDecimal(concrete.sqFtOpenings)));
    m_ui->totalVolume->setText(NumericField::formatDecimal(totalVolume) + u' ' + unit);
    m_ui->totalWeight->setText(pounds(totalWeight));
}

void DULOConcreteEntryViewController::pullWallData()
{
    pullFromWall(tr("Pull Wall Data"));
}
