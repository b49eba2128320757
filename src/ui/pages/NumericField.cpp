#include "ui/pages/NumericField.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULONumberFormat.h"
#include "model/DULOTypedNumber.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPalette>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

// The mark's sign at the end of a field, found by its name.
constexpr auto kMarkName = "numberMark";
// The tool tip a field or figure had before it was marked.
constexpr char kOwnToolTip[] = "numberMarkOwnToolTip";
// Whether a figure is marked.
constexpr char kFigureMarked[] = "numberMarked";

dulo::TypedNumber readText(const QString &text, NumericField::Unit unit)
{
    // Where the person's locale writes decimals with a comma, a typed comma is the point; and
    // thousands may be grouped as the locale groups them.
    const QLocale locale;
    const char separator = locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';
    // Where the locale writes its minus sign otherwise (U+2212 in Sweden), a negative figure the
    // field showed reads as one typed with "-".
    const QString minus = locale.negativeSign();
    const bool ownMinus = minus != QLatin1String("-") && !minus.isEmpty() && text.contains(minus);
    return dulo::readTypedNumber(
        (ownMinus ? QString(text).replace(minus, QStringLiteral("-")) : text).toStdString(),
        separator, locale.groupSeparator().toStdString(), unit == NumericField::Unit::Feet);
}

// The locale figures are written in on the screen; none under the C locale, where the program
// writes its own texts.
std::optional<QLocale> screenLocale()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        return std::nullopt;
    return locale;
}

// The figure the program's own text stands for ("1234.50" for 1234.5049): what a field showing
// it must read back.
double ownFigure(const std::string &text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The first way of writing a figure in the locale, grouped and then not, that `read` takes back
// as `figure`; failing both, the program's own text.
template <typename Write, typename Read>
QString readableText(const QLocale &locale, double figure, const std::string &own, Write write,
                     Read read)
{
    QLocale plain = locale;
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    for (const QLocale &writer : {locale, plain}) {
        const QString text = write(writer);
        if (const std::optional<double> value = read(text); value && *value == figure)
            return text;
    }
    return QString::fromStdString(own);
}

QAction *markOf(const QLineEdit *field)
{
    return field->findChild<QAction *>(QLatin1String(kMarkName), Qt::FindDirectChildrenOnly);
}

// The status bar of the window the widget is in; none for a widget outside a main window, or,
// unless `make`, in one that has none yet.
QStatusBar *statusBarOf(const QWidget *widget, bool make)
{
    auto *window = qobject_cast<QMainWindow *>(widget->window());
    if (!window)
        return nullptr;
    if (make)
        return window->statusBar();
    return window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
}

// A message with a typed text in it is shown as the plain text it is, even where it looks
// like markup.
QString toolTipText(const QString &message)
{
    if (!Qt::mightBeRichText(message))
        return message;
    return QStringLiteral("<qt>") + message.toHtmlEscaped() + QStringLiteral("</qt>");
}

// A number the estimate uses, as the person's locale writes it, with no more decimals than it
// has.
QString figure(double value)
{
    return QLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

NumericField::Keystroke NumericField::takeKeystroke(QLineEdit *field, Unit unit)
{
    Keystroke keystroke;
    keystroke.typed = field->text();
    const dulo::TypedNumber typed = readText(keystroke.typed, unit);
    switch (typed.kind) {
    case dulo::TypedNumber::Kind::Nothing:
        break;
    case dulo::TypedNumber::Kind::Number:
        keystroke.value = typed.value;
        break;
    case dulo::TypedNumber::Kind::Replaced:
        field->setText(QString::fromStdString(typed.replacement));
        keystroke.value = 0.0;
        keystroke.cleaned = true;
        break;
    }
    return keystroke;
}

bool NumericField::isUnfinished(const QString &text, Unit unit)
{
    // Blanks at the end are where a length goes on with its inches; "8 " is 8.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    const QString kept = text.left(end);
    return std::any_of(kept.begin(), kept.end(), [](QChar c) { return c.isDigit(); }) &&
           readText(kept, unit).kind == dulo::TypedNumber::Kind::Nothing;
}

void NumericField::mark(QLineEdit *field, const QString &message, bool tell)
{
    QAction *sign = markOf(field);
    if (!sign) {
        field->setProperty(kOwnToolTip, field->toolTip());
        sign = field->addAction(
            field->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, field),
            QLineEdit::TrailingPosition);
        sign->setObjectName(QLatin1String(kMarkName));
    }
    sign->setToolTip(toolTipText(message));
    sign->setData(message);
    field->setToolTip(toolTipText(message));
    if (tell) {
        if (QStatusBar *bar = statusBarOf(field, true))
            bar->showMessage(message);
    }
}

void NumericField::clearMark(QLineEdit *field)
{
    QAction *sign = markOf(field);
    if (!sign)
        return;
    const QString message = sign->data().toString();
    field->removeAction(sign);
    delete sign;
    field->setToolTip(field->property(kOwnToolTip).toString());
    field->setProperty(kOwnToolTip, QVariant());
    // The status bar goes on saying what the field said only while it is the field's.
    if (QStatusBar *bar = statusBarOf(field, false); bar && bar->currentMessage() == message)
        bar->clearMessage();
}

bool NumericField::isMarked(const QLineEdit *field)
{
    return markOf(field) != nullptr;
}

void NumericField::mark(QLabel *figure, const QString &message)
{
    if (!isMarked(figure)) {
        figure->setProperty(kOwnToolTip, figure->toolTip());
        figure->setProperty(kFigureMarked, true);
        // A red that reads on the window's colour, light or dark.
        QPalette palette = figure->palette();
        const bool light = palette.color(QPalette::Window).lightness() > 127;
        const QColor warning = light ? QColor(0xb7, 0x1c, 0x1c) : QColor(0xff, 0x8a, 0x80);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::WindowText, warning);
        figure->setPalette(palette);
    }
    figure->setToolTip(toolTipText(message));
}

void NumericField::clearMark(QLabel *figure)
{
    if (!isMarked(figure))
        return;
    // The figure takes its window's colours again.
    figure->setPalette(QPalette());
    figure->setToolTip(figure->property(kOwnToolTip).toString());
    figure->setProperty(kOwnToolTip, QVariant());
    figure->setProperty(kFigureMarked, QVariant());
}

bool NumericField::isMarked(const QLabel *figure)
{
    return figure->property(kFigureMarked).toBool();
}

QString NumericField::notANumber(const QString &typed, double used)
{
    return QCoreApplication::translate("NumericField", "%1 is not a number; the estimate uses %2")
        .arg(typed, figure(used));
}

QString NumericField::outsideRange(const QString &typed, double value, double least, double most)
{
    if (value < least)
        return QCoreApplication::translate("NumericField", "%1 is below %2; the estimate uses %3")
            .arg(typed, figure(least), figure(value));
    if (value > most)
        return QCoreApplication::translate("NumericField", "%1 is above %2; the estimate uses %3")
            .arg(typed, figure(most), figure(value));
    return {};
}

QString NumericField::formatDecimal(double value)
{
    return formatWithDecimals(value, 2);
}

QString NumericField::formatWithDecimals(double value, int decimals)
{
    const std::optional<QLocale> locale = screenLocale();
    if (!locale || !std::isfinite(value))
        return QString::fromStdString(dulo::formatDecimal(value, decimals));
    return locale->toString(value, 'f', decimals);
}

QString NumericField::formatCount(std::int32_t value)
{
    const std::optional<QLocale> locale = screenLocale();
    if (!locale)
        return QString::fromStdString(dulo::formatCount(value));
    return locale->toString(value);
}

QString NumericField::formatMoney(double value)
{
    // The prices are dollars wherever the contractor works; the locale only writes them.
    const std::optional<QLocale> locale = screenLocale();
    if (!locale || !std::isfinite(value))
        return QString::fromStdString(dulo::formatMoney(value));
    return locale->toCurrencyString(value, QStringLiteral("$"), 2);
}

QString NumericField::fieldDecimal(double value)
{
    const std::string own = dulo::formatDecimal(value);
    const std::optional<QLocale> locale = screenLocale();
    if (!locale || !std::isfinite(value))
        return QString::fromStdString(own);
    return readableText(
        *locale, ownFigure(own), own,
        [value](const QLocale &writer) { return writer.toString(value, 'f', 2); },
        [](const QString &text) { return numberIn(text); });
}

QString NumericField::fieldCount(std::int32_t value)
{
    const std::string own = dulo::formatCount(value);
    const std::optional<QLocale> locale = screenLocale();
    if (!locale)
        return QString::fromStdString(own);
    return readableText(
        *locale, value, own, [value](const QLocale &writer) { return writer.toString(value); },
        [](const QString &text) { return numberIn(text, Unit::Count); });
}

QString NumericField::fieldMoney(double value)
{
    const std::string own = dulo::formatMoney(value);
    const std::optional<QLocale> locale = screenLocale();
    if (!locale || !std::isfinite(value))
        return QString::fromStdString(own);
    return readableText(
        *locale, ownFigure(dulo::formatDecimal(value)), own,
        [value](const QLocale &writer) {
            return writer.toCurrencyString(value, QStringLiteral("$"), 2);
        },
        shownMoney);
}

std::optional<double> NumericField::numberIn(const QString &text, Unit unit)
{
    const dulo::TypedNumber typed = readText(text, unit);
    if (typed.kind != dulo::TypedNumber::Kind::Number)
        return std::nullopt;
    return typed.value;
}

std::optional<double> NumericField::shownNumber(const QString &text)
{
    if (!screenLocale())
        return std::nullopt;
    return numberIn(text);
}

std::optional<double> NumericField::shownMoney(const QString &text)
{
    if (!screenLocale())
        return std::nullopt;
    // The currency formats put the dollar sign before or after the figure, the minus sign
    // before or after the dollar sign, or the whole amount between brackets: "-$150.00",
    // "$ -150,00", "-150,00 $", "($150.00)".
    QString amount = text.trimmed();
    const bool bracketed = amount.size() > 2 && amount.startsWith(u'(') && amount.endsWith(u')');
    if (bracketed)
        amount = amount.mid(1, amount.size() - 2).trimmed();
    if (const qsizetype dollar = amount.indexOf(u'$'); dollar >= 0)
        amount = amount.remove(dollar, 1).trimmed();
    const std::optional<double> value = numberIn(amount);
    if (!value || !bracketed)
        return value;
    // "(-$5.00)" is no way of writing an amount.
    if (amount.startsWith(u'-') || amount.startsWith(u'+'))
        return std::nullopt;
    return -*value;
}

QString NumericField::formatFeet(double feet)
{
    return QString::fromStdString(DULOCalculatorMaster::convertFeetToText(feet));
}
