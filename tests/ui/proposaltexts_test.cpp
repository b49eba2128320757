// What the window keeps for a project's proposal: the job site in the project row, and the
// inclusions and exclusions the proposal prints under its scope, each edit one step.
#include "DocumentFixture.h"

#include "model/DULOWorkbook.h"
#include "ui/document/ProjectDocument.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

namespace {

template <typename T> T *control(DULODocument *document, const char *name)
{
    T *widget = document->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

} // namespace

class ProposalTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void theJobSiteIsAFieldOfTheProjectRow()
    {
        DocumentFixture f;
        const QString path = f.path(QStringLiteral("site.dulo"));
        DULODocument *document = f.controller.newDocument();
        auto *site = control<QLineEdit>(document, "jobSiteAddress");
        QTest::keyClicks(site, QStringLiteral("412 Maple & <Elm>"));
        QCOMPARE(document->workbook().jobSiteAddress, std::string("412 Maple & <Elm>"));
        QCOMPARE(document->project().undoStack()->count(), 1);
        QVERIFY(document->isWindowModified());
        f.panels.savePaths = {path};
        QVERIFY(document->saveAs());
        delete document;

        DULODocument *reopened = f.controller.openFile(path);
        QVERIFY(reopened);
        QCOMPARE(control<QLineEdit>(reopened, "jobSiteAddress")->text(),
                 QStringLiteral("412 Maple & <Elm>"));
        delete reopened;
    }

    void inclusionsAndExclusions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("kept");

        const QString forms = QStringLiteral("Forms, rebar and bracing.");
        for (const QString &button : {QStringLiteral("inclusions"), QStringLiteral("exclusions")}) {
            const QByteArray name = button.toLatin1();
            QTest::newRow(name + ": the project's own")
                << button << forms << QString() << QStringLiteral("Forms only.") << 0
                << QStringLiteral("Forms only.");
            QTest::newRow(name + ": left as the preferences have it")
                << button << forms << QString() << forms + u'\n' << 0 << QString();
            QTest::newRow(name + ": cancelled")
                << button << forms << QStringLiteral("Bracing.") << QStringLiteral("lost") << 1
                << QStringLiteral("Bracing.");
            QTest::newRow(name + ": back to the preferences")
                << button << forms << QStringLiteral("Bracing.") << forms << 0 << QString();
            QTest::newRow(name + ": no preferences")
                << button << QString() << QString() << QStringLiteral("Footings.") << 0
                << QStringLiteral("Footings.");
        }
    }

    void inclusionsAndExclusions()
    {
        QFETCH(QString, button);
        QFETCH(QString, preferred);
        QFETCH(QString, own);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, kept);

        DocumentFixture f;
        dulo::CompanyDetails company;
        (button == u"inclusions" ? company.inclusions : company.exclusions) = preferred;
        f.preferences.setCompanyDetails(company);
        DULODocument *document = f.controller.newDocument();
        std::string DULOWorkbook::*field =
            button == u"inclusions" ? &DULOWorkbook::inclusions : &DULOWorkbook::exclusions;
        document->workbook().*field = own.toStdString();

        f.alerts.answerWithText(typed.toStdString(), answer);
        QTest::mouseClick(control<QPushButton>(document, button.toLatin1().constData()),
                          Qt::LeftButton);
        const QString title =
            button == u"inclusions" ? QStringLiteral("Inclusions") : QStringLiteral("Exclusions");
        QCOMPARE(f.alerts.messages(), QStringList{title});
        // What the proposal prints now is what the editor shows.
        QCOMPARE(QString::fromStdString(f.alerts.accessoryTexts.front()),
                 own.isEmpty() ? preferred : own);
        QCOMPARE(QString::fromStdString(document->workbook().*field), kept);

        // A change is one step, undone whole.
        QUndoStack *history = document->project().undoStack();
        QCOMPARE(history->count(), kept == own ? 0 : 1);
        if (history->count() == 1) {
            QCOMPARE(history->undoText(), title);
            history->undo();
            QCOMPARE(QString::fromStdString(document->workbook().*field), own);
        }
        delete document;
    }
};

QTEST_MAIN(ProposalTextsTest)
#include "proposaltexts_test.moc"
