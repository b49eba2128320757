/*
 * Shared plumbing for pages that edit a worksheet: it routes composite edits to the undo history
 * or applies them at once, picks who shows an alert, and wires the help buttons.
 */
#include "ui/pages/WorksheetPage.h"

#include "model/DULOAlerts.h"
#include "model/DULOWorkbook.h"
#include "platform/QtAlerts.h"
#include "ui/dialogs/DULOInfoPopupWindowController.h"

#include <QAbstractButton>
#include <QUndoCommand>
#include <QVariant>

void WorksheetPage::endEditing()
{
    if (m_history)
        m_history->endMerging();
}

void WorksheetPage::pushStep(QUndoCommand *step)
{
    // A page given its worksheet by plain pointer may hold a handle to another one, and a step
    // recorded with that would keep the wrong records alive.
    if (m_history && m_worksheetHandle && m_worksheetHandle.get() == m_worksheet) {
        // A step of its own: the keystrokes of a field typed into before it do not fold in.
        m_history->endMerging();
        m_history->push(step);
    } else {
        // With no history to own the step, it is run and freed here.
        step->redo();
        delete step;
    }
    emit documentChanged();
}

int WorksheetPage::runAlert(const dulo::AlertRequest &request)
{
    if (m_workbook && m_workbook->alerts())
        return m_workbook->alerts()->runAlert(request);
    dulo::QtAlerts alerts(this);
    return alerts.runAlert(request);
}

void WorksheetPage::connectInfoButtons()
{
    const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        const QVariant picture = button->property("helpPicture");
        if (!picture.isValid())
            continue;
        const std::optional<std::int32_t> infoType =
            DULOInfoPopupWindowController::infoTypeForPictureName(picture.toString());
        button->setFocusPolicy(Qt::ClickFocus);
        // Every call adds connections, so call this once per page.
        connect(button, &QAbstractButton::clicked, this,
                [this, infoType] { DULOInfoPopupWindowController::showInfo(this, infoType); });
    }
}
