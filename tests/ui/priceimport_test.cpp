// Import Price List...: a distributor's sheet read into the price list through a preview, as
// one step of the history, and Save Price List... writing the list as a spreadsheet.
#include "DocumentFixture.h"
#include "PageDriver.h"

#include "export/SpreadsheetExport.h"
#include "files/DULOPriceListReader.h"
#include "model/DULOPricing.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"
#include "platform/QtFilePanels.h"
#include "pricesheet/PriceSheetReader.h"
#include "ui/dialogs/PriceImportDialog.h"
#include "ui/dialogs/PricePreviewModel.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/NumericField.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <vector>

using namespace PageDriver;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The system's python, where Debian's python3-openpyxl is.
QString python()
{
    const QString system =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : system;
}

// Runs the openpyxl script with the file as its one argument; the script's errors when it
// failed, else an empty text.
QString runOpenpyxl(const QString &script, const QString &path)
{
    QProcess process;
    process.start(python(), {QStringLiteral("-c"), script, path});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("python3 failed: ") +
               QString::fromLocal8Bit(process.readAllStandardError());
    return {};
}

// The distributor's edits of the example list saved as a spreadsheet: two prices (the 4"
// straight and corner blocks, rows 2 and 4) and a row renamed to a part there is none of (the
// 4" angle block, row 6).
const char kDistributorsEdits[] = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
sheet.cell(row=2, column=4).value = 23.5
sheet.cell(row=4, column=4).value = 30.25
sheet.cell(row=6, column=1).value = "Moon Block"
book.save(sys.argv[1])
)";

// A file of three sheets: a hidden one first (whose name is markup, shown as typed), one
// without headings, and one with its columns headed.
const char kThreeSheets[] = R"(
import sys, openpyxl
book = openpyxl.Workbook()
old = book.active
old.title = "<u>Old &amp;"
old.append(["Part", "Price"])
old.append(["Straight Block 4", 1])
old.sheet_state = "hidden"
bare = book.create_sheet("Bare")
bare.append(["90\u00b0 Corner Block", 4, 7.25])
headed = book.create_sheet("Current")
headed.append(["Item", "Block size", "Unit price"])
headed.append(["corner", "Four", 8.75])
book.save(sys.argv[1])
)";

std::shared_ptr<DULOPriceItem> entry(DULOPricing &pricing, std::int32_t type, std::int32_t size)
{
    for (const auto &item : pricing.priceItems) {
        if (item->partType == type && item->partSize == size)
            return item;
    }
    return nullptr;
}

std::vector<double> pricesOf(const DULOPricing &pricing)
{
    std::vector<double> prices;
    for (const auto &item : pricing.priceItems)
        prices.push_back(item->price);
    return prices;
}

PriceImportDialog *importDialog(QWidget *modal)
{
    auto *dialog = qobject_cast<PriceImportDialog *>(modal);
    if (!dialog)
        qFatal("the modal window is no import dialog");
    return dialog;
}

void press(PriceImportDialog *dialog, QDialogButtonBox::StandardButton which)
{
    QPushButton *button = control<QDialogButtonBox>(dialog, "buttonBox")->button(which);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Runs `work` on the import dialog that `open` brings up; a dialog left open by a check that
// failed is cancelled, so that the next test does not wait on it.
void inImportDialog(const std::function<void()> &open,
                    const std::function<void(PriceImportDialog *)> &work)
{
    withModal(open, [&](QWidget *modal) {
        work(importDialog(modal));
        if (modal->isVisible())
            importDialog(modal)->reject();
    });
}

QStringList columnTexts(QTableView *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts.append(table->model()->index(row, column).data().toString());
    return texts;
}

} // namespace

class PriceImportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!python().isEmpty(), "python3 is needed to make the sheets");
        m_locale = QLocale();
    }
    void init()
    {
        m_fixture = std::make_unique<DocumentFixture>();
        m_document = m_fixture->controller.newDocument();
        // The example project's distributor list, as a project holds it.
        const QByteArray bytes =
            readAll(QStringLiteral(DULO_SOURCE_DIR "/examples/prairie-icf-2025.dp"));
        QVERIFY(!bytes.isEmpty());
        QVERIFY(readPriceListFile(bytes.toStdString(), pricing()).succeeded());
        QCOMPARE(pricing().priceItems.size(), std::size_t(44));
    }
    void cleanup()
    {
        QLocale::setDefault(m_locale);
        for (DULODocument *document : m_fixture->controller.documents())
            delete document;
        m_fixture.reset();
    }

    // The example list saved as a spreadsheet, edited by the distributor in another program
    // and imported: two prices change and one row is left out, and the one step of the import
    // is undone whole.
    void theExampleListEditedElsewhereImportsAsOneStep()
    {
        const QString path = savedAndEdited();
        const std::vector<double> before = pricesOf(pricing());
        const int steps = m_document->project().undoStack()->count();
        m_fixture->panels.openPaths = {path};
        importFromMenu([&](PriceImportDialog *dialog) {
            // Found from the headings the writer gave the columns.
            QCOMPARE(control<QSpinBox>(dialog, "headerRowSpin")->value(), 1);
            QCOMPARE(control<QComboBox>(dialog, "nameColumnCombo")->currentText(),
                     QStringLiteral("A: Part name"));
            QCOMPARE(control<QComboBox>(dialog, "sizeColumnCombo")->currentText(),
                     QStringLiteral("C: Size"));
            QCOMPARE(control<QComboBox>(dialog, "priceColumnCombo")->currentText(),
                     QStringLiteral("D: Price"));
            auto *table = control<QTableView>(dialog, "previewTable");
            QCOMPARE(table->model()->rowCount(), 44);
            QStringList changes;
            for (const QString &change : columnTexts(table, PricePreviewModel::Change)) {
                if (change.contains(u'\u2192'))
                    changes.append(change);
            }
            QCOMPARE(changes, QStringList({arrow(22.31, 23.5), arrow(28.91, 30.25)}));
            const int renamed = 4; // sheet row 6
            QCOMPARE(table->model()->index(renamed, PricePreviewModel::SheetRow).data(),
                     QVariant(QStringLiteral("6")));
            QCOMPARE(table->model()->index(renamed, PricePreviewModel::PartName).data(),
                     QVariant(QStringLiteral("Moon Block")));
            QCOMPARE(table->model()->index(renamed, PricePreviewModel::Status).data(),
                     QVariant(QStringLiteral("Unmatched")));
            QCOMPARE(table->model()->index(renamed, PricePreviewModel::Change).data(),
                     QVariant(QStringLiteral("unknown part")));
            QCOMPARE(
                columnTexts(table, PricePreviewModel::Status).count(QStringLiteral("Unmatched")),
                1);
            QCOMPARE(control<QLabel>(dialog, "countsLabel")->text(),
                     QStringLiteral("43 matched, 2 of them changing the price list; 1 "
                                    "unmatched; 0 duplicates."));
            press(dialog, QDialogButtonBox::Ok);
        });
        QCOMPARE(entry(pricing(), DULOBlockType::Straight, 4)->price, 23.5);
        QCOMPARE(entry(pricing(), DULOBlockType::Corner, 4)->price, 30.25);
        // The renamed row gave no price: the angle block keeps the list's.
        QCOMPARE(entry(pricing(), DULOBlockType::Angle, 4)->price, 32.5);
        QVERIFY(m_document->isWindowModified());
        QCOMPARE(m_document->project().undoStack()->count(), steps + 1);
        QCOMPARE(action("undoAction")->text(), QStringLiteral("Undo Import Price List"));
        action("undoAction")->trigger();
        QCOMPARE(pricesOf(pricing()), before);
        QVERIFY(!m_document->isWindowModified());
    }

    // From the price list window the same, and the window's table shows the new prices.
    void thePriceListWindowImportsAndShowsTheNewPrices()
    {
        m_fixture->panels.openPaths = {savedAndEdited()};
        withModal([&] { m_document->editPricing(); },
                  [&](QWidget *window) {
                      inImportDialog(
                          [&] { click(window, "importButton"); },
                          [](PriceImportDialog *dialog) { press(dialog, QDialogButtonBox::Ok); });
                      auto *table = control<QTableView>(window, "pricingTable");
                      QCOMPARE(table->model()->index(0, 1).data().toString(),
                               NumericField::formatMoney(23.5));
                      click(window, "closeButton");
                  });
        QCOMPARE(m_fixture->panels.openTypes, QStringList{QStringLiteral("xlsx")});
        QCOMPARE(entry(pricing(), DULOBlockType::Corner, 4)->price, 30.25);
        QCOMPARE(action("undoAction")->text(), QStringLiteral("Undo Import Price List"));
    }

    void cancelChangesNothing()
    {
        m_fixture->panels.openPaths = {savedAndEdited()};
        const auto items = pricing().priceItems;
        const std::vector<double> before = pricesOf(pricing());
        const int steps = m_document->project().undoStack()->count();
        importFromMenu([](PriceImportDialog *dialog) { press(dialog, QDialogButtonBox::Cancel); });
        QVERIFY(pricing().priceItems == items);
        QCOMPARE(pricesOf(pricing()), before);
        QCOMPARE(m_document->project().undoStack()->count(), steps);
        QVERIFY(!m_document->isWindowModified());
    }

    void aFileThatCannotBeReadIsAnAlertAndChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // A zip's first header, then nothing a zip holds.
        static const char brokenZip[] = "PK\x03\x04\x14\x00\x00\x00 not a sheet";
        QTest::newRow("broken zip") << "broken.xlsx" << QByteArray(brokenZip, sizeof brokenZip - 1);
        QTest::newRow("missing") << "gone.ods" << QByteArray();
    }
    void aFileThatCannotBeReadIsAnAlertAndChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = m_fixture->path(name);
        if (!bytes.isEmpty())
            writeFile(path, bytes);
        const auto items = pricing().priceItems;
        const std::vector<double> before = pricesOf(pricing());
        m_fixture->panels.openPaths = {path};
        m_fixture->alerts.answer(0);
        action("importPriceListAction")->trigger();
        QCOMPARE(m_fixture->alerts.messages(),
                 QStringList{QStringLiteral("The price list could not be imported.")});
        const QString informative =
            QString::fromStdString(m_fixture->alerts.requests.front().informativeText);
        QVERIFY2(informative.startsWith(name + QStringLiteral(": ")) &&
                     informative.size() > name.size() + 3,
                 qPrintable(informative));
        QVERIFY(m_fixture->alerts.unexpected.isEmpty());
        QVERIFY(pricing().priceItems == items);
        QCOMPARE(pricesOf(pricing()), before);
        QVERIFY(!m_document->isWindowModified());
    }

    // Text prices are read with the decimal sign the dialog shows, the person's own at first.
    void textPricesTakeTheLocalesDecimalSign_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("price");
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("German euros")
            << german
            << QByteArray("Part name;Size;Price\nStraight Block;4;1.234,50 \xe2\x82\xac\n")
            << "Matched" << 1234.5;
        QTest::newRow("German decimals without grouping")
            << german << QByteArray("Part name;Size;Price\nStraight Block;4;1,5\n") << "Matched"
            << 1.5;
        QTest::newRow("English dollars")
            << english << QByteArray("Part name,Size,Price\nStraight Block,4,\"$1,234.50\"\n")
            << "Matched" << 1234.5;
        QTest::newRow("a German price under English")
            << english << QByteArray("Part name;Size;Price\nStraight Block;4;1,50\n") << "Unmatched"
            << 22.31;
    }
    void textPricesTakeTheLocalesDecimalSign()
    {
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, csv);
        QFETCH(QString, status);
        QFETCH(double, price);
        QLocale::setDefault(locale);
        const QString path = m_fixture->path(QStringLiteral("prices.csv"));
        writeFile(path, csv);
        m_fixture->panels.openPaths = {path};
        importFromMenu([&](PriceImportDialog *dialog) {
            const bool comma = locale.language() == QLocale::German;
            QCOMPARE(control<QComboBox>(dialog, "decimalSignCombo")->currentIndex(), comma ? 1 : 0);
            const QAbstractItemModel *model = control<QTableView>(dialog, "previewTable")->model();
            QCOMPARE(model->rowCount(), 1);
            QCOMPARE(model->index(0, PricePreviewModel::Status).data().toString(), status);
            if (status == u"Matched") {
                // Money in the person's own format.
                QCOMPARE(model->index(0, PricePreviewModel::Change).data().toString(),
                         arrow(22.31, price));
                press(dialog, QDialogButtonBox::Ok);
            } else {
                QVERIFY(!control<QDialogButtonBox>(dialog, "buttonBox")
                             ->button(QDialogButtonBox::Ok)
                             ->isEnabled());
                press(dialog, QDialogButtonBox::Cancel);
            }
        });
        QCOMPARE(entry(pricing(), DULOBlockType::Straight, 4)->price, price);
    }

    // A sheet's columns chosen by hand where it has no headings; hidden sheets marked and not
    // taken first; sheet names shown as typed.
    void sheetsAndColumnsCanBeChosen()
    {
        const QString path = m_fixture->path(QStringLiteral("three.xlsx"));
        QCOMPARE(runOpenpyxl(QLatin1String(kThreeSheets), path), QString());
        m_fixture->panels.openPaths = {path};
        importFromMenu([&](PriceImportDialog *dialog) {
            auto *sheets = control<QComboBox>(dialog, "sheetCombo");
            QCOMPARE(sheets->itemText(0), QStringLiteral("<u>Old &amp; (hidden)"));
            // The first visible sheet whose headings are found.
            QCOMPARE(sheets->currentText(), QStringLiteral("Current"));
            QCOMPARE(dialog->preview().rows.size(), std::size_t(1));
            QCOMPARE(dialog->preview().rows[0].newPrice, 8.75);

            choose(sheets, 0);
            auto *note = control<QLabel>(dialog, "sheetNote");
            QCOMPARE(note->textFormat(), Qt::PlainText);
            QVERIFY2(note->text().contains(u"hidden"), qPrintable(note->text()));

            choose(sheets, 1);
            QVERIFY2(note->text().contains(u"choose the columns"), qPrintable(note->text()));
            QCOMPARE(control<QSpinBox>(dialog, "headerRowSpin")->value(), 0);
            QVERIFY(dialog->preview().rows.empty());
            QVERIFY(!dialog->canImport());
            choose(control<QComboBox>(dialog, "nameColumnCombo"), 1);  // A
            choose(control<QComboBox>(dialog, "priceColumnCombo"), 3); // C
            // Without its size column the name gives no size.
            QCOMPARE(dialog->preview().unmatchedCount(), 1);
            choose(control<QComboBox>(dialog, "sizeColumnCombo"), 2); // B
            QCOMPARE(dialog->preview().rows.size(), std::size_t(1));
            QCOMPARE(dialog->preview().rows[0].sheetRow, 1);
            QCOMPARE(dialog->preview().rows[0].newPrice, 7.25);
            press(dialog, QDialogButtonBox::Ok);
        });
        QCOMPARE(entry(pricing(), DULOBlockType::Corner, 4)->price, 7.25);
    }

    // One row past the most a sheet may have: it says why, and OK cannot be pressed.
    void aSheetWithTooManyRowsCannotBeImported()
    {
        QByteArray csv("Part name,Size,Price\n");
        for (std::int64_t row = 0; row < dulo::pricesheet::kMaximumRows; ++row)
            csv += "Straight Block,4,1\n";
        const QString path = m_fixture->path(QStringLiteral("long.csv"));
        writeFile(path, csv);
        m_fixture->panels.openPaths = {path};
        importFromMenu([&](PriceImportDialog *dialog) {
            QVERIFY(control<QComboBox>(dialog, "sheetCombo")
                        ->currentText()
                        .endsWith(u"(too many rows)"));
            const QString note = control<QLabel>(dialog, "sheetNote")->text();
            QVERIFY2(note.contains(NumericField::formatCount(100000)) &&
                         note.contains(u"cannot be imported"),
                     qPrintable(note));
            QVERIFY(!control<QDialogButtonBox>(dialog, "buttonBox")
                         ->button(QDialogButtonBox::Ok)
                         ->isEnabled());
            press(dialog, QDialogButtonBox::Cancel);
        });
        QCOMPARE(entry(pricing(), DULOBlockType::Straight, 4)->price, 22.31);
    }

    void unmatchedRowsAreCopiedAsText()
    {
        m_fixture->panels.openPaths = {savedAndEdited()};
        importFromMenu([&](PriceImportDialog *dialog) {
            QGuiApplication::clipboard()->clear();
            click(dialog, "copyUnmatchedButton");
            const QString copied = QGuiApplication::clipboard()->text();
            QCOMPARE(copied, QString::fromStdString(dialog->preview().getUnmatchedText()));
            QVERIFY2(copied.contains(u"Row 6") && copied.contains(u"Moon Block"),
                     qPrintable(copied));
            press(dialog, QDialogButtonBox::Cancel);
        });
    }

    // Save Price List... offers a spreadsheet beside the price list file; importing it again
    // gives the same prices. A spreadsheet that cannot be written is an alert naming it.
    void savingAsASpreadsheetWritesTheListOrSaysWhyNot()
    {
        const QString path = m_fixture->path(QStringLiteral("prices.xlsx"));
        m_fixture->panels.savePaths = {path, m_fixture->path(QStringLiteral("no folder/x.xlsx"))};
        m_fixture->alerts.answer(0);
        withModal([&] { m_document->editPricing(); },
                  [&](QWidget *window) {
                      click(window, "saveButton");
                      click(window, "saveButton");
                      click(window, "closeButton");
                  });
        QCOMPARE(m_fixture->panels.saveChoices,
                 QStringList({QStringLiteral("dp xlsx"), QStringLiteral("dp xlsx")}));
        const dulo::pricesheet::SheetReadResult read =
            dulo::pricesheet::readSheetFile(path.toStdString());
        QVERIFY2(read.succeeded(), read.error.c_str());
        const auto &sheet = read.file.sheets.front();
        const auto columns = dulo::pricesheet::findColumns(sheet);
        QVERIFY(columns);
        const auto preview = dulo::pricesheet::makePreview(sheet, *columns, pricing(), '.');
        QCOMPARE(preview.matchedCount(), 44);
        QCOMPARE(preview.changedCount(), 0);
        QCOMPARE(m_fixture->alerts.messages(),
                 QStringList{QStringLiteral("The file could not be saved.")});
        QVERIFY(QString::fromStdString(m_fixture->alerts.requests.front().informativeText)
                    .startsWith(u"x.xlsx: "));
    }

    // The save panel offers both kinds of price list, one filter each: a name typed without an
    // extension takes the one of the filter chosen, a name with either extension keeps it.
    void theSavePanelOffersBothKindsOfPriceList_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("price list file") << 0 << "prices"
                                         << "prices.dp";
        QTest::newRow("spreadsheet chosen") << 1 << "prices"
                                            << "prices.xlsx";
        QTest::newRow("spreadsheet typed") << 0 << "prices.xlsx"
                                           << "prices.xlsx";
        QTest::newRow("price list typed") << 1 << "prices.DP"
                                          << "prices.DP";
        QTest::newRow("another extension") << 1 << "prices.txt"
                                           << "prices.txt.xlsx";
    }
    void theSavePanelOffersBothKindsOfPriceList()
    {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        dulo::QtFilePanels panels;
        QString path;
        withModal(
            [&] {
                path = panels.saveFileOfTypes(
                    nullptr, {dulo::FileType::priceList(), dulo::FileType::spreadsheet()},
                    m_fixture->path(QStringLiteral("Price List")));
            },
            [&](QWidget *modal) {
                auto *panel = qobject_cast<QFileDialog *>(modal);
                QVERIFY(panel);
                QCOMPARE(panel->nameFilters(),
                         QStringList({QStringLiteral("Dulo Estimator price list (*.dp)"),
                                      QStringLiteral("Excel workbook (*.xlsx)")}));
                if (filter != 0)
                    choose(control<QComboBox>(panel, "fileTypeCombo"), filter);
                auto *name = control<QLineEdit>(panel, "fileNameEdit");
                name->setText(typed);
                QTest::keyClick(name, Qt::Key_Return);
                if (panel->isVisible())
                    panel->reject();
            });
        QCOMPARE(path, m_fixture->path(saved));
    }

    // The open panel takes any of the three kinds of sheet.
    void aPriceSheetIsAnyOfItsKinds()
    {
        const dulo::FileType sheet = dulo::FileType::priceSheet();
        QCOMPARE(sheet.filter(), QStringLiteral("Price sheet (*.xlsx *.ods *.csv)"));
        for (const char *name : {"/p/a.xlsx", "/p/b.ODS", "/p/c.csv"})
            QVERIFY2(sheet.matches(QLatin1String(name)), name);
        for (const char *name : {"/p/a.dp", "/p/.csv", "/p/csv", "/p/a.xls"})
            QVERIFY2(!sheet.matches(QLatin1String(name)), name);
        QCOMPARE(sheet.withExtension(QStringLiteral("/p/b.ods")), QStringLiteral("/p/b.ods"));
    }

private:
    // Workbook > Import Price List... with the dialog that comes up.
    void importFromMenu(const std::function<void(PriceImportDialog *)> &work)
    {
        inImportDialog([&] { action("importPriceListAction")->trigger(); }, work);
    }
    DULOPricing &pricing() { return m_document->workbook().pricingData; }
    QAction *action(const char *name)
    {
        return m_document->findChild<QAction *>(QLatin1String(name));
    }
    static void click(QWidget *window, const char *name)
    {
        QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
    }
    static QString arrow(double from, double to)
    {
        return NumericField::formatMoney(from) + QStringLiteral(" \u2192 ") +
               NumericField::formatMoney(to);
    }

    // The example list as Save Price List... writes it, then edited with openpyxl.
    QString savedAndEdited()
    {
        const QString path = m_fixture->path(QStringLiteral("prairie.xlsx"));
        const std::string error =
            dulo::exports::SpreadsheetExport::writePriceList(pricing(), path.toStdString());
        if (!error.empty())
            qFatal("the price list was not written: %s", error.c_str());
        const QString edited = runOpenpyxl(QLatin1String(kDistributorsEdits), path);
        if (!edited.isEmpty())
            qFatal("%s", qPrintable(edited));
        return path;
    }

    QLocale m_locale;
    std::unique_ptr<DocumentFixture> m_fixture;
    DULODocument *m_document = nullptr;
};

QTEST_MAIN(PriceImportTest)
#include "priceimport_test.moc"
