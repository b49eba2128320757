#pragma once

#include "model/DULONumbers.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/Stepper.h"
#include "ui/pages/WorksheetPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// A page that edits one record of the selected worksheet: the wall, the concrete, the rebar.
//
// The page is its interface file, a table of bindings (field, record member, step name) and
// the figures it works out; loadValues loads the bindings and shows the figures. A page with
// no worksheet (on its own, before the document hands it one) edits a default record of its
// own, which nothing else shares.
template <typename Record> class RecordPage : public WorksheetPage
{
public:
    using WorksheetRecord = Record DULOWorksheet::*;

    RecordPage(WorksheetRecord member, QWidget *parent) : WorksheetPage(parent), m_member(member) {}

    ~RecordPage() override
    {
        // A field that still has the focus loses it while the widgets are torn down, after the
        // bindings are gone; its end of editing must not reach them then.
        for (const auto &binding : m_bindings)
            binding->disconnectAll(this);
    }

    void setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet) override
    {
        WorksheetPage::setWorksheet(workbook, worksheet);
        setRecord(worksheet ? &(worksheet->*m_member) : nullptr);
    }

    // The record the page edits; none: the page's own.
    void setRecord(Record *record)
    {
        m_record = record;
        if (record != m_ownRecord.get())
            m_ownRecord.reset();
    }
    Record *recordPointer() const { return m_record; }

    Record &record()
    {
        if (!m_record) {
            m_ownRecord = std::make_unique<Record>();
            m_record = m_ownRecord.get();
        }
        return *m_record;
    }

protected:
    // What a typed number is: a length in feet (which also takes feet and inches), another
    // decimal (areas, inches, money) or a count.
    using Unit = NumericField::Unit;

    // The field shows the member with its format and takes what is typed by the numeric
    // field rule; a count field may have a stepper beside it. `edited` runs after each change
    // the person makes, for the figures the page works out from the field.
    void bindNumber(QLineEdit *field, double Record::*member, Unit unit, const QString &name,
                    std::function<void()> edited = {})
    {
        add(std::make_unique<NumberBinding<double>>(*this, field, member, unit, nullptr, name,
                                                    std::move(edited)));
    }
    void bindCount(QLineEdit *field, std::int32_t Record::*member, const QString &name,
                   Stepper *stepper = nullptr, std::function<void()> edited = {})
    {
        add(std::make_unique<NumberBinding<std::int32_t>>(*this, field, member, Unit::Count,
                                                          stepper, name, std::move(edited)));
    }
    void bindCheck(QAbstractButton *box, bool Record::*member, const QString &name,
                   std::function<void()> edited = {})
    {
        add(std::make_unique<CheckBinding>(*this, box, member, name, std::move(edited)));
    }
    // The combo's items carry their values as item data; a record value no item has is shown
    // as `textOf` gives it, with no item selected. The item shown is the one whose value is the
    // record's, or the one `indexOf` gives where a page rounds the record's value to an item.
    template <typename T>
    void bindCombo(QComboBox *combo, T Record::*member, const QString &name,
                   std::function<QString(T)> textOf, std::function<void()> edited = {},
                   std::function<int(T)> indexOf = {})
    {
        add(std::make_unique<ComboBinding<T>>(*this, combo, member, name, std::move(textOf),
                                              std::move(edited), std::move(indexOf)));
    }

    // Fills every bound control from the record.
    void loadBindings()
    {
        const Record &shown = record();
        for (const auto &binding : m_bindings)
            binding->load(shown);
    }

private:
    class Binding
    {
    public:
        virtual ~Binding() = default;
        virtual void load(const Record &record) = 0;
        virtual void disconnectAll(QObject *receiver) = 0;
    };

    template <typename T> class NumberBinding : public Binding
    {
    public:
        NumberBinding(RecordPage &page, QLineEdit *field, T Record::*member, Unit unit,
                      Stepper *stepper, QString name, std::function<void()> edited)
            : m_page(page), m_field(field), m_member(member), m_unit(unit), m_stepper(stepper),
              m_name(std::move(name)), m_edited(std::move(edited))
        {
            field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // textEdited reports only what the person types, so loading the field never writes
            // back into the record.
            QObject::connect(field, &QLineEdit::textEdited, &page, [this] { typed(); });
            QObject::connect(field, &QLineEdit::editingFinished, &page, [this] { finished(); });
            if (stepper) {
                QObject::connect(stepper, &Stepper::valueStepped, &page,
                                 [this](std::int32_t value) { stepped(value); });
            }
        }

        void load(const Record &record) override
        {
            m_field->setText(text(record.*m_member));
            if constexpr (std::is_same_v<T, std::int32_t>) {
                if (m_stepper)
                    m_stepper->setValue(record.*m_member);
            }
        }

        void disconnectAll(QObject *receiver) override
        {
            m_field->disconnect(receiver);
            if (m_stepper)
                m_stepper->disconnect(receiver);
        }

    private:
        static QString text(T value)
        {
            if constexpr (std::is_same_v<T, std::int32_t>)
                return NumericField::formatCount(value);
            else
                return NumericField::formatDecimal(value);
        }

        void typed()
        {
            const std::optional<double> number = NumericField::takeKeystroke(m_field, m_unit);
            if (!number)
                return;
            T value;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                value = dulo::truncateToInt(*number);
                if (m_stepper)
                    m_stepper->setValue(value);
            } else {
                value = *number;
            }
            m_page.changeWorksheetField(m_page.record().*m_member, value, m_name,
                                        EditMerge::WhileEditing);
            if (m_edited)
                m_edited();
        }

        void finished()
        {
            // The field always ends up showing what the record holds.
            m_field->setText(text(m_page.record().*m_member));
            m_page.endEditing();
        }

        void stepped(std::int32_t value)
        {
            if constexpr (std::is_same_v<T, std::int32_t>) {
                m_page.endEditing();
                m_page.changeWorksheetField(m_page.record().*m_member, value, m_name,
                                            EditMerge::Never);
                m_field->setText(text(value));
                if (m_edited)
                    m_edited();
            }
        }

        RecordPage &m_page;
        QLineEdit *m_field;
        T Record::*m_member;
        Unit m_unit;
        Stepper *m_stepper;
        QString m_name;
        std::function<void()> m_edited;
    };

    class CheckBinding : public Binding
    {
    public:
        CheckBinding(RecordPage &page, QAbstractButton *box, bool Record::*member, QString name,
                     std::function<void()> edited)
            : m_page(page), m_box(box), m_member(member), m_name(std::move(name)),
              m_edited(std::move(edited))
        {
            // clicked reports only the person's clicks, not loadValues ticking the box.
            QObject::connect(box, &QAbstractButton::clicked, &page, [this](bool on) {
                m_page.endEditing();
                m_page.changeWorksheetField(m_page.record().*m_member, on, m_name,
                                            EditMerge::Never);
                if (m_edited)
                    m_edited();
            });
        }

        void load(const Record &record) override { m_box->setChecked(record.*m_member); }
        void disconnectAll(QObject *receiver) override { m_box->disconnect(receiver); }

    private:
        RecordPage &m_page;
        QAbstractButton *m_box;
        bool Record::*m_member;
        QString m_name;
        std::function<void()> m_edited;
    };

    template <typename T> class ComboBinding : public Binding
    {
    public:
        ComboBinding(RecordPage &page, QComboBox *combo, T Record::*member, QString name,
                     std::function<QString(T)> textOf, std::function<void()> edited,
                     std::function<int(T)> indexOf)
            : m_page(page), m_combo(combo), m_member(member), m_name(std::move(name)),
              m_textOf(std::move(textOf)), m_edited(std::move(edited)),
              m_indexOf(std::move(indexOf))
        {
            // A value the list does not hold is shown as the combo's placeholder: in the
            // ordinary text colour, since only a disabled combo should look disabled.
            QPalette palette = combo->palette();
            for (auto group : {QPalette::Active, QPalette::Inactive})
                palette.setColor(group, QPalette::PlaceholderText,
                                 palette.color(group, QPalette::ButtonText));
            palette.setColor(QPalette::Disabled, QPalette::PlaceholderText,
                             palette.color(QPalette::Disabled, QPalette::ButtonText));
            combo->setPalette(palette);
            // activated reports only the person's choice, not loadValues selecting an item.
            QObject::connect(combo, &QComboBox::activated, &page, [this](int index) {
                if (index < 0)
                    return;
                const QVariant data = m_combo->itemData(index);
                if (!data.isValid())
                    return;
                m_page.endEditing();
                m_page.changeWorksheetField(m_page.record().*m_member, data.value<T>(), m_name,
                                            EditMerge::Never);
                if (m_edited)
                    m_edited();
            });
        }

        void load(const Record &record) override
        {
            const T value = record.*m_member;
            int found = -1;
            if (m_indexOf) {
                found = m_indexOf(value);
                if (found >= m_combo->count())
                    found = -1;
            }
            // Exact equality: a height a file brought in that is not one of the listed
            // courses selects nothing.
            for (int i = 0; !m_indexOf && i < m_combo->count(); ++i) {
                const QVariant data = m_combo->itemData(i);
                if (data.isValid() && data.value<T>() == value) {
                    found = i;
                    break;
                }
            }
            m_combo->setPlaceholderText(m_textOf ? m_textOf(value) : QString());
            m_combo->setCurrentIndex(found);
        }

        void disconnectAll(QObject *receiver) override { m_combo->disconnect(receiver); }

    private:
        RecordPage &m_page;
        QComboBox *m_combo;
        T Record::*m_member;
        QString m_name;
        std::function<QString(T)> m_textOf;
        std::function<void()> m_edited;
        std::function<int(T)> m_indexOf;
    };

    void add(std::unique_ptr<Binding> binding) { m_bindings.push_back(std::move(binding)); }

    WorksheetRecord m_member;
    Record *m_record = nullptr;
    std::unique_ptr<Record> m_ownRecord;
    std::vector<std::unique_ptr<Binding>> m_bindings;
};
