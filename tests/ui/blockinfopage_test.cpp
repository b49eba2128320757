#include "PageDocument.h"
#include "PageDriver.h"

#include "model/DULOWall.h"
#include "model/DULOWorksheet.h"
#include "support/WorkedExample.h"
#include "ui/pages/DULOBlockInfoViewController.h"
#include "ui/pages/PartTableModel.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace PageDriver;

class BlockInfoPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageDocument> m_project;
    std::shared_ptr<DULOWorksheet> m_worksheet;
    std::unique_ptr<DULOBlockInfoViewController> m_page;

    DULOWall &wall() { return m_worksheet->wallData; }
    QString shown(const char *name)
    {
        return m_page->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
    QComboBox *waste() { return m_page->findChild<QComboBox *>(QStringLiteral("wastePercentage")); }
    QTableView *table() { return m_page->findChild<QTableView *>(QStringLiteral("partTable")); }
    // The texts of one row of the parts table, as drawn.
    QStringList row(int type)
    {
        QStringList cells;
        const QAbstractItemModel *model = table()->model();
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(type, column).data().toString();
        return cells;
    }
    void reload() { m_page->loadValues(); }
    void useWorkedExample()
    {
        wall() = makeWorkedExampleWall();
        reload();
    }

private slots:
    void init()
    {
        m_project = std::make_unique<PageDocument>();
        m_worksheet = m_project->worksheet();
        m_page = std::make_unique<DULOBlockInfoViewController>(m_project->document);
        reload();
        m_page->show();
    }
    void cleanup()
    {
        m_page.reset();
        m_worksheet.reset();
        m_project.reset();
    }

    void controlsAndColumnsAreThere()
    {
        for (const char *name : {"blockSize", "totalWeight", "trucks"})
            QVERIFY2(m_page->findChild<QLabel *>(QString::fromLatin1(name)), name);
        QVERIFY(waste());
        QVERIFY(table());
        // One row for each part type, 0 to 16; the loops and row numbers below rely on it.
        QCOMPARE(table()->model()->rowCount(), 17);
        const QStringList identifiers = {
            QStringLiteral("partColumn"),         QStringLiteral("actualBlockCountColumn"),
            QStringLiteral("perBundleColumn"),    QStringLiteral("roundedColumn"),
            QStringLiteral("totalBundlesColumn"), QStringLiteral("weightColumn")};
        QCOMPARE(table()->model()->columnCount(), identifiers.size());
        for (int column = 0; column < identifiers.size(); ++column) {
            // Compares the identifiers column by column, so a changed order fails too. The other
            // tests read cells by these positions.
            QCOMPARE(table()
                         ->model()
                         ->headerData(column, Qt::Horizontal, PartTableModel::IdentifierRole)
                         .toString(),
                     identifiers[column]);
        }
        const QModelIndex cell = table()->model()->index(0, 1);
        QCOMPARE(cell.data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::Alignment(Qt::AlignCenter));
        QVERIFY(!(cell.flags() & Qt::ItemIsEditable));
    }

    void defaultWallOrdersNothing()
    {
        QCOMPARE(shown("blockSize"), QStringLiteral("8\""));
        QCOMPARE(shown("totalWeight"), QStringLiteral("0.00 lbs"));
        QCOMPARE(shown("trucks"), QStringLiteral("0.00"));
        // The list starts at 0%, so an item's index is also its percentage; a new wall stands at
        // 2%.
        QCOMPARE(waste()->currentIndex(), 2);
        QCOMPARE(waste()->currentText(), QStringLiteral("2%"));
        // Column 2 is left out because the bundle size is not zero for every part: a straight 8"
        // block comes 12 to a bundle even when none is ordered.
        for (int type = 0; type < 17; ++type) {
            const QStringList cells = row(type);
            QCOMPARE(cells[1], QStringLiteral("0"));
            QCOMPARE(cells[3], QStringLiteral("0"));
            QCOMPARE(cells[4], QStringLiteral("0"));
            QCOMPARE(cells[5], QStringLiteral("0.00"));
        }
        // Every part type is listed, also those not made in 8".
        QCOMPARE(row(0)[0], QStringLiteral("Straight Block"));
        QCOMPARE(row(10), QStringList({QStringLiteral("Radius Block"), QStringLiteral("0"),
                                       QStringLiteral("0"), QStringLiteral("0"),
                                       QStringLiteral("0"), QStringLiteral("0.00")}));
        QCOMPARE(row(11)[0], QStringLiteral("Dulo Buck"));
        QCOMPARE(row(13)[0], QStringLiteral("Dulo Block HV Clips"));
        QCOMPARE(row(16)[0], QStringLiteral("sarnel"));
    }

    void workedExample()
    {
        useWorkedExample();
        // 80 blocks and 2% waste make 81.6, shown as 82. At 12 to a bundle that takes 7 bundles,
        // or 84 blocks, and the weight is that of the 84 blocks delivered: 7 x 90 lbs = 630.
        QCOMPARE(row(0), QStringList({QStringLiteral("Straight Block"), QStringLiteral("82"),
                                      QStringLiteral("12"), QStringLiteral("84"),
                                      QStringLiteral("7"), QStringLiteral("630.00")}));
        QCOMPARE(row(13), QStringList({QStringLiteral("Dulo Block HV Clips"), QStringLiteral("250"),
                                       QStringLiteral("250"), QStringLiteral("250"),
                                       QStringLiteral("1"), QStringLiteral("18.00")}));
        QCOMPARE(shown("totalWeight"), QStringLiteral("1699.92 lbs"));
    }

    void noWasteOrdersFewerStraightBlocks()
    {
        useWorkedExample();
        // Made after the example is loaded, so that only the choices below are counted.
        QSignalSpy changes(m_page.get(), &WorksheetPage::documentChanged);
        const QString trucksBefore = shown("trucks");
        choose(waste(), 0);
        QCOMPARE(wall().wastePercentage, 0.0);
        QCOMPARE(changes.count(), 1);
        // Without waste the count falls from 82 to 80, but 80 / 12 still rounds up to 7 bundles,
        // so the load and the trucks stay as they were.
        QCOMPARE(row(0).mid(1, 4), QStringList({QStringLiteral("80"), QStringLiteral("12"),
                                                QStringLiteral("84"), QStringLiteral("7")}));
        QCOMPARE(shown("trucks"), trucksBefore);
        // Taking the item already chosen must not mark the document as changed again.
        choose(waste(), 0);
        QCOMPARE(changes.count(), 1);
    }

    void choosingAWasteStoresItAndReloads()
    {
        useWorkedExample();
        choose(waste(), 5);
        QCOMPARE(wall().wastePercentage, 0.05);
        QCOMPARE(waste()->currentText(), QStringLiteral("5%"));
        // 80 blocks and 5 % more: 84, still in 7 bundles.
        QCOMPARE(row(0)[1], QStringLiteral("84"));
        QCOMPARE(shown("totalWeight"), QStringLiteral("1699.92 lbs"));
        // 10 % more: 88 blocks need an eighth bundle, and the R9 sticks a thirteenth.
        choose(waste(), 10);
        // 88 / 12 is 7.33, so 8 bundles or 96 blocks at 90 lbs a bundle. The total grows by 113.40
        // lbs: 90.00 for this bundle and 23.40 for the added bundle of sticks.
        QCOMPARE(row(0), QStringList({QStringLiteral("Straight Block"), QStringLiteral("88"),
                                      QStringLiteral("12"), QStringLiteral("96"),
                                      QStringLiteral("8"), QStringLiteral("720.00")}));
        QCOMPARE(row(14)[4], QStringLiteral("13"));
        QCOMPARE(shown("totalWeight"), QStringLiteral("1813.32 lbs"));
    }

    void everyWasteItemIsShownAgainAfterChoosingIt()
    {
        // Goes through the whole list, so rounding between the stored fraction and the item shown
        // is tried for each percentage offered.
        for (int item = 0; item < waste()->count(); ++item) {
            choose(waste(), item);
            QCOMPARE(waste()->currentIndex(), item);
            QCOMPARE(waste()->currentText(), QString::number(item) + u'%');
        }
    }

    void aWasteTheListDoesNotOfferSelectsNothing()
    {
        // 50% lies outside the list. No item may be selected, since that would show a wrong waste,
        // so the placeholder carries the stored value.
        wall().wastePercentage = 0.5;
        reload();
        QCOMPARE(waste()->currentIndex(), -1);
        QCOMPARE(waste()->placeholderText(), QStringLiteral("50%"));
    }

    void radiusBlocksComeInBundlesOnlyIn6Inch_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("perBundle");
        // A bundle size of 0 stands for a part not made in that block size; the row stays in the
        // table.
        for (int size : {4, 8, 10, 12})
            QTest::newRow(qPrintable(QString::number(size))) << size << QStringLiteral("0");
        QTest::newRow("6") << 6 << QStringLiteral("27");
    }
    void radiusBlocksComeInBundlesOnlyIn6Inch()
    {
        QFETCH(int, size);
        QFETCH(QString, perBundle);
        wall().blockSize = size;
        reload();
        QCOMPARE(row(10)[2], perBundle);
        QCOMPARE(shown("blockSize"), QString::number(size) + u'"');
    }
};

QTEST_MAIN(BlockInfoPageTest)
#include "blockinfopage_test.moc"
