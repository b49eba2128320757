// The project document on its own, without a window: every change is one step of its history,
// it says what changed and where, and whether the change came from Undo or Redo.
#include "DocumentFixture.h"

#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "ui/document/ProjectDocument.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

class ProjectDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_alerts = std::make_unique<ScriptedAlerts>();
        m_project = std::make_unique<ProjectDocument>(*m_alerts);
        m_changes.clear();
        connect(m_project.get(), &ProjectDocument::changed, this,
                [this](const DocumentChange &change) { m_changes.push_back(change); });
    }
    void cleanup()
    {
        m_project.reset();
        QVERIFY(m_alerts->unexpected.isEmpty());
        m_alerts.reset();
    }

    void aChangeSaysWhereItWasMadeAndWhetherItCameFromTheHistory()
    {
        const auto worksheet = m_project->workbook().worksheets.front();
        QSignalSpy modified(m_project.get(), &ProjectDocument::modifiedChanged);
        m_project->setWorksheetValue({worksheet, 3}, worksheet->wallData.wallLength, 40.0,
                                     QStringLiteral("Wall Length"));
        QCOMPARE(modified.count(), 1);
        QVERIFY(m_project->isModified());
        m_project->undo();
        m_project->redo();

        QCOMPARE(m_changes.size(), std::size_t(3));
        const bool fromHistory[] = {false, true, true};
        for (std::size_t i = 0; i < m_changes.size(); ++i) {
            QCOMPARE(m_changes[i].place.worksheet, worksheet);
            QCOMPARE(m_changes[i].place.page, 3);
            QCOMPARE(m_changes[i].field, &worksheet->wallData.wallLength);
            QCOMPARE(m_changes[i].fromHistory, fromHistory[i]);
        }
        QCOMPARE(worksheet->wallData.wallLength, 40.0);
        QCOMPARE(m_project->undoStack()->undoText(), QStringLiteral("Wall Length"));
        // Undone to where it started: nothing to save.
        m_project->undo();
        QVERIFY(!m_project->isModified());
        // Changed, clean again, changed, clean.
        QCOMPARE(modified.count(), 4);
    }

    void keystrokesOfOneVisitAreOneStepAndAVisitThatComesBackIsNone()
    {
        DULOWorkbook &workbook = m_project->workbook();
        const QString name = QStringLiteral("Markup");
        for (const double typed : {1.0, 12.0, 12.5})
            m_project->setWorkbookValue(workbook.markupPercent, typed, name,
                                        EditMerge::WhileEditing);
        QCOMPARE(m_project->undoStack()->count(), 1);
        m_project->endEditing();
        m_project->setWorkbookValue(workbook.markupPercent, 15.0, name, EditMerge::WhileEditing);
        m_project->setWorkbookValue(workbook.markupPercent, 12.5, name, EditMerge::WhileEditing);
        // The second visit ended where it began and left no step.
        QCOMPARE(m_project->undoStack()->count(), 1);
        m_project->undo();
        QCOMPARE(workbook.markupPercent, 0.0);
        QVERIFY(!m_project->isModified());
    }

    void severalChangesMadeAsOneStepGoBackTogether()
    {
        DULOWorkbook &workbook = m_project->workbook();
        m_project->beginStep(QStringLiteral("Adjust Tabs"));
        m_project->setWorkbookValue(workbook.summarizeRebar, !workbook.summarizeRebar,
                                    QStringLiteral("Rebar"));
        m_project->setWorkbookValue(workbook.summarizeTilt, !workbook.summarizeTilt,
                                    QStringLiteral("Tilt"));
        m_project->endStep();
        QCOMPARE(m_project->undoStack()->count(), 1);
        QCOMPARE(m_project->undoStack()->undoText(), QStringLiteral("Adjust Tabs"));
        const DULOWorkbook fresh;
        m_project->undo();
        QCOMPARE(workbook.summarizeRebar, fresh.summarizeRebar);
        QCOMPARE(workbook.summarizeTilt, fresh.summarizeTilt);
    }

    void aPullThatBringsNothingNewIsNoStep()
    {
        const auto worksheet = m_project->workbook().worksheets.front();
        worksheet->wallData.wallLength = 64.0;
        m_project->pullFromWall({worksheet, 5}, &DULOWorksheet::concreteData,
                                QStringLiteral("Pull Wall Data"));
        QCOMPARE(worksheet->concreteData.wallLength, 64.0);
        QCOMPARE(m_project->undoStack()->count(), 1);
        m_project->pullFromWall({worksheet, 5}, &DULOWorksheet::concreteData,
                                QStringLiteral("Pull Wall Data"));
        QCOMPARE(m_project->undoStack()->count(), 1);
        m_project->undo();
        QCOMPARE(worksheet->concreteData.wallLength, DULOConcrete().wallLength);
    }

    void aDeletedWorksheetComesBackInItsPlaceWithWhatItHeld()
    {
        m_project->addWorksheet("Garage");
        m_project->addWorksheet("Shed");
        const auto garage = m_project->workbook().worksheets[1];
        garage->wallData.wallLength = 22.0;
        const auto before = m_project->workbook().worksheets;
        m_project->removeWorksheet(garage);
        QCOMPARE(m_project->workbook().worksheets.size(), std::size_t(2));
        // Whoever held the list before keeps it as it was.
        QCOMPARE(before.size(), std::size_t(3));
        m_project->undo();
        QCOMPARE(m_project->workbook().worksheets[1], garage);
        QCOMPARE(garage->wallData.wallLength, 22.0);
        m_project->renameWorksheet(garage, "Carport");
        QCOMPARE(m_project->undoStack()->undoText(), QStringLiteral("Rename Worksheet"));
        m_project->undo();
        QCOMPARE(garage->name, std::string("Garage"));
    }

private:
    std::unique_ptr<ScriptedAlerts> m_alerts;
    std::unique_ptr<ProjectDocument> m_project;
    std::vector<DocumentChange> m_changes;
};

QTEST_MAIN(ProjectDocumentTest)
#include "projectdocument_test.moc"
