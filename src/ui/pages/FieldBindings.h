#pragma once

#include "model/DULONumbers.h"
#include "model/DULOWorkbook.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/Stepper.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The controls of a page bound to the fields of one record: a worksheet's wall, concrete or
// rebar, or the workbook itself (the project row, the quote's terms). Each binding is one line
// (control, member, step name, what to work out again afterwards); load() fills the controls
// from the record, and what the person types, ticks or chooses goes into the record at once,
// one step of the document's history for each change.
//
// `record` gives the record as it is now (the worksheet shown changes under the page), `place`
// where its changes are made, and `changed` is told after each change the person made.
template <typename Record> class FieldBindings
{
public:
    using Unit = NumericField::Unit;
    using Edited = std::function<void()>;

    FieldBindings(QObject &context, ProjectDocument &document, std::function<Record &()> record,
                  std::function<EditPlace()> place, std::function<void()> changed = {})
        : m_context(context), m_document(document), m_record(std::move(record)),
          m_place(std::move(place)), m_changed(std::move(changed))
    {
    }

    ~FieldBindings()
    {
        // A field that still has the focus loses it while the widgets are torn down, after the
        // bindings are gone; its end of editing must not reach them then.
        for (const auto &binding : m_bindings)
            binding->disconnectAll(&m_context);
    }

    FieldBindings(const FieldBindings &) = delete;
    FieldBindings &operator=(const FieldBindings &) = delete;

    // The field shows the member with its format and takes what is typed by the numeric field
    // rule; a count field may have a stepper beside it. `edited` runs after each change the
    // person makes, for the figures the page works out from the field.
    void bindNumber(QLineEdit *field, double Record::*member, Unit unit, const QString &name,
                    Edited edited = {})
    {
        add(std::make_unique<NumberBinding<double>>(*this, field, member, unit, nullptr, name,
                                                    std::move(edited)));
    }
    void bindCount(QLineEdit *field, std::int32_t Record::*member, const QString &name,
                   Stepper *stepper = nullptr, Edited edited = {})
    {
        add(std::make_unique<NumberBinding<std::int32_t>>(*this, field, member, Unit::Count,
                                                          stepper, name, std::move(edited)));
    }
    // A text typed in as it is (the project's name).
    void bindText(QLineEdit *field, std::string Record::*member, const QString &name,
                  Edited edited = {})
    {
        add(std::make_unique<TextBinding>(*this, field, member, name, std::move(edited)));
    }
    void bindCheck(QAbstractButton *box, bool Record::*member, const QString &name,
                   Edited edited = {})
    {
        add(std::make_unique<CheckBinding>(*this, box, member, name, std::move(edited)));
    }
    // The combo's items carry their values as item data; a record value no item has is shown
    // as `textOf` gives it, with no item selected. The item shown is the one whose value is the
    // record's, or the one `indexOf` gives where a page rounds the record's value to an item.
    template <typename T>
    void bindCombo(QComboBox *combo, T Record::*member, const QString &name,
                   std::function<QString(T)> textOf, Edited edited = {},
                   std::function<int(T)> indexOf = {})
    {
        add(std::make_unique<ComboBinding<T>>(*this, combo, member, name, std::move(textOf),
                                              std::move(edited), std::move(indexOf)));
    }
    // Radio buttons whose ids are the values plus one (the imperial and metric measurements:
    // ids 1 and 2). A value no button stands for checks none, or the button of the value
    // `shownAs` gives where the estimate reads other values as one of them.
    void bindChoice(QButtonGroup *group, std::int32_t Record::*member, const QString &name,
                    Edited edited = {}, std::function<std::int32_t(std::int32_t)> shownAs = {})
    {
        add(std::make_unique<ChoiceBinding>(*this, group, member, name, std::move(edited),
                                            std::move(shownAs)));
    }
    // The day of a point in time; the time of day it was made at stays.
    void bindDate(QDateEdit *field, std::chrono::system_clock::time_point Record::*member,
                  const QString &name, Edited edited = {})
    {
        add(std::make_unique<DateBinding>(*this, field, member, name, std::move(edited)));
    }

    // Fills every bound control from the record.
    void load()
    {
        const Record &shown = m_record();
        for (const auto &binding : m_bindings)
            binding->load(shown);
    }

private:
    template <typename T>
    void set(T &field, T value, const QString &name, EditMerge merge, const Edited &edited)
    {
        if (field == value)
            return;
        EditPlace place = m_place();
        if constexpr (std::is_same_v<Record, DULOWorkbook>)
            m_document.setValue(std::move(place), m_document.workbookHandle(), field,
                                std::move(value), name, merge);
        else
            m_document.setWorksheetValue(std::move(place), field, std::move(value), name, merge);
        if (m_changed)
            m_changed();
        if (edited)
            edited();
    }
    void endEditing() { m_document.endEditing(); }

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
        NumberBinding(FieldBindings &owner, QLineEdit *field, T Record::*member, Unit unit,
                      Stepper *stepper, QString name, Edited edited)
            : m_owner(owner), m_field(field), m_member(member), m_unit(unit), m_stepper(stepper),
              m_name(std::move(name)), m_edited(std::move(edited))
        {
            field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QObject *context = &owner.m_context;
            // textEdited reports only what the person types, so loading the field never writes
            // back into the record.
            QObject::connect(field, &QLineEdit::textEdited, context, [this] { typed(); });
            QObject::connect(field, &QLineEdit::editingFinished, context, [this] { finished(); });
            if (stepper) {
                QObject::connect(stepper, &Stepper::valueStepped, context,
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
            m_owner.set(m_owner.m_record().*m_member, value, m_name, EditMerge::WhileEditing,
                        m_edited);
        }

        void finished()
        {
            // The field always ends up showing what the record holds.
            m_field->setText(text(m_owner.m_record().*m_member));
            m_owner.endEditing();
        }

        void stepped(std::int32_t value)
        {
            if constexpr (std::is_same_v<T, std::int32_t>) {
                m_owner.set(m_owner.m_record().*m_member, value, m_name, EditMerge::Never,
                            m_edited);
                m_field->setText(text(value));
            }
        }

        FieldBindings &m_owner;
        QLineEdit *m_field;
        T Record::*m_member;
        Unit m_unit;
        Stepper *m_stepper;
        QString m_name;
        Edited m_edited;
    };

    class TextBinding : public Binding
    {
    public:
        TextBinding(FieldBindings &owner, QLineEdit *field, std::string Record::*member,
                    QString name, Edited edited)
            : m_owner(owner), m_field(field), m_member(member), m_name(std::move(name)),
              m_edited(std::move(edited))
        {
            QObject *context = &owner.m_context;
            // Every keystroke goes into the record at once, the keystrokes of one visit to the
            // field one step; loading the field does not count.
            QObject::connect(field, &QLineEdit::textEdited, context, [this](const QString &text) {
                m_owner.set(m_owner.m_record().*m_member, text.toStdString(), m_name,
                            EditMerge::WhileEditing, m_edited);
            });
            QObject::connect(field, &QLineEdit::editingFinished, context,
                             [this] { m_owner.endEditing(); });
        }

        void load(const Record &record) override
        {
            m_field->setText(QString::fromStdString(record.*m_member));
        }
        void disconnectAll(QObject *receiver) override { m_field->disconnect(receiver); }

    private:
        FieldBindings &m_owner;
        QLineEdit *m_field;
        std::string Record::*m_member;
        QString m_name;
        Edited m_edited;
    };

    class CheckBinding : public Binding
    {
    public:
        CheckBinding(FieldBindings &owner, QAbstractButton *box, bool Record::*member, QString name,
                     Edited edited)
            : m_owner(owner), m_box(box), m_member(member), m_name(std::move(name)),
              m_edited(std::move(edited))
        {
            // clicked reports only the person's clicks, not loading ticking the box.
            QObject::connect(box, &QAbstractButton::clicked, &owner.m_context, [this](bool on) {
                m_owner.set(m_owner.m_record().*m_member, on, m_name, EditMerge::Never, m_edited);
            });
        }

        void load(const Record &record) override { m_box->setChecked(record.*m_member); }
        void disconnectAll(QObject *receiver) override { m_box->disconnect(receiver); }

    private:
        FieldBindings &m_owner;
        QAbstractButton *m_box;
        bool Record::*m_member;
        QString m_name;
        Edited m_edited;
    };

    template <typename T> class ComboBinding : public Binding
    {
    public:
        ComboBinding(FieldBindings &owner, QComboBox *combo, T Record::*member, QString name,
                     std::function<QString(T)> textOf, Edited edited, std::function<int(T)> indexOf)
            : m_owner(owner), m_combo(combo), m_member(member), m_name(std::move(name)),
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
            // activated reports only the person's choice, not loading selecting an item.
            QObject::connect(combo, &QComboBox::activated, &owner.m_context, [this](int index) {
                if (index < 0)
                    return;
                const QVariant data = m_combo->itemData(index);
                if (!data.isValid())
                    return;
                m_owner.set(m_owner.m_record().*m_member, data.value<T>(), m_name, EditMerge::Never,
                            m_edited);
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
        FieldBindings &m_owner;
        QComboBox *m_combo;
        T Record::*m_member;
        QString m_name;
        std::function<QString(T)> m_textOf;
        Edited m_edited;
        std::function<int(T)> m_indexOf;
    };

    class ChoiceBinding : public Binding
    {
    public:
        ChoiceBinding(FieldBindings &owner, QButtonGroup *group, std::int32_t Record::*member,
                      QString name, Edited edited,
                      std::function<std::int32_t(std::int32_t)> shownAs)
            : m_owner(owner), m_group(group), m_member(member), m_name(std::move(name)),
              m_edited(std::move(edited)), m_shownAs(std::move(shownAs))
        {
            // idClicked reports only the person's choice, not loading checking a button.
            QObject::connect(group, &QButtonGroup::idClicked, &owner.m_context, [this](int id) {
                if (id <= 0)
                    return;
                m_owner.set(m_owner.m_record().*m_member, std::int32_t(id - 1), m_name,
                            EditMerge::Never, m_edited);
            });
        }

        void load(const Record &record) override
        {
            const std::int32_t value = record.*m_member;
            const std::int32_t shown = m_shownAs ? m_shownAs(value) : value;
            QAbstractButton *button = shown >= 0 && shown < m_group->buttons().size()
                                          ? m_group->button(shown + 1)
                                          : nullptr;
            if (button) {
                button->setChecked(true);
                return;
            }
            // A value neither button stands for shows neither.
            m_group->setExclusive(false);
            for (QAbstractButton *each : m_group->buttons())
                each->setChecked(false);
            m_group->setExclusive(true);
        }

        void disconnectAll(QObject *receiver) override { m_group->disconnect(receiver); }

    private:
        FieldBindings &m_owner;
        QButtonGroup *m_group;
        std::int32_t Record::*m_member;
        QString m_name;
        Edited m_edited;
        std::function<std::int32_t(std::int32_t)> m_shownAs;
    };

    class DateBinding : public Binding
    {
    public:
        using Clock = std::chrono::system_clock;

        DateBinding(FieldBindings &owner, QDateEdit *field, Clock::time_point Record::*member,
                    QString name, Edited edited)
            : m_owner(owner), m_field(field), m_member(member), m_name(std::move(name)),
              m_edited(std::move(edited))
        {
            QObject::connect(field, &QDateEdit::dateChanged, &owner.m_context, [this] {
                if (m_loading)
                    return;
                Clock::time_point &stored = m_owner.m_record().*m_member;
                // The date changes, the time of day the project was made at stays.
                QDateTime time = toDateTime(stored);
                if (time.date() == m_field->date())
                    return;
                time.setDate(m_field->date());
                m_owner.set(stored, toTimePoint(time), m_name, EditMerge::Never, m_edited);
            });
        }

        void load(const Record &record) override
        {
            m_loading = true;
            m_field->setDate(toDateTime(record.*m_member).date());
            m_loading = false;
        }
        void disconnectAll(QObject *receiver) override { m_field->disconnect(receiver); }

    private:
        static QDateTime toDateTime(Clock::time_point time)
        {
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
            return QDateTime::fromMSecsSinceEpoch(ms.count());
        }
        static Clock::time_point toTimePoint(const QDateTime &time)
        {
            return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
                std::chrono::milliseconds(time.toMSecsSinceEpoch())));
        }

        FieldBindings &m_owner;
        QDateEdit *m_field;
        Clock::time_point Record::*m_member;
        QString m_name;
        Edited m_edited;
        bool m_loading = false;
    };

    void add(std::unique_ptr<Binding> binding) { m_bindings.push_back(std::move(binding)); }

    QObject &m_context;
    ProjectDocument &m_document;
    std::function<Record &()> m_record;
    std::function<EditPlace()> m_place;
    std::function<void()> m_changed;
    std::vector<std::unique_ptr<Binding>> m_bindings;
};

// The workbook's own fields shown on a page or in the window (the project row, the quote's
// terms, rounding to full bundles), bound the same way as a worksheet record's.
class WorkbookFields : public FieldBindings<DULOWorkbook>
{
public:
    WorkbookFields(QObject &context, ProjectDocument &document, std::function<EditPlace()> place,
                   std::function<void()> changed = {})
        : FieldBindings(
              context, document, [&document]() -> DULOWorkbook & { return document.workbook(); },
              std::move(place), std::move(changed))
    {
    }
};
