#include "ui/pages/WorksheetPage.h"

#include "model/DULOAlerts.h"
#include "model/DULOWorkbook.h"
#include "platform/TextAlerts.h"
#include "ui/dialogs/DULOInfoPopupWindowController.h"

#include <QAbstractButton>
#include <QVariant>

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
    }
}
