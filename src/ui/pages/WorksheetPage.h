#pragma once

#include "ui/document/ProjectDocument.h"
#include "ui/edits/DocumentCommand.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class DULOWorkbook;
class DULOWorksheet;
class QAbstractButton;

namespace dulo {
struct AlertRequest;
}

// One page of the document window's tab view. Every page keeps the same two-way contract:
// loadValues fills every control from the records of the worksheet shown, and the page's edit
// handlers write what the user types back into those records at once, through the document,
// each change one step of its undo history.
//
// The document owns the workbook; the page holds the worksheet it shows, which keeps that
// worksheet's records alive while the page shows them.
class WorksheetPage : public QWidget
{
    Q_OBJECT

public:
    // The page shows the document's first worksheet until it is handed another. `tab` is the
    // page's place in the window, to which undoing one of its changes brings the user back.
    WorksheetPage(ProjectDocument &document, int tab, QWidget *parent);

    // Hands the page the worksheet to show. The window calls loadValues afterwards.
    virtual void showWorksheet(std::shared_ptr<DULOWorksheet> worksheet);

    // Fills every control from the records.
    virtual void loadValues() = 0;

    ProjectDocument &document() const { return m_document; }
    DULOWorkbook &workbook() const;
    DULOWorksheet &worksheet() const { return *m_worksheet; }
    const std::shared_ptr<DULOWorksheet> &worksheetHandle() const { return m_worksheet; }
    int tab() const { return m_tab; }

    // The info type of the help picture that the help key shows for the control (or the
    // field it is part of); none where no help button explains it.
    std::optional<std::int32_t> helpForControl(const QWidget *control) const;
    // Shows the help picture of the control that has the keyboard focus, where it has one;
    // false where it has none.
    bool showHelpOfFocusedField();

signals:
    // The user changed a record through this page.
    void documentChanged();

protected:
    // Where a change made on this page belongs.
    EditPlace editPlace() const { return {m_worksheet, m_tab}; }

    // Shows an alert over the page's window, through the document's alerts; gives the index of
    // the chosen button.
    int runAlert(const dulo::AlertRequest &request);
    // "Wall data retrieved.", after figures were pulled in from the wall.
    void showWallDataRetrieved();

    // Connects every button of the page that names a help picture (its "helpPicture"
    // property, set in the interface file) to the help popup. The buttons take no Tab stop:
    // Tab walks the fields; the help key (F1) shows the picture of the field being typed in.
    // A button in a grid explains the fields of its row, or rows where it spans several; one
    // in a row of buttons explains the buttons before it, back to a gap or another help
    // button.
    void connectInfoButtons();

private:
    void noteHelpOf(QAbstractButton *button, std::int32_t infoType);

    ProjectDocument &m_document;
    std::shared_ptr<DULOWorksheet> m_worksheet;
    int m_tab;
    // The help picture of each control a help button explains.
    QHash<const QWidget *, std::int32_t> m_helpOfControl;
};
