#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Drives the controls of a page the way a contractor does: typing, choosing list items,
// pressing buttons.
namespace PageDriver {

// The control of that name on the page or in the window; a test without it cannot go on.
template <typename T> T *control(QWidget *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Types the text into the field key by key, after the text already there.
inline void type(QLineEdit *field, const QString &text)
{
    field->setCursorPosition(field->text().size());
    QTest::keyClicks(field, text);
}

// Selects everything in the field and deletes it.
inline void clear(QLineEdit *field)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
}

// Ends editing the way the Return key does.
inline void finish(QLineEdit *field)
{
    QTest::keyClick(field, Qt::Key_Return);
}

// Replaces what the field holds as a person does: selects it all, types, and leaves the field.
inline void retype(QLineEdit *field, const QString &text)
{
    clear(field);
    type(field, text);
    finish(field);
}

// Opens the combo's list, moves to the item at the index and takes it with Return.
inline void choose(QComboBox *combo, int index)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    view->setCurrentIndex(view->model()->index(index, combo->modelColumn(), view->rootIndex()));
    QTest::keyClick(view, Qt::Key_Return);
}

// Runs `whileOpen` on the modal window that `open` brings up, once it is up.
inline void withModal(const std::function<void()> &open,
                      const std::function<void(QWidget *)> &whileOpen)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->isModal())
                    modal = window;
            }
        }
        seen = modal != nullptr;
        if (modal)
            whileOpen(modal);
    });
    open();
    QVERIFY2(seen, "no modal window came up");
}

// Clicks the button and answers the message box it brings up, which must have one "OK" button
// and no informative text; gives the box's message (empty when none came up).
inline QString clickAndAcknowledge(QAbstractButton *button)
{
    QString message;
    withModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
              [&](QWidget *modal) {
                  auto *box = qobject_cast<QMessageBox *>(modal);
                  if (!box)
                      return;
                  message = box->text();
                  QCOMPARE(box->informativeText(), QString());
                  QCOMPARE(box->buttons().size(), 1);
                  QCOMPARE(box->buttons().first()->text(), QStringLiteral("OK"));
                  box->buttons().first()->click();
              });
    return message;
}

} // namespace PageDriver
