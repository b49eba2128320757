#include "ui/pages/NumericField.h"

#include <QLineEdit>

#include <charconv>
#include <string>
#include <system_error>

namespace {

bool isPlainNumber(const QString &text)
{
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    bool digits = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

} // namespace

std::optional<double> NumericField::parse(const QString &text)
{
    if (!isPlainNumber(text))
        return std::nullopt;
    // from_chars takes no plus sign; the rest is already known to be plain ASCII.
    std::string ascii = text.toStdString();
    if (ascii.front() == '+')
        ascii.erase(0, 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    // A typed "-0" is stored as a plain 0, so the field never shows "-0.00".
    return value == 0.0 ? 0.0 : value;
}

QString NumericField::cleaned(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept.append(c);
    }
    return kept.isEmpty() ? QStringLiteral("0") : kept;
}

std::optional<double> NumericField::takeKeystroke(QLineEdit *field, Unit)
{
    const QString text = field->text();
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<double> value = parse(text))
        return value;
    field->setText(cleaned(text));
    return 0.0;
}

QString NumericField::formatDecimal(double value)
{
    return QString::number(value, 'f', 2);
}

QString NumericField::formatCount(std::int32_t value)
{
    return QString::number(value);
}
