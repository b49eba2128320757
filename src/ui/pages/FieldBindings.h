#pragma once

#include "files/DULORecordFields.h"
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
    // person makes, for the figures the page works out from the field. The field is marked
    // while it holds a value outside the range the record's table gives the member, and from a
    // keystroke it could not take as typed until one it could.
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

    // What every binding holds: its control, the member it shows, the step name and what to
    // work out again after a change.
    template <typename Control, typename T> class Bound : public Binding
    {
    public:
        Bound(FieldBindings &owner, Control *control, T Record::*member, QString name,
              Edited edited)
            : m_owner(owner), m_control(control), m_member(member), m_name(std::move(name)),
              m_edited(std::move(edited))
        {
        }

        void disconnectAll(QObject *receiver) override { m_control->disconnect(receiver); }

    protected:
        // The member in the record shown now.
        T &field() const { return m_owner.m_record().*m_member; }
        void set(T value, EditMerge merge)
        {
            m_owner.set(field(), std::move(value), m_name, merge, m_edited);
        }
        QObject *context() const { return &m_owner.m_context; }

        FieldBindings &m_owner;
        Control *m_control;
        T Record::*m_member;

    private:
        QString m_name;
        Edited m_edited;
    };

    template <typename T> class NumberBinding : public Bound<QLineEdit, T>
    {
        using Base = Bound<QLineEdit, T>;

    public:
        NumberBinding(FieldBindings &owner, QLineEdit *field, T Record::*member, Unit unit,
                      Stepper *stepper, QString name, Edited edited)
            : Base(owner, field, member, std::move(name), std::move(edited)), m_unit(unit),
              m_stepper(stepper), m_range(getFieldRange(member))
        {
            field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // textEdited reports only what the person types, so loading the field never writes
            // back into the record.
            QObject::connect(field, &QLineEdit::textEdited, this->context(), [this] { typed(); });
            QObject::connect(field, &QLineEdit::editingFinished, this->context(),
                             [this] { finished(); });
            if (stepper) {
                QObject::connect(stepper, &Stepper::valueStepped, this->context(),
                                 [this](std::int32_t value) { stepped(value); });
            }
        }

        void load(const Record &record) override
        {
            const T value = record.*(this->m_member);
            const QString shown = text(value);
            this->m_control->setText(shown);
            if constexpr (std::is_same_v<T, std::int32_t>) {
                if (m_stepper)
                    m_stepper->setValue(value);
            }
            // What was typed is gone; a value from the file that no wall can have is marked,
            // though not told about in the status bar.
            clearMark();
            checkRange(shown, value, false);
        }

        void disconnectAll(QObject *receiver) override
        {
            Base::disconnectAll(receiver);
            if (m_stepper)
                m_stepper->disconnect(receiver);
        }

    private:
        // As the locale writes the figure, in a form the field reads back as the same.
        static QString text(T value)
        {
            if constexpr (std::is_same_v<T, std::int32_t>)
                return NumericField::fieldCount(value);
            else
                return NumericField::fieldDecimal(value);
        }

        void typed()
        {
            const NumericField::Keystroke keystroke =
                NumericField::takeKeystroke(this->m_control, m_unit);
            if (!keystroke.value)
                return;
            T value;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                value = dulo::truncateToInt(*keystroke.value);
                if (m_stepper)
                    m_stepper->setValue(value);
            } else {
                value = *keystroke.value;
            }
            this->set(value, EditMerge::WhileEditing);
            if (keystroke.cleaned)
                mark(NumericField::notANumber(keystroke.typed, value), true);
            else
                checkRange(keystroke.typed, value, true);
        }

        void finished()
        {
            // The field always ends up showing what the record holds. A number left unfinished
            // ("1,23") did not reach the record, which kept what it had before.
            const QString left = this->m_control->text();
            const QString shown = text(this->field());
            this->m_control->setText(shown);
            if (left != shown && NumericField::isUnfinished(left, m_unit))
                mark(NumericField::notANumber(left, this->field()), true);
            this->m_owner.endEditing();
        }

        void stepped(std::int32_t value)
        {
            if constexpr (std::is_same_v<T, std::int32_t>) {
                this->set(value, EditMerge::Never);
                const QString shown = text(value);
                this->m_control->setText(shown);
                checkRange(shown, value, true);
            }
        }

        // Marks a value outside the field's range, and takes a mark off a value inside it: the
        // field took what was typed.
        void checkRange(const QString &shown, T value, bool tell)
        {
            const auto number = static_cast<double>(value);
            if (m_range.contains(number))
                clearMark();
            else
                mark(NumericField::outsideRange(shown, number, m_range.min, m_range.max), tell);
        }
        void mark(const QString &message, bool tell)
        {
            NumericField::mark(this->m_control, message, tell);
            m_marked = true;
        }
        void clearMark()
        {
            // Most keystrokes find no mark to take off.
            if (!m_marked)
                return;
            NumericField::clearMark(this->m_control);
            m_marked = false;
        }

        Unit m_unit;
        Stepper *m_stepper;
        DULOFieldRange m_range;
        bool m_marked = false;
    };

    class TextBinding : public Bound<QLineEdit, std::string>
    {
    public:
        TextBinding(FieldBindings &owner, QLineEdit *field, std::string Record::*member,
                    QString name, Edited edited)
            : Bound<QLineEdit, std::string>(owner, field, member, std::move(name),
                                            std::move(edited))
        {
            // Every keystroke goes into the record at once, the keystrokes of one visit to the
            // field one step; loading the field does not count.
            QObject::connect(field, &QLineEdit::textEdited, this->context(),
                             [this](const QString &text) {
                                 this->set(text.toStdString(), EditMerge::WhileEditing);
                             });
            QObject::connect(field, &QLineEdit::editingFinished, this->context(),
                             [this] { this->m_owner.endEditing(); });
        }

        void load(const Record &record) override
        {
            this->m_control->setText(QString::fromStdString(record.*(this->m_member)));
        }
    };

    class CheckBinding : public Bound<QAbstractButton, bool>
    {
    public:
        CheckBinding(FieldBindings &owner, QAbstractButton *box, bool Record::*member, QString name,
                     Edited edited)
            : Bound<QAbstractButton, bool>(owner, box, member, std::move(name), std::move(edited))
        {
            // clicked reports only the person's clicks, not loading ticking the box.
            QObject::connect(box, &QAbstractButton::clicked, this->context(),
                             [this](bool on) { this->set(on, EditMerge::Never); });
        }

        void load(const Record &record) override
        {
            this->m_control->setChecked(record.*(this->m_member));
        }
    };

    template <typename T> class ComboBinding : public Bound<QComboBox, T>
    {
        using Base = Bound<QComboBox, T>;

    public:
        ComboBinding(FieldBindings &owner, QComboBox *combo, T Record::*member, QString name,
                     std::function<QString(T)> textOf, Edited edited, std::function<int(T)> indexOf)
            : Base(owner, combo, member, std::move(name), std::move(edited)),
              m_textOf(std::move(textOf)), m_indexOf(std::move(indexOf))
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
            QObject::connect(combo, &QComboBox::activated, this->context(), [this](int index) {
                const QVariant data = index < 0 ? QVariant() : this->m_control->itemData(index);
                if (data.isValid())
                    this->set(data.template value<T>(), EditMerge::Never);
            });
        }

        void load(const Record &record) override
        {
            QComboBox *combo = this->m_control;
            const T value = record.*(this->m_member);
            int found = -1;
            if (m_indexOf) {
                found = m_indexOf(value);
                if (found >= combo->count())
                    found = -1;
            }
            // Exact equality: a height a file brought in that is not one of the listed
            // courses selects nothing.
            for (int i = 0; !m_indexOf && i < combo->count(); ++i) {
                const QVariant data = combo->itemData(i);
                if (data.isValid() && data.template value<T>() == value) {
                    found = i;
                    break;
                }
            }
            combo->setPlaceholderText(m_textOf ? m_textOf(value) : QString());
            combo->setCurrentIndex(found);
        }

    private:
        std::function<QString(T)> m_textOf;
        std::function<int(T)> m_indexOf;
    };

    class ChoiceBinding : public Bound<QButtonGroup, std::int32_t>
    {
    public:
        ChoiceBinding(FieldBindings &owner, QButtonGroup *group, std::int32_t Record::*member,
                      QString name, Edited edited,
                      std::function<std::int32_t(std::int32_t)> shownAs)
            : Bound<QButtonGroup, std::int32_t>(owner, group, member, std::move(name),
                                                std::move(edited)),
              m_shownAs(std::move(shownAs))
        {
            // idClicked reports only the person's choice, not loading checking a button.
            QObject::connect(group, &QButtonGroup::idClicked, this->context(), [this](int id) {
                if (id > 0)
                    this->set(std::int32_t(id - 1), EditMerge::Never);
            });
        }

        void load(const Record &record) override
        {
            const std::int32_t value = record.*(this->m_member);
            const std::int32_t shown = m_shownAs ? m_shownAs(value) : value;
            QAbstractButton *button = shown >= 0 && shown < this->m_control->buttons().size()
                                          ? this->m_control->button(shown + 1)
                                          : nullptr;
            if (button) {
                button->setChecked(true);
                return;
            }
            // A value neither button stands for shows neither.
            this->m_control->setExclusive(false);
            for (QAbstractButton *each : this->m_control->buttons())
                each->setChecked(false);
            this->m_control->setExclusive(true);
        }

    private:
        std::function<std::int32_t(std::int32_t)> m_shownAs;
    };

    class DateBinding : public Bound<QDateEdit, std::chrono::system_clock::time_point>
    {
    public:
        using Clock = std::chrono::system_clock;

        DateBinding(FieldBindings &owner, QDateEdit *field, Clock::time_point Record::*member,
                    QString name, Edited edited)
            : Bound<QDateEdit, std::chrono::system_clock::time_point>(
                  owner, field, member, std::move(name), std::move(edited))
        {
            QObject::connect(field, &QDateEdit::dateChanged, this->context(), [this] {
                if (m_loading)
                    return;
                // The date changes, the time of day the project was made at stays.
                QDateTime time = toDateTime(this->field());
                if (time.date() == this->m_control->date())
                    return;
                time.setDate(this->m_control->date());
                this->set(toTimePoint(time), EditMerge::Never);
            });
        }

        void load(const Record &record) override
        {
            m_loading = true;
            this->m_control->setDate(toDateTime(record.*(this->m_member)).date());
            m_loading = false;
        }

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
