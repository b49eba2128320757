#pragma once

#include <QDate>
#include <QDialog>

#include <optional>

class QDateEdit;

// Asks the day a proposal is dated before its file is chosen: today unless the contractor picks
// another. The offer is valid from that day; the project's own date is printed with the project.
class DULOProposalDateWindowController : public QDialog
{
    Q_OBJECT

public:
    explicit DULOProposalDateWindowController(const QDate &date, QWidget *parent = nullptr);

    // Runs the dialog window-modal over `parent`, showing `date` first; the day chosen, or none
    // when it is cancelled.
    static std::optional<QDate> askForDate(QWidget *parent, const QDate &date);

    QDate date() const;

private:
    QDateEdit *m_date = nullptr;
};
