#include "ui/pages/DULOOpeningsEntryViewController.h"

#include "ui_DULOOpeningsEntryViewController.h"

#include "model/DULOAlerts.h"
#include "model/DULOWall.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/OpeningsTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <utility>

namespace {

bool sameOpening(const DULOOpening &a, const DULOOpening &b)
{
    return a.rowNumber == b.rowNumber && a.numberOfOpenings == b.numberOfOpenings &&
           a.openingWidth == b.openingWidth && a.openingHeight == b.openingHeight &&
           a.useSill == b.useSill;
}

} // namespace

DULOOpeningsEntryViewController::DULOOpeningsEntryViewController(ProjectDocument &document, int tab,
                                                                 QWidget *parent)
    : RecordPage(&DULOWorksheet::openingData, document, tab, parent),
      m_ui(std::make_unique<Ui::DULOOpeningsEntryViewController>()),
      m_table(new OpeningsTableModel(this))
{
    m_ui->setupUi(this);

    QTableView *table = m_ui->openingsTable;
    table->setModel(m_table);
    table->verticalHeader()->hide();
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setMinimumSectionSize(
        table->fontMetrics().horizontalAdvance(QStringLiteral("00000.00")));
    header->setStretchLastSection(false);

    connect(m_table, &OpeningsTableModel::openingEdited, this,
            &DULOOpeningsEntryViewController::editOpening);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DULOOpeningsEntryViewController::showRemoveAvailable);
    connect(m_ui->addOpening, &QPushButton::clicked, this,
            &DULOOpeningsEntryViewController::addOpening);
    connect(m_ui->removeOpening, &QPushButton::clicked, this,
            &DULOOpeningsEntryViewController::removeOpening);
    connect(m_ui->sendOpeningDataToWall, &QPushButton::clicked, this,
            &DULOOpeningsEntryViewController::sendOpeningDataToWall);
    showRemoveAvailable();
}

DULOOpeningsEntryViewController::~DULOOpeningsEntryViewController()
{
    // The table is torn down after the page has let go of the worksheet; it must not draw the
    // worksheet's list then.
    m_table->setOpenings(nullptr);
}

void DULOOpeningsEntryViewController::showWorksheet(std::shared_ptr<DULOWorksheet> worksheet)
{
    RecordPage::showWorksheet(std::move(worksheet));
    // Never a moment in which the table draws the list of the worksheet shown before.
    m_table->setOpenings(&record());
}

void DULOOpeningsEntryViewController::loadValues()
{
    const DULOOpenings &openings = record();
    m_table->setOpenings(&openings);
    m_table->reload();
    m_ui->totalLF->setText(
        tr("%1 LF").arg(NumericField::formatDecimal(openings.getTotalLinearFeet())));
    m_ui->totalSqFt->setText(
        tr("%1 Sq Ft").arg(NumericField::formatDecimal(openings.getTotalSquareFeet())));
    showRemoveAvailable();
}

void DULOOpeningsEntryViewController::addOpening()
{
    OpeningList list = record().openingList;
    auto opening = std::make_shared<DULOOpening>();
    opening->rowNumber = dulo::saturate(static_cast<std::int64_t>(list.size()) + 1);
    list.push_back(std::move(opening));
    replaceList(std::move(list), tr("Add Opening"));

    // The new row is the one to fill in.
    const int row = m_table->rowCount() - 1;
    if (row >= 0) {
        const QModelIndex first = m_table->index(row, OpeningsTableModel::NumberOfOpeningsColumn);
        m_ui->openingsTable->setCurrentIndex(first);
        m_ui->openingsTable->selectRow(row);
        m_ui->openingsTable->scrollTo(first);
        // Typing goes straight into the new row's count. Selecting the row put the current
        // cell at its start; the cell being typed in is the current one.
        m_ui->openingsTable->selectionModel()->setCurrentIndex(first,
                                                               QItemSelectionModel::NoUpdate);
        m_ui->openingsTable->setFocus(Qt::OtherFocusReason);
        m_ui->openingsTable->edit(first);
    }
}

void DULOOpeningsEntryViewController::removeOpening()
{
    const int row = selectedRow();
    const OpeningList &old = record().openingList;
    if (row < 0 || static_cast<std::size_t>(row) >= old.size())
        return;
    OpeningList list;
    list.reserve(old.size() - 1);
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (i == static_cast<std::size_t>(row))
            continue;
        // The rows after it move up a place and take their new numbers as new rows; the old
        // rows keep theirs for the list that undo brings back.
        const std::int32_t number = dulo::saturate(static_cast<std::int64_t>(list.size()) + 1);
        if (old[i] && old[i]->rowNumber != number) {
            auto renumbered = std::make_shared<DULOOpening>(*old[i]);
            renumbered->rowNumber = number;
            list.push_back(std::move(renumbered));
        } else {
            list.push_back(old[i]);
        }
    }
    replaceList(std::move(list), tr("Remove Opening"));
}

void DULOOpeningsEntryViewController::sendOpeningDataToWall()
{
    if (record().openingList.empty()) {
        alert(tr("Nothing to send"), true);
        return;
    }
    const DULOWall before = worksheet().wallData;
    document().sendOpeningsToWall(editPlace(), tr("Send Openings to Wall"));
    if (!(worksheet().wallData == before))
        emit documentChanged();
    alert(tr("Opening data sent to the Wall page"), false);
}

void DULOOpeningsEntryViewController::editOpening(int row, const DULOOpening &changed,
                                                  const QString &name)
{
    const OpeningList &old = record().openingList;
    if (row < 0 || static_cast<std::size_t>(row) >= old.size())
        return;
    const auto &current = old[static_cast<std::size_t>(row)];
    if (current && sameOpening(*current, changed)) {
        loadValues();
        return;
    }
    OpeningList list = old;
    list[static_cast<std::size_t>(row)] = std::make_shared<DULOOpening>(changed);
    replaceList(std::move(list), name);
}

void DULOOpeningsEntryViewController::replaceList(OpeningList list, const QString &name)
{
    document().replaceList(editPlace(), worksheetHandle(), worksheet().openingData.openingList,
                           std::move(list), name);
    emit documentChanged();
    loadValues();
}

int DULOOpeningsEntryViewController::selectedRow() const
{
    const QItemSelectionModel *selection = m_ui->openingsTable->selectionModel();
    if (!selection)
        return -1;
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void DULOOpeningsEntryViewController::showRemoveAvailable()
{
    m_ui->removeOpening->setEnabled(selectedRow() >= 0);
}

void DULOOpeningsEntryViewController::alert(const QString &message, bool problem)
{
    dulo::AlertRequest request;
    request.message = message.toStdString();
    request.style = problem ? dulo::AlertStyle::Warning : dulo::AlertStyle::Informational;
    request.buttons = {tr("OK").toStdString()};
    runAlert(request);
}
