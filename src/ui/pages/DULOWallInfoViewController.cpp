/*
 * Fills a page of labels with the wall's entered values and the quantities the record works out
 * from them. setWorksheet() passes the record on to the base page and keeps the worksheet's name
 * for the title; loadValues() then writes every label in one pass and lines the columns up again.
 * Nothing is bound to the record, so a later change to the wall appears only when loadValues()
 * runs again.
 */
#include "ui/pages/DULOWallInfoViewController.h"

#include "ui_DULOWallInfoViewController.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULOWall.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"

namespace {

QString feetText(double feet)
{
    return QString::fromStdString(DULOCalculatorMaster::convertFeetToText(feet));
}

} // namespace

DULOWallInfoViewController::DULOWallInfoViewController(QWidget *parent)
    : RecordPage(&DULOWorksheet::wallData, parent),
      m_ui(std::make_unique<Ui::DULOWallInfoViewController>())
{
    // The labels and grids used below exist only once setupUi has run.
    m_ui->setupUi(this);
    // A worksheet's name is shown as it was typed, markup and all.
    m_ui->pageTitle->setTextFormat(Qt::PlainText);
    // This first pass measures the texts the form starts with; loadValues() repeats it for the
    // real values.
    alignValues();
    // All six grids go into one call so that their rows are evened against each other, across both
    // columns of boxes.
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

void DULOWallInfoViewController::setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet)
{
    RecordPage::setWorksheet(workbook, worksheet);
    // The name is copied, so a worksheet renamed later keeps its old title here until the name is
    // set again. Without a worksheet the name is emptied, which loadValues() takes as the sign to
    // show the general title.
    m_worksheetName = worksheet ? QString::fromStdString(worksheet->name) : QString();
}

void DULOWallInfoViewController::loadValues()
{
    const DULOWall &wall = record();
    const auto decimal = NumericField::formatDecimal;
    const auto count = NumericField::formatCount;

    // A worksheet named Garage is headed "Garage WALL DATA". The name is joined on rather than put
    // through a translated pattern, so a percent sign in it stays as typed.
    m_ui->pageTitle->setText(m_worksheetName.isEmpty()
                                 ? tr("WALL DATA FOR CURRENT WORKSHEET")
                                 : m_worksheetName + QStringLiteral(" WALL DATA"));
    m_ui->blockSize->setText(count(wall.blockSize) + u'"');
    // This is the total height, not the height picked in the wall's own wallHeight field, so the
    // two can differ.
    m_ui->wallHeight->setText(feetText(wall.getTotalWallHeight()));
    m_ui->rows->setText(count(wall.getRows()));
    m_ui->wallLength->setText(decimal(wall.wallLength));
    m_ui->insideCornerLocations->setText(count(wall.insideCornerLocations));
    m_ui->lfInsideCorners->setText(feetText(wall.getLinearFeetOfInsideCorners()));
    m_ui->outsideCornerLocations->setText(count(wall.outsideCornerLocations));
    m_ui->lfOutsideCorners->setText(feetText(wall.getLinearFeetOfOutsideCorners()));
    m_ui->angleLocations->setText(count(wall.angleLocations));
    m_ui->lfAngles->setText(feetText(wall.getLinearFeetOfAngles()));
    m_ui->tBlockLocations->setText(count(wall.tBlockLocations));
    m_ui->lfTBlock->setText(feetText(wall.getLinearFeetOfTBlock()));
    m_ui->lfStraightCurbBlock->setText(feetText(wall.linearFeetCurb));
    m_ui->curbCornerLocations->setText(count(wall.curbCornerLocations));
    m_ui->lfCorbelBlock->setText(feetText(wall.linearFeetCorbel));
    // The brick area is not read from the record but worked out here from the brick's length and
    // height.
    m_ui->sqftBrick->setText(decimal(DULOCalculatorMaster::calculateSqFtWithWidth(
        wall.sarnelBrickLength, wall.sarnelBrickHeight, false)));
    m_ui->sarnelPerBlock->setText(count(wall.sarnelPerBlock));
    m_ui->lfTaperedBlock->setText(feetText(wall.linearFeetTapered));
    m_ui->lfRadiusBlock->setText(feetText(wall.linearFeetRadius));
    // A radius of 6 reads "@ 6 foot radius"; the number goes through count() first so that it is
    // written like the other counts.
    m_ui->radius->setText(tr("@ %1 foot radius").arg(count(wall.radius)));
    // The angles are listed above but take no part in the corners-and-T's total.
    m_ui->lfCornersAndTs->setText(
        feetText((wall.getLinearFeetOfInsideCorners() + wall.getLinearFeetOfOutsideCorners()) +
                 wall.getLinearFeetOfTBlock()));
    m_ui->lfStraightBlock->setText(feetText(wall.getLinearFeetOfStraightBlock()));
    m_ui->sqftOpenings->setText(decimal(wall.sqftOpenings));
    m_ui->lfDuloBuck->setText(feetText(wall.linearFeetBuck));
    m_ui->openingsInBlockCount->setText(count(wall.getOpeningsInBlockCount()));
    m_ui->grossSqFt->setText(decimal(wall.getGrossSqFtOfWall()));
    m_ui->netSqFt->setText(decimal(wall.getNetSqFtOfWall()));
    m_ui->trucks->setText(decimal(wall.getTrucks()));
    // One label holds both volumes, yards marked Y and then meters marked M, which makes it one of
    // the longer values to line up.
    m_ui->concrete->setText(decimal(wall.getConcreteYards()) + QStringLiteral(" Y   ") +
                            decimal(wall.getConcreteMeters()) + QStringLiteral(" M"));
    m_ui->bracing->setText(count(wall.getBracing()));
    // This has to come last: the columns are fitted to the texts, and every label has its new text
    // only now.
    alignValues();
}
