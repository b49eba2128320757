#include "platform/WindowFit.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace dulo {

void fitToScreen(QWidget *window)
{
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen *screen = owner->screen();
    if (!screen || window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect available = screen->availableGeometry();
    QSize frameExtra = window->frameGeometry().size() - window->size();
    if (!window->testAttribute(Qt::WA_WState_Created) || frameExtra.isEmpty())
        frameExtra = QSize(kFrameAllowanceWidth, kFrameAllowanceHeight);
    // A window cannot be made smaller than its contents allow; pages and lists scroll within.
    const QSize room = (available.size() - frameExtra).expandedTo(window->minimumSizeHint());
    window->resize(window->size().boundedTo(room));

    // A window that was given no place is placed by the desktop, which keeps it on the screen.
    if (!window->testAttribute(Qt::WA_Moved))
        return;
    const QSize outer = window->size() + frameExtra;
    QPoint place = window->frameGeometry().topLeft();
    place.setX(std::max(available.left(),
                        std::min(place.x(), available.left() + available.width() - outer.width())));
    place.setY(std::max(available.top(), std::min(place.y(), available.top() + available.height() -
                                                                 outer.height())));
    if (place != window->frameGeometry().topLeft())
        window->move(place);
}

void fitDialog(QDialog *dialog)
{
    dialog->adjustSize();
    // Title bars draw their titles in a heavier face than the dialog's own text.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int titleWidth =
        QFontMetrics(titleFont).horizontalAdvance(dialog->windowTitle()) + kTitleBarControlsWidth;
    if (dialog->width() < titleWidth) {
        dialog->setMinimumWidth(std::max(dialog->minimumWidth(), titleWidth));
        dialog->resize(titleWidth, dialog->height());
    }
    fitToScreen(dialog);
}

} // namespace dulo
