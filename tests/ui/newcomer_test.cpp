// What a newcomer does on the first day: open an example, price it from a price list file,
// add a delivery line, export the report, save, and find it all again on reopening.
#include "DocumentFixture.h"
#include "PageDriver.h"

#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"
#include "platform/ReportOutput.h"
#include "ui/pages/DULOJobSummaryViewController.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>

using namespace PageDriver;

namespace {

// Returns the first item with that name, passing over null entries, or null when there is no
// match. The workbook still owns the item, so the pointer must not be used once the document that
// holds the workbook is deleted.
const DULOCustomItem *lineNamed(const DULOWorkbook &workbook, const std::string &name)
{
    for (const auto &item : workbook.customItems) {
        if (item && item->name == name)
            return item.get();
    }
    return nullptr;
}

} // namespace

class NewcomerTest : public QObject
{
    Q_OBJECT

private slots:
    // Each stage builds on the one before: the price and the delivery line go in before the save,
    // so the reopened project has to give back both.
    void aFirstEstimateIsAllThereAfterReopening()
    {
        DocumentFixture f;
        const QString project = f.path(QStringLiteral("pavilion.dulo"));
        // The test saves into this project, so it works on a copy and leaves the example as it
        // was.
        QVERIFY(QFile::copy(QStringLiteral(DULO_SOURCE_DIR "/examples/lakeview-pavilion.dulo"),
                            project));
        DULODocument *document = f.controller.openFile(project);
        QVERIFY(document);

        // Priced from the distributor's list.
        f.panels.openPaths = {QStringLiteral(DULO_SOURCE_DIR "/examples/prairie-icf-2025.dp")};
        // The list's path is set beforehand because the click on openButton asks for it while the
        // dialog is still up.
        withModal([&] { document->editPricing(); },
                  [](QWidget *window) {
                      QTest::mouseClick(control<QPushButton>(window, "openButton"), Qt::LeftButton);
                      QTest::mouseClick(control<QPushButton>(window, "closeButton"),
                                        Qt::LeftButton);
                  });
        // Kept as a plain number so that it outlives the document and can be compared after
        // reopening. Being above zero shows that the list gave a price.
        const double straight8 = document->workbook().pricingData.getPriceForItemType(0, 8);
        QVERIFY(straight8 > 0.0);

        // A delivery line of their own.
        auto *jobSummary =
            static_cast<DULOJobSummaryViewController *>(document->page(DULODocument::JobSummary));
        withModal([&] { jobSummary->createCustomItem(); },
                  [](QWidget *form) {
                      type(control<QLineEdit>(form, "name"), QStringLiteral("Delivery"));
                      type(control<QLineEdit>(form, "quantity"), QStringLiteral("2"));
                      type(control<QLineEdit>(form, "pricePerUnit"), QStringLiteral("185.50"));
                      QTest::mouseClick(control<QPushButton>(form, "save"), Qt::LeftButton);
                  });
        QVERIFY(lineNamed(document->workbook(), "Delivery"));

        // The report, where this build can lay one out.
        if (dulo::reportOutput()) {
            f.preferences.setBoolValue(QStringLiteral("PrintJobSummary"), true);
            f.panels.savePaths = {f.path(QStringLiteral("pavilion.pdf"))};
            bool exported = false;
            withModal(
                [&] { exported = document->exportPdf(); },
                [](QWidget *dialog) {
                    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                });
            QVERIFY(exported);
            // The size check catches a file that was created but left empty or nearly so.
            QVERIFY(QFile(f.path(QStringLiteral("pavilion.pdf"))).size() > 1000);
        }

        // The edits must mark the window as modified and the save must clear the mark.
        QVERIFY(document->isWindowModified());
        QVERIFY(document->save());
        QVERIFY(!document->isWindowModified());
        // Closed before the project is opened again, so the values checked below come from the
        // saved file and not from this document's memory.
        delete document;

        DULODocument *reopened = f.controller.openFile(project);
        QVERIFY(reopened);
        const DULOCustomItem *delivery = lineNamed(reopened->workbook(), "Delivery");
        QVERIFY(delivery);
        // The form was given the texts "2" and "185.50"; they must come back as the numbers 2.0
        // and 185.5.
        QCOMPARE(delivery->quantity, 2.0);
        QCOMPARE(delivery->cost, 185.5);
        QCOMPARE(reopened->workbook().pricingData.getPriceForItemType(0, 8), straight8);
        QVERIFY(!reopened->isWindowModified());
        delete reopened;
    }
};

int main(int argc, char *argv[])
{
    // Qt needs this attribute set before the application object is constructed, so the two lines
    // can't be swapped.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    NewcomerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "newcomer_test.moc"
