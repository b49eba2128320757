#include "ui/pages/NumericField.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULONumberFormat.h"
#include "model/DULOTypedNumber.h"

#include <QLineEdit>
#include <QLocale>

std::optional<double> NumericField::takeKeystroke(QLineEdit *field, Unit unit)
{
    // Where the person's locale writes decimals with a comma, a typed comma is the point.
    const char separator = QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    const dulo::TypedNumber typed =
        dulo::readTypedNumber(field->text().toStdString(), separator, unit == Unit::Feet);
    switch (typed.kind) {
    case dulo::TypedNumber::Kind::Nothing:
        return std::nullopt;
    case dulo::TypedNumber::Kind::Number:
        return typed.value;
    case dulo::TypedNumber::Kind::Replaced:
        field->setText(QString::fromStdString(typed.replacement));
        return 0.0;
    }
    return std::nullopt;
}

QString NumericField::formatDecimal(double value)
{
    return QString::fromStdString(dulo::formatDecimal(value));
}

QString NumericField::formatCount(std::int32_t value)
{
    return QString::fromStdString(dulo::formatCount(value));
}

QString NumericField::formatFeet(double feet)
{
    return QString::fromStdString(DULOCalculatorMaster::convertFeetToText(feet));
}
