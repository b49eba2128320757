// A window action that runs out of memory: the desktop program's application stops it with one
// alert and goes on, where Qt's event loop would have ended the program with the user's work.

#include "ui/document/GuardedApplication.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <new>
#include <stdexcept>

namespace {

// The texts of the next alert, which is then closed as the user would.
struct AlertWatch
{
    QStringList texts;
    int shown = 0;

    void start()
    {
        auto *timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [this, timer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            ++shown;
            texts = {box->text(), box->informativeText()};
            box->buttons().front()->click();
            timer->deleteLater();
        });
        timer->start(10);
    }
};

} // namespace

class OutOfMemoryTest : public QObject
{
    Q_OBJECT

private slots:
    void aButtonThatRunsOutOfMemoryIsStoppedWithOneAlert_data();
    void aButtonThatRunsOutOfMemoryIsStoppedWithOneAlert();
};

void OutOfMemoryTest::aButtonThatRunsOutOfMemoryIsStoppedWithOneAlert_data()
{
    QTest::addColumn<bool>("lengthError");
    QTest::newRow("std::bad_alloc") << false;
    QTest::newRow("std::length_error") << true;
}

void OutOfMemoryTest::aButtonThatRunsOutOfMemoryIsStoppedWithOneAlert()
{
    QFETCH(bool, lengthError);
    QPushButton button(QStringLiteral("Work Out"));
    int clicks = 0;
    connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        if (lengthError)
            throw std::length_error("vector::reserve");
        throw std::bad_alloc();
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    AlertWatch watch;
    watch.start();
    // Two clicks before the alert is up say it once.
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QTRY_COMPARE(watch.shown, 1);
    const dulo::AlertRequest alert = GuardedApplication::getOutOfMemoryAlert();
    QCOMPARE(watch.texts, QStringList({QString::fromStdString(alert.message),
                                       QString::fromStdString(alert.informativeText)}));
    QTest::qWait(50);
    QCOMPARE(watch.shown, 1);

    // The program goes on: the button is still there to be clicked, and says so again.
    AlertWatch again;
    again.start();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 3);
    QTRY_COMPARE(again.shown, 1);
}

int main(int argc, char *argv[])
{
    GuardedApplication application(argc, argv);
    OutOfMemoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "outofmemory_test.moc"
