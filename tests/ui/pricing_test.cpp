// The price list window: typed prices, price list files in and out, and each change a step
// of the document's history.
#include "DocumentFixture.h"
#include "PageDriver.h"

#include "files/DULORecordXML.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"
#include "ui/dialogs/DULOPricingWindowController.h"
#include "ui/dialogs/PriceTableModel.h"
#include "ui/document/ProjectDocument.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <functional>

using namespace PageDriver;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const char kThreePrices[] = R"(<?xml version="1.0"?>
<Pricing>
	<PriceItems>
		<PriceItem>
			<PartSize>Four</PartSize>
			<PartType>Straight</PartType>
			<Price>3.50</Price>
		</PriceItem>
		<PriceItem>
			<PartSize>Eight</PartSize>
			<PartType>Corner</PartType>
			<Price>5.25</Price>
		</PriceItem>
		<PriceItem>
			<PartSize>Twelve</PartSize>
			<PartType>HV</PartType>
			<Price>40.00</Price>
		</PriceItem>
	</PriceItems>
</Pricing>
)";

} // namespace

class PricingTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<DocumentFixture>(); }
    void cleanup()
    {
        for (DULODocument *document : m_fixture->controller.documents())
            delete document;
        m_fixture.reset();
    }

    void aNewWorkbookListsEveryPartAtNoPrice()
    {
        DULODocument *document = m_fixture->controller.newDocument();
        inWindow(document, [](QTableView *table) {
            QAbstractItemModel *model = table->model();
            QCOMPARE(model->rowCount(), 44);
            QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("4\" Straight Block"));
            QCOMPARE(model->index(43, 0).data().toString(), QStringLiteral("sarnel"));
            for (int row = 0; row < 44; ++row)
                QCOMPARE(model->index(row, 1).data().toString(), QStringLiteral("$0.00"));
            bool buck = false;
            for (int row = 0; row < 44; ++row)
                buck = buck || model->index(row, 0).data().toString() == u"8\" Dulo Buck";
            QVERIFY(buck);
        });
    }

    void typedPrices_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("dollars") << "$3.50" << 3.5 << "$3.50";
        QTest::newRow("plain") << "12.5" << 12.5 << "$12.50";
        QTest::newRow("letters") << "abc" << 0.0 << "$0.00";
        QTest::newRow("grouping ends the number") << "1,250.00" << 1.0 << "$1.00";
        // As pasted from a spreadsheet.
        QTest::newRow("blank before the dollar sign") << " $12" << 12.0 << "$12.00";
        QTest::newRow("blank after the dollar sign") << "$ 12" << 12.0 << "$12.00";
        QTest::newRow("blanks before the number") << "  12.5" << 12.5 << "$12.50";
    }
    void typedPrices()
    {
        QFETCH(QString, typed);
        QFETCH(double, price);
        QFETCH(QString, shown);
        DULODocument *document = m_fixture->controller.newDocument();
        document->workbook().pricingData.priceItems[0]->price = 7.0;
        inWindow(document, [&](QTableView *table) {
            // Typed into the cell's editor and committed with Return, as a contractor does.
            const QModelIndex cell = table->model()->index(0, 1);
            table->setCurrentIndex(cell);
            table->edit(cell);
            auto *editor = table->findChild<QLineEdit *>();
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key_Return);
            // The view commits the editor's text as the next event is handled.
            QTRY_VERIFY(!table->findChild<QLineEdit *>() ||
                        !table->findChild<QLineEdit *>()->isVisible());
            QCOMPARE(cell.data().toString(), shown);
        });
        QCOMPARE(document->workbook().pricingData.priceItems[0]->price, price);
        // The price is one step; undoing it gives the old price back.
        QVERIFY(document->isWindowModified());
        action(document, "undoAction")->trigger();
        QCOMPARE(document->workbook().pricingData.priceItems[0]->price, 7.0);
        QVERIFY(!document->isWindowModified());
    }

    void openingAPriceListIsOneStep()
    {
        const QString path = m_fixture->path(QStringLiteral("prairie.dp"));
        writeFile(path, kThreePrices);
        DULODocument *document = m_fixture->controller.newDocument();
        m_fixture->panels.openPaths = {path};
        inWindow(document, [](QTableView *table) {
            click(table->window(), "openButton");
            QCOMPARE(table->model()->rowCount(), 3);
            QCOMPARE(table->model()->index(2, 0).data().toString(),
                     QStringLiteral("Dulo Block HV Clips"));
        });
        QCOMPARE(document->workbook().pricingData.getPriceForItemType(
                     DULOWallData::getBlockTypeWithBasicPartString("Corner"), 8),
                 5.25);
        QVERIFY(document->isWindowModified());
        QCOMPARE(action(document, "undoAction")->text(), QStringLiteral("Undo Open Price List"));
        action(document, "undoAction")->trigger();
        QCOMPARE(document->workbook().pricingData.priceItems.size(), std::size_t(44));
    }

    void aBrokenPriceListChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QByteArray cut(kThreePrices);
        cut.truncate(cut.indexOf("<PartType>Corner"));
        QTest::newRow("cut short") << cut << "There was an error opening the file.";
        // Entries, but not in a list of prices: no price list, and no prices added.
        QByteArray stray(kThreePrices);
        stray.replace("\t<PriceItems>\n", "").replace("\t</PriceItems>\n", "");
        QTest::newRow("entries without PriceItems")
            << stray << "There was an error opening the file.";
        QTest::newRow("not text")
            << QByteArray("<?xml version=\"1.0\"?>\n<Pricing>\xff\xfe</Pricing>\n")
            << "There was an error opening the file. The file may be corrupted or of the wrong "
               "format.";
    }
    void aBrokenPriceListChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = m_fixture->path(QStringLiteral("half.dp"));
        writeFile(path, bytes);
        DULODocument *document = m_fixture->controller.newDocument();
        document->workbook().pricingData.priceItems[3]->price = 9.0;
        const auto before = document->workbook().pricingData.priceItems;
        m_fixture->panels.openPaths = {path};
        m_fixture->alerts.answer(0);
        inWindow(document, [](QTableView *table) {
            click(table->window(), "openButton");
            QCOMPARE(table->model()->rowCount(), 44);
        });
        QCOMPARE(m_fixture->alerts.messages(), QStringList{message});
        const std::string informative = m_fixture->alerts.requests.front().informativeText;
        QVERIFY2(QString::fromStdString(informative).startsWith(u"half.dp: "), informative.c_str());
        QVERIFY(document->workbook().pricingData.priceItems == before);
        QCOMPARE(document->workbook().pricingData.priceItems[3]->price, 9.0);
        QVERIFY(!document->isWindowModified());
    }

    void savingWritesThePriceListOrSaysWhyNot()
    {
        DULODocument *document = m_fixture->controller.newDocument();
        document->workbook().pricingData.priceItems[0]->price = 3.5;
        const QString path = m_fixture->path(QStringLiteral("mine.dp"));
        m_fixture->panels.savePaths = {path, m_fixture->path(QStringLiteral("no folder/x.dp"))};
        m_fixture->alerts.answer(0);
        inWindow(document, [](QTableView *table) {
            click(table->window(), "saveButton");
            click(table->window(), "saveButton");
        });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), getFullXMLString(document->workbook().pricingData));
        QCOMPARE(m_fixture->alerts.messages(),
                 QStringList{QStringLiteral("The file could not be saved.")});
        // Which file and why, a sentence like the other file alerts'.
        QCOMPARE(QString::fromStdString(m_fixture->alerts.requests.front().informativeText),
                 QStringLiteral("x.dp: cannot create a temporary file in %1: No such file or "
                                "directory.")
                     .arg(m_fixture->path(QStringLiteral("no folder"))));
        QCOMPARE(m_fixture->panels.saveTypes,
                 QStringList({QStringLiteral("dp"), QStringLiteral("dp")}));
    }

    // A price list the reader would refuse is not written: the contractor hears why, with its
    // size, and the list saved before is kept.
    void priceListTooLargeToOpenAgainIsNotSaved()
    {
        const QString path = m_fixture->path(QStringLiteral("mine.dp"));
        writeFile(path, kThreePrices);
        DULODocument *document = m_fixture->controller.newDocument();
        // One entry many times over, at a price of 301 digits: cheap to hold, 71 MB written.
        auto &items = document->workbook().pricingData.priceItems;
        items.assign(170'000, std::make_shared<DULOPriceItem>(8, 0, 1e300));
        m_fixture->panels.savePaths = {path};
        m_fixture->alerts.answer(0);
        inWindow(document, [](QTableView *table) { click(table->window(), "saveButton"); });
        QCOMPARE(m_fixture->alerts.requests.size(), std::size_t{1});
        const dulo::AlertRequest &alert = m_fixture->alerts.requests.front();
        QCOMPARE(alert.message, std::string("The file could not be saved."));
        QCOMPARE(QString::fromStdString(alert.informativeText),
                 QStringLiteral("mine.dp: The price list is too large to save (71 MB); the "
                                "largest file Dulo Estimator opens is 64 MiB."));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(kThreePrices));
        // Nor is a temporary file left beside it.
        QCOMPARE(QDir(m_fixture->folder.path())
                     .entryList({QStringLiteral("*mine.dp*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("mine.dp")});
    }

private:
    static QAction *action(DULODocument *document, const char *name)
    {
        return document->findChild<QAction *>(QLatin1String(name));
    }
    static void click(QWidget *window, const char *name)
    {
        QTest::mouseClick(window->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }

    // Opens the document's price list window, runs `work` on its table and closes it.
    static void inWindow(DULODocument *document, const std::function<void(QTableView *)> &work)
    {
        withModal([&] { document->editPricing(); },
                  [&](QWidget *modal) {
                      auto *table = modal->findChild<QTableView *>(QStringLiteral("pricingTable"));
                      QVERIFY(table);
                      work(table);
                      click(modal, "closeButton");
                  });
    }

    std::unique_ptr<DocumentFixture> m_fixture;
};

QTEST_MAIN(PricingTest)
#include "pricing_test.moc"
