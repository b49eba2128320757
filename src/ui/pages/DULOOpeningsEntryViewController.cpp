#include "ui/pages/DULOOpeningsEntryViewController.h"

#include "ui_DULOOpeningsEntryViewController.h"

#include "model/DULOAlerts.h"
#include "model/DULOWall.h"
#include "model/DULOWorksheet.h"
#include "ui/edits/ChangeFigures.h"
#include "ui/edits/EditHistory.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/OpeningsTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QUndoCommand>

#include <utility>

namespace {

// Puts a new list of openings in place of the old one: a row added, edited or taken away.
// Both lists share the rows they have in common; a row that changes is a new row in the new
// list, so the old list, and the step that brings it back, never see the change.
class OpeningListStep : public QUndoCommand
{
public:
    using OpeningList = std::vector<std::shared_ptr<DULOOpening>>;

    // `place` holds the worksheet, and so the openings, alive for as long as the step.
    OpeningListStep(EditHistory *history, EditPlace place, DULOOpenings &openings, OpeningList list,
                    const QString &name)
        : QUndoCommand(name), m_history(history), m_place(std::move(place)), m_openings(openings),
          m_old(openings.openingList), m_new(std::move(list))
    {
    }

    void redo() override { apply(m_new); }
    void undo() override { apply(m_old); }

private:
    void apply(const OpeningList &list)
    {
        m_openings.openingList = list;
        // The first time, the page that made the change shows it already.
        if (m_applied && m_history)
            m_history->stepApplied(m_place);
        m_applied = true;
    }

    EditHistory *m_history;
    EditPlace m_place;
    DULOOpenings &m_openings;
    OpeningList m_old;
    OpeningList m_new;
    bool m_applied = false;
};

// What sending the openings sets on the wall: its linear feet of buck and square feet of
// openings, which change together and come back together.
struct SentFigures
{
    double linearFeetBuck = 0.0;
    double sqftOpenings = 0.0;

    static SentFigures of(const DULOWall &wall) { return {wall.linearFeetBuck, wall.sqftOpenings}; }
    void applyTo(DULOWall &wall) const
    {
        wall.linearFeetBuck = linearFeetBuck;
        wall.sqftOpenings = sqftOpenings;
    }
};

bool sameOpening(const DULOOpening &a, const DULOOpening &b)
{
    return a.rowNumber == b.rowNumber && a.numberOfOpenings == b.numberOfOpenings &&
           a.openingWidth == b.openingWidth && a.openingHeight == b.openingHeight &&
           a.useSill == b.useSill;
}

} // namespace

DULOOpeningsEntryViewController::DULOOpeningsEntryViewController(QWidget *parent)
    : RecordPage(&DULOWorksheet::openingData, parent),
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
    // The table is torn down after the page's own list is gone; it must not draw it then.
    m_table->setOpenings(nullptr);
}

void DULOOpeningsEntryViewController::setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet)
{
    RecordPage::setWorksheet(workbook, worksheet);
    // Never a moment in which the table draws the list of the worksheet shown before.
    m_table->setOpenings(recordPointer());
}

DULOWall *DULOOpeningsEntryViewController::wallData() const
{
    return m_worksheet ? &m_worksheet->wallData : nullptr;
}

void DULOOpeningsEntryViewController::loadValues()
{
    const DULOOpenings &openings = record();
    m_table->setOpenings(&openings);
    m_table->reload();
    m_ui->totalLF->setText(NumericField::formatDecimal(openings.getTotalLinearFeet()) +
                           QStringLiteral(" LF"));
    m_ui->totalSqFt->setText(NumericField::formatDecimal(openings.getTotalSquareFeet()) +
                             QStringLiteral(" Sq Ft"));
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
    const DULOOpenings &openings = record();
    if (openings.openingList.empty()) {
        alert("Nothing to send", true);
        return;
    }
    DULOWall *wall = wallData();
    if (!wall) {
        alert("There was an error accessing the Wall page", true);
        return;
    }
    const double buck = openings.getTotalLinearFeetOfBuck();
    const double sqft = openings.getTotalSquareFeet();
    if (wall->linearFeetBuck != buck || wall->sqftOpenings != sqft)
        pushStep(new ChangeFigures<DULOWall, SentFigures>(editHistory(), editPlace(), *wall,
                                                          SentFigures::of(*wall), {buck, sqft},
                                                          tr("Send Openings to Wall")));
    alert("Opening data sent to the Wall page", false);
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
    pushStep(new OpeningListStep(editHistory(), editPlace(), record(), std::move(list), name));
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

void DULOOpeningsEntryViewController::alert(const char *message, bool problem)
{
    dulo::AlertRequest request;
    request.message = message;
    request.style = problem ? dulo::AlertStyle::Warning : dulo::AlertStyle::Informational;
    request.buttons = {"OK"};
    runAlert(request);
}
