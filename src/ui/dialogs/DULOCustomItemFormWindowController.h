#pragma once

#include "model/DULOCustomItem.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class DULOCustomItemForm;
}

// The form of one job summary line: its name, quantity, unit and unit price. A new line is
// entered here (delivery, a pump truck, a permit), and an existing one is edited; of a line
// generated from the estimates only the unit price can be changed, since its quantity follows
// the estimates.
//
// The number fields take numbers as the entry pages do, keystroke by keystroke, and are read
// only when the form is saved. The form changes no line itself: it gives back the line as
// saved, and the job summary page makes the change one step of the undo history.
class DULOCustomItemFormWindowController : public QDialog
{
    Q_OBJECT

public:
    explicit DULOCustomItemFormWindowController(QWidget *parent = nullptr);
    ~DULOCustomItemFormWindowController() override;

    // Opens the form over the window of `over` for `item` (none: a new line) and waits until
    // the user saves or cancels it. Gives the line as saved, none when the form was cancelled.
    static std::optional<DULOCustomItem> editCustomItem(QWidget *over, const DULOCustomItem *item);

    // Shows the line (none: empty fields for a new line).
    void setCustomItem(const DULOCustomItem *item);
    // The line as the fields give it now: the shown line with the form's values, or a new line
    // of the contractor's own, shown on the job summary. A number field whose text has no
    // leading number gives 0.
    DULOCustomItem customItem() const;

private:
    // The number in a field; the shown value itself while the field still shows it, so that
    // a unit cost of $33.1645… is not cut to $33.16 by a form saved unchanged.
    double numberIn(const QLineEdit *field, double shownValue, const QString &shownText) const;

    std::unique_ptr<Ui::DULOCustomItemForm> m_ui;
    std::optional<DULOCustomItem> m_item;
    QString m_shownQuantity;
    QString m_shownPrice;
};
