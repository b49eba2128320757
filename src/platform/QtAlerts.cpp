#include "platform/QtAlerts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <vector>

namespace dulo {

namespace {

QMessageBox::Icon iconForStyle(AlertStyle style)
{
    switch (style) {
    case AlertStyle::Warning:
        return QMessageBox::Warning;
    case AlertStyle::Critical:
        return QMessageBox::Critical;
    case AlertStyle::Informational:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleForButton(const std::string &title, std::size_t index)
{
    if (title == "Cancel")
        return QMessageBox::RejectRole;
    if (title == "Don't Save" || title == "Discard")
        return QMessageBox::DestructiveRole;
    if (title == "No")
        return QMessageBox::NoRole;
    return index == 0 ? QMessageBox::AcceptRole : QMessageBox::ActionRole;
}

// A message box set up from a request; the buttons are kept in the order of the request so that
// the answer is the request's index whatever order the platform shows them in.
struct AlertBox
{
    AlertBox(QWidget *parent, const AlertRequest &request) : box(parent)
    {
        box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
        // The texts name files and worksheets, which may hold anything, such as "<u>plan":
        // they are shown as they are, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(QString::fromStdString(request.message));
        if (!request.informativeText.empty()) {
            box.setInformativeText(QString::fromStdString(request.informativeText));
            // QMessageBox has no text format of its own for the informative text.
            if (auto *informative =
                    box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
                informative->setTextFormat(Qt::PlainText);
        }
        const QMessageBox::Icon icon = iconForStyle(request.style);
        if (icon != QMessageBox::NoIcon) {
            box.setIcon(icon);
        } else if (!QApplication::windowIcon().isNull()) {
            // A plain question shows the application's own icon.
            box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
        }

        std::vector<std::string> titles = request.buttons;
        if (titles.empty())
            titles.push_back("OK");
        for (std::size_t i = 0; i < titles.size(); ++i)
            buttons.push_back(
                box.addButton(QString::fromStdString(titles[i]), roleForButton(titles[i], i)));
        const std::size_t preferred =
            request.defaultButton >= 0 &&
                    static_cast<std::size_t>(request.defaultButton) < buttons.size()
                ? static_cast<std::size_t>(request.defaultButton)
                : 0;
        box.setDefaultButton(qobject_cast<QPushButton *>(buttons[preferred]));

        QAbstractButton *escape = buttons.back();
        for (std::size_t i = 0; i < titles.size(); ++i) {
            if (titles[i] == "Cancel")
                escape = buttons[i];
        }
        box.setEscapeButton(escape);
    }

    // Puts a widget between the message and the buttons.
    void insertAccessory(QWidget *accessory)
    {
        auto *grid = qobject_cast<QGridLayout *>(box.layout());
        QDialogButtonBox *buttonBox = box.findChild<QDialogButtonBox *>();
        if (!grid || !buttonBox) {
            box.layout()->addWidget(accessory);
            return;
        }
        grid->removeWidget(buttonBox);
        const int row = grid->rowCount();
        // The message sits in the third column, after the icon and a spacer.
        grid->addWidget(accessory, row, 2, 1, 1, Qt::AlignLeft);
        grid->addItem(new QSpacerItem(1, 12, QSizePolicy::Fixed, QSizePolicy::Fixed), row + 1, 0);
        grid->addWidget(buttonBox, row + 2, 0, 1, grid->columnCount());
    }

    int run()
    {
        box.exec();
        QAbstractButton *clicked = box.clickedButton();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i] == clicked)
                return static_cast<int>(i);
        }
        // Closed from the title bar: the answer of the escape button.
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i] == box.escapeButton())
                return static_cast<int>(i);
        }
        return static_cast<int>(buttons.size()) - 1;
    }

    QMessageBox box;
    std::vector<QAbstractButton *> buttons;
};

} // namespace

QtAlerts::QtAlerts(QWidget *parent) : m_parent(parent) {}

int QtAlerts::runAlert(const AlertRequest &request)
{
    AlertBox alert(m_parent.data(), request);
    return alert.run();
}

int QtAlerts::runTextAlert(const AlertRequest &request, TextAccessory accessory, std::string &text)
{
    AlertBox alert(m_parent.data(), request);
    int answer = 0;
    if (accessory == TextAccessory::Field || accessory == TextAccessory::Password) {
        auto *field = new QLineEdit(QString::fromStdString(text));
        field->setObjectName(QStringLiteral("alertTextField"));
        if (accessory == TextAccessory::Password)
            field->setEchoMode(QLineEdit::Password);
        field->setMinimumSize(kFieldWidth, kFieldHeight);
        field->setMaximumHeight(kFieldHeight);
        field->selectAll();
        alert.insertAccessory(field);
        field->setFocus();
        answer = alert.run();
        text = field->text().toStdString();
    } else {
        auto *editor = new QPlainTextEdit(QString::fromStdString(text));
        editor->setObjectName(QStringLiteral("alertTextEditor"));
        editor->setFixedSize(kEditorSize, kEditorSize);
        // Return starts a new line in the notes, not the Done button.
        editor->setTabChangesFocus(true);
        alert.insertAccessory(editor);
        editor->setFocus();
        answer = alert.run();
        text = editor->toPlainText().toStdString();
    }
    return answer;
}

} // namespace dulo
