#include "ui/dialogs/DULOCustomItemFormWindowController.h"

#include "ui_DULOCustomItemForm.h"

#include "platform/WindowFit.h"
#include "ui/pages/NumericField.h"

#include <QLocale>
#include <QPushButton>

#include <charconv>
#include <optional>
#include <string>

namespace {

// Any decimal point of the default locale other than a comma is treated as a full stop.
char localeSeparator()
{
    return QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

// The number a text starts with ("12.5" of "12.5.3"), 0 when it starts with none.
double leadingNumber(const std::string &text, char separator)
{
    // The text is rebuilt in the one form std::from_chars reads: no leading plus sign, and a full
    // stop as the decimal point whatever the locale.
    std::string number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    // Only the first point or separator counts and a second one ends the number: with a comma as
    // separator, "1.234,5" becomes "1.234" and the rest is dropped.
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (!point && (c == '.' || c == separator)) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    // A sign or a point alone, such as "-" or ".", is no number.
    if (!digits)
        return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    // A number too large for a double is reported as an error and gives 0 as well.
    return error == std::errc() ? value : 0.0;
}

} // namespace

DULOCustomItemFormWindowController::DULOCustomItemFormWindowController(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DULOCustomItemForm>())
{
    m_ui->setupUi(this);
    for (QLineEdit *field : {m_ui->quantity, m_ui->pricePerUnit}) {
        connect(field, &QLineEdit::textEdited, this,
                [field] { NumericField::takeKeystroke(field, NumericField::Unit::Decimal); });
    }
    connect(m_ui->save, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->cancel, &QPushButton::clicked, this, &QDialog::reject);
    setCustomItem(nullptr);
    // The title shows whole, and the dialog fits a small screen at a large scale.
    dulo::fitDialog(this);
}

DULOCustomItemFormWindowController::~DULOCustomItemFormWindowController() = default;

std::optional<DULOCustomItem>
DULOCustomItemFormWindowController::editCustomItem(QWidget *over, const DULOCustomItem *item)
{
    DULOCustomItemFormWindowController form(over ? over->window() : nullptr);
    form.setCustomItem(item);
    form.setWindowModality(Qt::WindowModal);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.customItem();
}

void DULOCustomItemFormWindowController::setCustomItem(const DULOCustomItem *item)
{
    m_item = item ? std::optional<DULOCustomItem>(*item) : std::nullopt;
    m_shownQuantity = item ? NumericField::fieldDecimal(item->quantity) : QString();
    m_shownPrice = item ? NumericField::fieldDecimal(item->cost) : QString();
    m_ui->name->setText(item ? QString::fromStdString(item->name) : QString());
    m_ui->quantity->setText(m_shownQuantity);
    m_ui->unit->setCurrentText(item ? QString::fromStdString(item->unit) : QString());
    m_ui->pricePerUnit->setText(m_shownPrice);
    // A generated line's name, quantity and unit come from the estimates.
    const bool own = !item || !item->tiedToWorkbook;
    m_ui->name->setEnabled(own);
    m_ui->quantity->setEnabled(own);
    m_ui->unit->setEnabled(own);
    (own ? static_cast<QWidget *>(m_ui->name) : m_ui->pricePerUnit)->setFocus();
}

DULOCustomItem DULOCustomItemFormWindowController::customItem() const
{
    // Starting from the whole stored line carries over the members that have no field in the form.
    DULOCustomItem line;
    if (m_item) {
        line = *m_item;
    } else {
        line.tiedToWorkbook = false;
        line.visible = true;
    }
    // For a generated line these three fields are not even read, so its values stay exactly as
    // stored.
    if (!line.tiedToWorkbook) {
        line.name = m_ui->name->text().toStdString();
        line.quantity = numberIn(m_ui->quantity, line.quantity, m_shownQuantity);
        line.unit = m_ui->unit->currentText().toStdString();
    }
    line.cost = numberIn(m_ui->pricePerUnit, line.cost, m_shownPrice);
    return line;
}

double DULOCustomItemFormWindowController::numberIn(const QLineEdit *field, double shownValue,
                                                    const QString &shownText) const
{
    const QString text = field->text();
    if (m_item && text == shownText)
        return shownValue;
    // Typed as the locale writes numbers ("1.234,5" in Germany), or at least starting with one.
    if (const std::optional<double> number = NumericField::numberIn(text))
        return *number;
    return leadingNumber(text.toStdString(), localeSeparator());
}
