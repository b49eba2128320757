// Print, Export PDF, Export Proposal and Export Spreadsheet of a project whose job summary has
// lines priced otherwise than their pages: the window's status bar says how many, and the export
// goes on.
#include "DocumentFixture.h"
#include "PageDriver.h"

#include "model/DULOWorkbook.h"
#include "platform/ReportOutput.h"
#include "support/WorkedExample.h"
#include "ui/dialogs/DULOPrintSettingsWindowController.h"
#include "ui/dialogs/DULOProposalDateWindowController.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/WorksheetPage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace PageDriver;

namespace {

// Answers every dialog an export asks, as they come up: the print settings as they were kept,
// the print panel with its print-to-file choice and `printTo`, the proposal's day as offered.
class ExportDialogs
{
public:
    explicit ExportDialogs(QString printTo) : m_printTo(std::move(printTo))
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }

private:
    void answer()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (qobject_cast<DULOPrintSettingsWindowController *>(window)) {
                window->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            } else if (auto *date = qobject_cast<DULOProposalDateWindowController *>(window)) {
                date->accept();
            } else if (auto *panel = qobject_cast<QPrintDialog *>(window)) {
                auto *printers = panel->findChild<QComboBox *>(QStringLiteral("printers"));
                auto *file = panel->findChild<QLineEdit *>(QStringLiteral("filename"));
                if (!printers || !file)
                    qFatal("the print panel has no print-to-file choice");
                for (int i = 0; i < printers->count(); ++i) {
                    if (printers->itemText(i).contains(QStringLiteral("File")))
                        printers->setCurrentIndex(i);
                }
                file->setText(m_printTo);
                panel->accept();
            }
        }
    }

    QString m_printTo;
    QTimer m_timer;
};

constexpr const char *kOneLine = "1 job summary line differs from its page; Update Prices from "
                                 "Pages on the Job Summary brings it in step.";
constexpr const char *kTwoLines = "2 job summary lines differ from their pages; Update Prices "
                                  "from Pages on the Job Summary brings them in step.";

} // namespace

class PageCostNoticeTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<DocumentFixture>();
        for (const char *key : {"PrintAllWorksheets", "PrintWall", "PrintJobSummary"})
            m_fixture->preferences.setBoolValue(QLatin1String(key), true);
        dulo::CompanyDetails company;
        company.name = QStringLiteral("Prairie ICF Supply");
        m_fixture->preferences.setCompanyDetails(company);
        // The worked example's man hours line was made at the page's $30.00 an hour; then the
        // page's rate went to $40.00.
        m_workbook = std::make_shared<DULOWorkbook>(makeWorkedExampleWorkbook());
        m_workbook->generateCustomItems();
        m_workbook->worksheets[0]->manHourData.laborCost = 40;
        m_document = m_fixture->controller.newDocument();
        m_document->project().adoptFile(m_workbook, m_fixture->path(QStringLiteral("north.dulo")));
        m_document->show();
    }
    void cleanup()
    {
        QVERIFY2(m_fixture->alerts.unexpected.isEmpty(),
                 qPrintable(m_fixture->alerts.unexpected.join(u'|')));
        delete m_document;
        m_workbook.reset();
        m_fixture.reset();
    }

    void everyExportSaysSoAndGoesOn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("twoLines");
        QTest::addColumn<QString>("notice");
        QTest::newRow("print") << "print" << false << kOneLine;
        QTest::newRow("pdf") << "pdf" << false << kOneLine;
        QTest::newRow("proposal") << "proposal" << false << kOneLine;
        QTest::newRow("spreadsheet") << "spreadsheet" << false << kOneLine;
        // The same generated line twice, from a template: both differ.
        QTest::newRow("two lines") << "spreadsheet" << true << kTwoLines;
    }
    void everyExportSaysSoAndGoesOn()
    {
        QFETCH(QString, kind);
        QFETCH(bool, twoLines);
        QFETCH(QString, notice);
        if (kind != QLatin1String("spreadsheet") && !dulo::reportOutput())
            QSKIP("this build has no web engine module");
        if (twoLines) {
            for (const auto &item : m_workbook->customItems) {
                if (item->calculatorType == DULOCalculatorType::ManHours) {
                    m_workbook->customItems.push_back(std::make_shared<DULOCustomItem>(*item));
                    break;
                }
            }
        }
        const QString written = m_fixture->path(QStringLiteral("out"));
        QCOMPARE(m_document->statusBar()->currentMessage(), QString());
        QVERIFY(export_(kind, written));
        QCOMPARE(m_document->statusBar()->currentMessage(), notice);
        // The quote went out as the job summary has it.
        QVERIFY(QFile::exists(written) || QFile::exists(written + QStringLiteral(".pdf")) ||
                QFile::exists(written + QStringLiteral(".xlsx")));
        QCOMPARE(m_document->project().undoStack()->count(), 0);
    }

    // Once the lines are in step, the next export takes the notice back.
    void aQuoteInStepTakesTheNoticeBack()
    {
        QVERIFY(export_(QStringLiteral("spreadsheet"), m_fixture->path(QStringLiteral("first"))));
        QCOMPARE(m_document->statusBar()->currentMessage(), QString::fromLatin1(kOneLine));
        control<QTabWidget>(m_document, "tabView")->setCurrentIndex(DULODocument::JobSummary);
        QTest::mouseClick(
            control<QPushButton>(m_document->page(DULODocument::JobSummary), "updatePrices"),
            Qt::LeftButton);
        QVERIFY(export_(QStringLiteral("spreadsheet"), m_fixture->path(QStringLiteral("second"))));
        QCOMPARE(m_document->statusBar()->currentMessage(), QString());
    }

private:
    // Runs the export the way its menu item does, into `path`.
    bool export_(const QString &kind, const QString &path)
    {
        const ExportDialogs dialogs(path + QStringLiteral(".pdf"));
        m_fixture->panels.savePaths = {path};
        if (kind == QLatin1String("print"))
            return m_document->printDocument();
        if (kind == QLatin1String("pdf"))
            return m_document->exportPdf();
        if (kind == QLatin1String("proposal"))
            return m_document->exportProposal();
        return m_document->exportSpreadsheet();
    }

    std::unique_ptr<DocumentFixture> m_fixture;
    std::shared_ptr<DULOWorkbook> m_workbook;
    DULODocument *m_document = nullptr;
};

// As the application's own main does: the web engine shares the application's OpenGL
// contexts, which must be said before the application object is made.
int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    PageCostNoticeTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "pagecostnotice_test.moc"
