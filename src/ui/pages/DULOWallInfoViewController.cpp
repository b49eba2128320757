#include "ui/pages/DULOWallInfoViewController.h"

#include "ui_DULOWallInfoViewController.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULOWall.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"

DULOWallInfoViewController::DULOWallInfoViewController(ProjectDocument &document, int tab,
                                                       QWidget *parent)
    : RecordPage(&DULOWorksheet::wallData, document, tab, parent),
      m_ui(std::make_unique<Ui::DULOWallInfoViewController>())
{
    m_ui->setupUi(this);
    // A worksheet's name is shown as it was typed, markup and all.
    m_ui->pageTitle->setTextFormat(Qt::PlainText);
    alignValues();
    PageLayout::evenRows({m_ui->wallGrid, m_ui->cornersGrid, m_ui->specialGrid, m_ui->brickGrid,
                          m_ui->openingsGrid, m_ui->shippingGrid});
}

void DULOWallInfoViewController::alignValues()
{
    // The values of each column of boxes share one right edge, however wide the widest value
    // (the concrete's two volumes, a long length) is today.
    PageLayout::alignColumns({m_ui->wallGrid, m_ui->cornersGrid}, 2);
    PageLayout::alignColumns(
        {m_ui->specialGrid, m_ui->brickGrid, m_ui->openingsGrid, m_ui->shippingGrid}, 2);
}

DULOWallInfoViewController::~DULOWallInfoViewController() = default;

void DULOWallInfoViewController::loadValues()
{
    const DULOWall &wall = record();
    const auto decimal = NumericField::formatDecimal;
    const auto count = NumericField::formatCount;
    const auto feet = NumericField::formatFeet;

    // A worksheet without a name reads as the one the window shows.
    const QString name = QString::fromStdString(worksheet().name);
    m_ui->pageTitle->setText(name.isEmpty() ? tr("WALL DATA FOR CURRENT WORKSHEET")
                                            : tr("%1 WALL DATA").arg(name));
    m_ui->blockSize->setText(count(wall.blockSize) + u'"');
    m_ui->wallHeight->setText(feet(wall.getTotalWallHeight()));
    m_ui->rows->setText(count(wall.getRows()));
    m_ui->wallLength->setText(decimal(wall.wallLength));
    m_ui->insideCornerLocations->setText(count(wall.insideCornerLocations));
    m_ui->lfInsideCorners->setText(feet(wall.getLinearFeetOfInsideCorners()));
    m_ui->outsideCornerLocations->setText(count(wall.outsideCornerLocations));
    m_ui->lfOutsideCorners->setText(feet(wall.getLinearFeetOfOutsideCorners()));
    m_ui->angleLocations->setText(count(wall.angleLocations));
    m_ui->lfAngles->setText(feet(wall.getLinearFeetOfAngles()));
    m_ui->tBlockLocations->setText(count(wall.tBlockLocations));
    m_ui->lfTBlock->setText(feet(wall.getLinearFeetOfTBlock()));
    m_ui->lfStraightCurbBlock->setText(feet(wall.linearFeetCurb));
    m_ui->curbCornerLocations->setText(count(wall.curbCornerLocations));
    m_ui->lfCorbelBlock->setText(feet(wall.linearFeetCorbel));
    m_ui->sqftBrick->setText(decimal(DULOCalculatorMaster::calculateSqFtWithWidth(
        wall.sarnelBrickLength, wall.sarnelBrickHeight, false)));
    m_ui->sarnelPerBlock->setText(count(wall.sarnelPerBlock));
    m_ui->lfTaperedBlock->setText(feet(wall.linearFeetTapered));
    m_ui->lfRadiusBlock->setText(feet(wall.linearFeetRadius));
    m_ui->radius->setText(tr("@ %1 foot radius").arg(count(wall.radius)));
    // The angles are listed above but take no part in the corners-and-T's total.
    m_ui->lfCornersAndTs->setText(
        feet((wall.getLinearFeetOfInsideCorners() + wall.getLinearFeetOfOutsideCorners()) +
             wall.getLinearFeetOfTBlock()));
    m_ui->lfStraightBlock->setText(feet(wall.getLinearFeetOfStraightBlock()));
    m_ui->sqftOpenings->setText(decimal(wall.sqftOpenings));
    m_ui->lfDuloBuck->setText(feet(wall.linearFeetBuck));
    m_ui->openingsInBlockCount->setText(count(wall.getOpeningsInBlockCount()));
    m_ui->grossSqFt->setText(decimal(wall.getGrossSqFtOfWall()));
    // Openings larger than the wall leave less than no wall: the figure says the wall needs
    // looking at.
    const double netSqFt = wall.getNetSqFtOfWall();
    m_ui->netSqFt->setText(decimal(netSqFt));
    if (netSqFt < 0.0) {
        NumericField::mark(m_ui->netSqFt,
                           tr("%1 is below 0: the openings are larger than the wall's gross area")
                               .arg(decimal(netSqFt)));
    } else {
        NumericField::clearMark(m_ui->netSqFt);
    }
    m_ui->trucks->setText(decimal(wall.getTrucks()));
    m_ui->concrete->setText(
        tr("%1 Y   %2 M").arg(decimal(wall.getConcreteYards()), decimal(wall.getConcreteMeters())));
    m_ui->bracing->setText(count(wall.getBracing()));
    alignValues();
}
