#include "ui/pages/WorksheetPage.h"

#include "ui/dialogs/DULOInfoPopupWindowController.h"

#include <QAbstractButton>
#include <QVariant>

void WorksheetPage::endEditing()
{
    if (m_history)
        m_history->endMerging();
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
