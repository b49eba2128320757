#include "ui/dialogs/DULOTabToggleWindowController.h"

#include "ui_DULOTabToggle.h"

#include "platform/WindowFit.h"

#include <QPushButton>

DULOTabToggleWindowController::DULOTabToggleWindowController(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DULOTabToggle>())
{
    m_ui->setupUi(this);
    // No close button in the title bar: saving is the only way out.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    connect(m_ui->save, &QPushButton::clicked, this, &QDialog::accept);
    setKinds({});
    // The title shows whole, and the dialog fits a small screen at a large scale.
    dulo::fitDialog(this);
}

DULOTabToggleWindowController::~DULOTabToggleWindowController() = default;

DULOTabToggleWindowController::Kinds DULOTabToggleWindowController::chooseKinds(QWidget *over,
                                                                                const Kinds &kinds)
{
    DULOTabToggleWindowController dialog(over ? over->window() : nullptr);
    dialog.setKinds(kinds);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.exec();
    return dialog.kinds();
}

void DULOTabToggleWindowController::setKinds(const Kinds &kinds)
{
    m_ui->wallParts->setChecked(kinds.summarizeWall);
    m_ui->rebar->setChecked(kinds.summarizeRebar);
    m_ui->concrete->setChecked(kinds.summarizeConcrete);
    m_ui->tilt->setChecked(kinds.summarizeTilt);
    m_ui->manHours->setChecked(kinds.summarizeManHours);
}

DULOTabToggleWindowController::Kinds DULOTabToggleWindowController::kinds() const
{
    // Starts all true, so a kind added without a line here and in setKinds would always come back
    // as chosen.
    Kinds kinds;
    kinds.summarizeWall = m_ui->wallParts->isChecked();
    kinds.summarizeRebar = m_ui->rebar->isChecked();
    kinds.summarizeConcrete = m_ui->concrete->isChecked();
    kinds.summarizeTilt = m_ui->tilt->isChecked();
    kinds.summarizeManHours = m_ui->manHours->isChecked();
    return kinds;
}
