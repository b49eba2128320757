#include "ui/pages/WorksheetPage.h"

#include "model/DULOAlerts.h"
#include "model/DULOWorkbook.h"
#include "platform/TextAlerts.h"
#include "ui/dialogs/DULOInfoPopupWindowController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QLayout>
#include <QShortcut>
#include <QVariant>

#include <functional>
#include <utility>

WorksheetPage::WorksheetPage(ProjectDocument &document, int tab, QWidget *parent)
    : QWidget(parent), m_document(document), m_worksheet(document.workbook().worksheets.front()),
      m_tab(tab)
{
}

void WorksheetPage::showWorksheet(std::shared_ptr<DULOWorksheet> worksheet)
{
    if (worksheet)
        m_worksheet = std::move(worksheet);
}

DULOWorkbook &WorksheetPage::workbook() const
{
    return m_document.workbook();
}

int WorksheetPage::runAlert(const dulo::AlertRequest &request)
{
    return m_document.alerts().runAlert(request);
}

void WorksheetPage::showWallDataRetrieved()
{
    dulo::AlertRequest request;
    request.message = tr("Wall data retrieved.").toStdString();
    request.style = dulo::AlertStyle::Informational;
    request.buttons = {tr("OK").toStdString()};
    runAlert(request);
}

void WorksheetPage::connectInfoButtons()
{
    const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        const QVariant picture = button->property("helpPicture");
        if (!picture.isValid())
            continue;
        const std::optional<std::int32_t> infoType =
            DULOInfoPopupWindowController::infoTypeForPictureName(picture.toString());
        button->setFocusPolicy(Qt::ClickFocus);
        connect(button, &QAbstractButton::clicked, this,
                [this, infoType] { DULOInfoPopupWindowController::showInfo(this, infoType); });
        if (!infoType)
            continue;
        noteHelpOf(button, *infoType);
        button->setToolTip(
            tr("%1 (%2 in the field)")
                .arg(button->toolTip(), DULOInfoPopupWindowController::helpKeyText()));
    }
    auto *helpKey = new QShortcut(DULOInfoPopupWindowController::helpKey(), this);
    helpKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(helpKey, &QShortcut::activated, this, [this] { showHelpOfFocusedField(); });
}

void WorksheetPage::noteHelpOf(QAbstractButton *button, std::int32_t infoType)
{
    std::function<void(QLayoutItem *)> note = [&](QLayoutItem *item) {
        if (QLayout *inner = item->layout()) {
            for (int i = 0; i < inner->count(); ++i)
                note(inner->itemAt(i));
            return;
        }
        QWidget *control = item->widget();
        if (control && control != button && !m_helpOfControl.contains(control))
            m_helpOfControl.insert(control, infoType);
    };
    for (QLayout *layout : findChildren<QLayout *>()) {
        const int at = layout->indexOf(button);
        if (at < 0)
            continue;
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int row = 0, rows = 0, column = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            for (int i = 0; i < grid->count(); ++i) {
                int itemRow = 0, itemRows = 0;
                grid->getItemPosition(i, &itemRow, &column, &itemRows, &columns);
                if (itemRow < row + rows && itemRow + itemRows > row)
                    note(grid->itemAt(i));
            }
        } else {
            // A row of buttons: back from the help button to the gap before its group.
            for (int i = at - 1; i >= 0; --i) {
                QLayoutItem *item = layout->itemAt(i);
                if (item->spacerItem() ||
                    (item->widget() && item->widget()->property("helpPicture").isValid()))
                    break;
                note(item);
            }
        }
        return;
    }
}

std::optional<std::int32_t> WorksheetPage::helpForControl(const QWidget *control) const
{
    // A field may be made of several controls (a list with its text, a stepper's buttons and
    // number): the nearest one the help knows counts.
    for (const QWidget *widget = control; widget && widget != this;
         widget = widget->parentWidget()) {
        const auto found = m_helpOfControl.constFind(widget);
        if (found != m_helpOfControl.cend())
            return *found;
    }
    return std::nullopt;
}

bool WorksheetPage::showHelpOfFocusedField()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        return false;
    const std::optional<std::int32_t> infoType = helpForControl(focused);
    if (!infoType)
        return false;
    DULOInfoPopupWindowController::showInfo(this, infoType);
    return true;
}
