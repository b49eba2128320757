#pragma once

#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/FieldBindings.h"
#include "ui/pages/WorksheetPage.h"

// A page that edits one record of the worksheet shown: the wall, the concrete, the rebar.
//
// The page is its interface file, a table of bindings (field, record member, step name) and
// the figures it works out; loadValues loads the bindings and shows the figures. A page that
// also shows fields of the workbook (the quote's terms) binds them the same way, through
// workbookFields().
template <typename Record> class RecordPage : public WorksheetPage
{
public:
    using WorksheetRecord = Record DULOWorksheet::*;
    using Unit = NumericField::Unit;

    RecordPage(WorksheetRecord member, ProjectDocument &document, int tab, QWidget *parent)
        : WorksheetPage(document, tab, parent), m_member(member),
          m_fields(
              *this, document, [this]() -> Record & { return record(); },
              [this] { return editPlace(); }, [this] { emit documentChanged(); })
    {
    }

    // The record the page edits, in the worksheet shown.
    Record &record() const { return worksheet().*m_member; }

protected:
    FieldBindings<Record> &fields() { return m_fields; }

    void bindNumber(QLineEdit *field, double Record::*member, Unit unit, const QString &name,
                    std::function<void()> edited = {})
    {
        m_fields.bindNumber(field, member, unit, name, std::move(edited));
    }
    void bindCount(QLineEdit *field, std::int32_t Record::*member, const QString &name,
                   Stepper *stepper = nullptr, std::function<void()> edited = {})
    {
        m_fields.bindCount(field, member, name, stepper, std::move(edited));
    }
    void bindCheck(QAbstractButton *box, bool Record::*member, const QString &name,
                   std::function<void()> edited = {})
    {
        m_fields.bindCheck(box, member, name, std::move(edited));
    }
    template <typename T>
    void bindCombo(QComboBox *combo, T Record::*member, const QString &name,
                   std::function<QString(T)> textOf, std::function<void()> edited = {},
                   std::function<int(T)> indexOf = {})
    {
        m_fields.bindCombo(combo, member, name, std::move(textOf), std::move(edited),
                           std::move(indexOf));
    }

    // Fills every bound control from the record.
    void loadBindings() { m_fields.load(); }

    // Takes the wall's figures into the record by the record's own rules, as one step named
    // `name`, shows them and says so.
    void pullFromWall(const QString &name)
    {
        const Record before = record();
        document().pullFromWall(editPlace(), m_member, name);
        if (!(record() == before))
            emit documentChanged();
        loadValues();
        showWallDataRetrieved();
    }

private:
    WorksheetRecord m_member;
    FieldBindings<Record> m_fields;
};
