#include "PageDocument.h"
#include "PageDriver.h"

#include "ui/dialogs/DULOInfoPopupWindowController.h"
#include "ui/pages/DULOManHoursEntryViewController.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

using namespace PageDriver;

class InfoPopupTest : public QObject
{
    Q_OBJECT

private:
    // Renders the drawing at its own size on white. Size, background and pixel format must all
    // agree with the popup's picture, because the images are compared pixel by pixel.
    static QImage drawn(const QString &name)
    {
        QSvgRenderer renderer(DULOInfoPopupWindowController::resourcePathForPictureName(name));
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize())));
        return image;
    }
    static QPixmap shownPicture(const DULOInfoPopupWindowController &popup)
    {
        return popup.findChild<QLabel *>(QStringLiteral("image"))->pixmap();
    }

private slots:
    // Covers both ends of the range, 0 and 30, some numbers between, and the first number outside
    // on either side.
    void infoTypesNameTheirPictures_data()
    {
        QTest::addColumn<int>("infoType");
        QTest::addColumn<QString>("picture");
        QTest::newRow("0") << 0 << "Wall_Height_Info";
        QTest::newRow("3") << 3 << "Corner_Info";
        QTest::newRow("13") << 13 << "Lumora_Stick_Info";
        QTest::newRow("16") << 16 << "Man_Hours_Info";
        QTest::newRow("20") << 20 << "LF_Corbel_Curb_Taper_Info";
        QTest::newRow("30") << 30 << "Custom_Item_Template_Info";
        QTest::newRow("31") << 31 << "";
        QTest::newRow("-1") << -1 << "";
    }
    void infoTypesNameTheirPictures()
    {
        QFETCH(int, infoType);
        QFETCH(QString, picture);
        // A number without a picture gives no value, which value_or turns into the empty string of
        // the last two rows.
        QCOMPARE(
            DULOInfoPopupWindowController::pictureNameForInfoType(infoType).value_or(QString()),
            picture);
    }

    void everyPictureIsADrawingOfItsOwn()
    {
        // A set drops equal entries, so two info types sharing the same file contents would leave
        // 30 drawings instead of 31.
        QSet<QByteArray> drawings;
        for (int infoType = 0; infoType <= 30; ++infoType) {
            // Dereferenced without a check, which holds because the loop stays within 0 to 30,
            // where each number has a name.
            const QString name = *DULOInfoPopupWindowController::pictureNameForInfoType(infoType);
            QFile file(DULOInfoPopupWindowController::resourcePathForPictureName(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            const QByteArray svg = file.readAll();
            QSvgRenderer renderer(svg);
            QVERIFY2(renderer.isValid(), qPrintable(name));
            QVERIFY2(renderer.defaultSize().width() >= 400 &&
                         renderer.defaultSize().height() >= 250,
                     qPrintable(name));
            // The labels must still be text elements, not shapes.
            QVERIFY2(svg.contains("<text"), qPrintable(name));
            drawings.insert(svg);
        }
        QCOMPARE(drawings.size(), 31);
    }

    void popupShowsThePictureOfItsInfoType()
    {
        DULOInfoPopupWindowController popup;
        popup.setBackgroundImage(13);
        QCOMPARE(popup.backgroundImage(), 13);
        // Image comparison takes the format into account, and a pixmap may come back in another
        // one, so it is converted to that of drawn().
        QCOMPARE(shownPicture(popup).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 drawn(QStringLiteral("Lumora_Stick_Info")));
    }

    void unknownInfoTypesShowAnEmptyPopupThatStillCloses_data()
    {
        QTest::addColumn<int>("infoType");
        QTest::newRow("31") << 31;
        QTest::newRow("-1") << -1;
        // The column holds plain integers, so -100 stands for no info type at all and becomes
        // nullopt below.
        QTest::newRow("none") << -100;
    }
    void unknownInfoTypesShowAnEmptyPopupThatStillCloses()
    {
        QFETCH(int, infoType);
        // Starts as false, so a popup that never appeared, or a modal window of another class,
        // fails the test.
        bool empty = false;
        withModal(
            [&] {
                DULOInfoPopupWindowController::showInfo(
                    nullptr,
                    infoType == -100 ? std::nullopt : std::optional<std::int32_t>(infoType));
            },
            [&](QWidget *modal) {
                auto *popup = qobject_cast<DULOInfoPopupWindowController *>(modal);
                if (!popup)
                    return;
                empty = shownPicture(*popup).isNull();
                // The click is what ends showInfo(); the check after the call confirms that no
                // modal window is left.
                QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("closeButton")),
                                  Qt::LeftButton);
            });
        QVERIFY(empty);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The man hours page's pictures tell of the button that takes the figures from the wall
    // entry page by the name the button carries.
    void picturesNameThePullButtonAsItReads()
    {
        PageDocument project;
        DULOManHoursEntryViewController page(project.document);
        QString pull = page.findChild<QPushButton *>(QStringLiteral("pullData"))->text();
        pull.remove(u'&');
        QCOMPARE(pull, QStringLiteral("Pull from Wall"));
        int telling = 0;
        for (int infoType = 0; infoType <= 30; ++infoType) {
            const QString name = *DULOInfoPopupWindowController::pictureNameForInfoType(infoType);
            QFile file(DULOInfoPopupWindowController::resourcePathForPictureName(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString svg = QString::fromUtf8(file.readAll());
            QVERIFY2(!svg.contains(QStringLiteral("Pull Data")), qPrintable(name));
            telling += svg.contains(pull) ? 1 : 0;
        }
        // Square feet of wall and of openings, corners and T's, corbel, curb and taper, height.
        QCOMPARE(telling, 5);
    }

    void popupSitsOverTheWindowItWasOpenedFrom()
    {
        QWidget window;
        // The call is given this inner widget, while the popup's parent must be the window around
        // it.
        auto *inside = new QWidget(&window);
        window.show();
        // Filled in while the popup is up, since it need not outlive the call to showInfo().
        QWidget *parent = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        withModal([&] { DULOInfoPopupWindowController::showInfo(inside, 2); },
                  [&](QWidget *modal) {
                      parent = modal->parentWidget();
                      modality = modal->windowModality();
                      modal->close();
                  });
        QCOMPARE(parent, &window);
        QCOMPARE(modality, Qt::WindowModal);
    }
};

QTEST_MAIN(InfoPopupTest)
#include "infopopup_test.moc"
