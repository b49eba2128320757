#pragma once

#include "ui/edits/ChangeValue.h"

#include <QString>
#include <QWidget>

#include <memory>

class DULOWorkbook;
class DULOWorksheet;
class EditHistory;
class QUndoCommand;

namespace dulo {
struct AlertRequest;
}

// One page of the document window's tab view. Every page keeps the same two-way contract:
// loadValues fills every control from the records of the current worksheet, and the page's
// edit handlers write what the user types back into those records at once, each change one
// step of the document's undo history.
//
// The workbook and worksheet are owned by the document; the page keeps pointers to them,
// replaced on every worksheet selection, and the handles its undo steps keep alive.
class WorksheetPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Hands the page the worksheet to show. The document calls loadValues afterwards.
    virtual void setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet)
    {
        m_workbook = workbook;
        m_worksheet = worksheet;
    }
    // The same, with the handles that undo steps hold on to, so that a step can still reach
    // the records of a worksheet deleted after it was made.
    void showWorksheet(std::shared_ptr<DULOWorkbook> workbook,
                       std::shared_ptr<DULOWorksheet> worksheet)
    {
        m_workbookHandle = std::move(workbook);
        m_worksheetHandle = std::move(worksheet);
        setWorksheet(m_workbookHandle.get(), m_worksheetHandle.get());
    }

    // Where the page's changes go, and the tab it sits on. Without a history the page
    // changes its records directly (a page on its own, in a test).
    void setEditHistory(EditHistory *history, int tab)
    {
        m_history = history;
        m_tab = tab;
    }

    // Fills every control from the records.
    virtual void loadValues() = 0;

    DULOWorkbook *workbook() const { return m_workbook; }
    DULOWorksheet *worksheet() const { return m_worksheet; }

signals:
    // The user changed a record through this page.
    void documentChanged();

protected:
    using Merge = EditMerge;

    // Sets a field of a record of the shown worksheet as one step (merged with the field's
    // open step while it is being typed into). Nothing happens when the value is the same.
    template <typename T>
    void changeWorksheetField(T &field, T value, const QString &name, Merge merge)
    {
        change(field, std::move(value), name, merge, m_worksheetHandle,
               m_worksheetHandle.get() == m_worksheet);
    }
    // The same for a field of the workbook itself.
    template <typename T>
    void changeWorkbookField(T &field, T value, const QString &name, Merge merge)
    {
        change(field, std::move(value), name, merge, m_workbookHandle,
               m_workbookHandle.get() == m_workbook);
    }

    // A field's editing ended: its next keystroke starts a step of its own.
    void endEditing();

    // Takes a step made of several changes at once (a row added to a list, figures sent to
    // another record), carries it out and puts it on the history. Without a history, or for
    // a worksheet the page was handed without its handle, the step is carried out and dropped.
    void pushStep(QUndoCommand *step);
    // Where a step made on this page belongs, and the history it goes to (none: see above).
    EditPlace editPlace() const { return {m_worksheetHandle, m_tab}; }
    EditHistory *editHistory() const { return m_history; }

    // Shows an alert over the page's window, through the document's alerts (a message box of
    // the page's own when it has no document); gives the index of the chosen button.
    int runAlert(const dulo::AlertRequest &request);
    // The handle that keeps the workbook alive for a step that changes the workbook itself.
    std::shared_ptr<DULOWorkbook> workbookHandle() const { return m_workbookHandle; }

    // Connects every button of the page that names a help picture (its "helpPicture"
    // property, set in the interface file) to the help popup. The buttons take no Tab stop:
    // Tab walks the fields.
    void connectInfoButtons();

    DULOWorkbook *m_workbook = nullptr;
    DULOWorksheet *m_worksheet = nullptr;

private:
    template <typename T>
    void change(T &field, T value, const QString &name, Merge merge,
                const std::shared_ptr<const void> &owner, bool owned)
    {
        if (field == value)
            return;
        if (m_history && owner && owned) {
            m_history->push(new ChangeValue<T>(*m_history, {m_worksheetHandle, m_tab}, owner,
                                               &field, std::move(value), name, merge));
        } else {
            field = std::move(value);
        }
        emit documentChanged();
    }

    std::shared_ptr<DULOWorkbook> m_workbookHandle;
    std::shared_ptr<DULOWorksheet> m_worksheetHandle;
    EditHistory *m_history = nullptr;
    int m_tab = -1;
};
