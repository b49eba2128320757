#include "ui/dialogs/DULOProposalDateWindowController.h"

#include "platform/WindowFit.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

DULOProposalDateWindowController::DULOProposalDateWindowController(const QDate &date,
                                                                   QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Export Proposal"));
    auto *layout = new QVBoxLayout(this);
    auto *explanation =
        new QLabel(tr("The proposal is dated this day, and the offer is valid from it."), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    auto *form = new QFormLayout;
    m_date = new QDateEdit(date, this);
    m_date->setObjectName(QStringLiteral("proposalDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("MMMM d, yyyy"));
    form->addRow(tr("Proposal &date:"), m_date);
    layout->addLayout(form);

    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The title shows whole, and the dialog fits a small screen at a large scale.
    dulo::fitDialog(this);
}

std::optional<QDate> DULOProposalDateWindowController::askForDate(QWidget *parent,
                                                                  const QDate &date)
{
    DULOProposalDateWindowController dialog(date, parent);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.date();
}

QDate DULOProposalDateWindowController::date() const
{
    return m_date->date();
}
