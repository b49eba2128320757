#pragma once

#include <QWidget>

class DULOWorkbook;
class DULOWorksheet;

// One page of the document window's tab view. Every page keeps the same two-way contract:
// loadValues fills every control from the records of the current worksheet, and the page's
// edit handlers write what the user types back into those records at once.
//
// The workbook and worksheet are owned by the document; the page only keeps pointers to
// them, replaced on every worksheet selection.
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

    // Fills every control from the records.
    virtual void loadValues() = 0;

    DULOWorkbook *workbook() const { return m_workbook; }
    DULOWorksheet *worksheet() const { return m_worksheet; }

signals:
    // The user changed a record through this page.
    void documentChanged();

protected:
    DULOWorkbook *m_workbook = nullptr;
    DULOWorksheet *m_worksheet = nullptr;
};
