// File > Import Footprint from DXF...: a drawing's wall layers picked, its units asked when the
// file does not say them, the walls the current worksheet's in one step; a file that cannot be
// used named with why, and nothing changed.

#include "DocumentFixture.h"
#include "PageDriver.h"

#include "model/DULOWorkbook.h"
#include "takeoff/DULOFootprintCalculator.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <string>

using namespace PageDriver;

namespace {

// An R12 drawing, which says no units: a 40 x 36 rectangle of lines on WALLS (in feet, as the
// user will say), and a note on NOTES.
std::string r12Drawing()
{
    std::string text = "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    const double corners[][2] = {{0, 0}, {40, 0}, {40, 36}, {0, 36}};
    for (int i = 0; i < 4; ++i) {
        const double *a = corners[i];
        const double *b = corners[(i + 1) % 4];
        text += "0\nLINE\n8\nWALLS\n10\n" + std::to_string(a[0]) + "\n20\n" + std::to_string(a[1]) +
                "\n30\n0.0\n11\n" + std::to_string(b[0]) + "\n21\n" + std::to_string(b[1]) +
                "\n31\n0.0\n";
    }
    text += "0\nTEXT\n8\nNOTES\n10\n5.0\n20\n5.0\n30\n0.0\n40\n1.0\n1\nBASEMENT\n";
    text += "0\nENDSEC\n0\nEOF\n";
    return text;
}

DULOFootprintPath wall(std::int32_t worksheet, double y)
{
    DULOFootprintPath path;
    for (const double x : {0.0, 120.0}) {
        DULOFootprintPoint point;
        point.x = x;
        point.y = y;
        point.worksheet = worksheet;
        path.points.push_back(point);
    }
    return path;
}

} // namespace

class FootprintImportTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DocumentFixture> m_fixture;
    DULODocument *m_window = nullptr;

    QString writeFile(const char *name, const std::string &bytes)
    {
        const QString path = m_fixture->path(QLatin1String(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    void importFile(const QString &path, const std::function<void(QWidget *)> &inDialog)
    {
        m_fixture->panels.openPaths.append(path);
        withModal([this] { control<QAction>(m_window, "importFootprintAction")->trigger(); },
                  inDialog);
    }
    DULOFootprint &footprint() { return m_window->workbook().footprint; }

private slots:
    void init()
    {
        m_fixture = std::make_unique<DocumentFixture>();
        m_window = m_fixture->controller.newDocument();
    }
    void cleanup()
    {
        delete m_window;
        m_fixture.reset();
    }

    // The layers are listed with what is on them; the units are asked, and the walls become
    // the current worksheet's, replacing its own and keeping the others'.
    void theWallLayerBecomesTheWorksheetsWalls()
    {
        ProjectDocument &project = m_window->project();
        project.addWorksheet("Garage");
        m_window->loadWorksheetDataWithIndex(0);
        DULOFootprint drawn;
        drawn.paths = {wall(0, 0.0), wall(1, 600.0)};
        project.setFootprint(drawn, QStringLiteral("Draw Wall"));
        const int steps = project.undoStack()->count();

        const QString path = writeFile("basement.dxf", r12Drawing());
        importFile(path, [](QWidget *dialog) {
            auto *layers = control<QListWidget>(dialog, "layerList");
            QCOMPARE(layers->count(), 2);
            QCOMPARE(layers->item(0)->text(), QStringLiteral("WALLS: 4 lines and arcs"));
            QCOMPARE(layers->item(0)->checkState(), Qt::Checked);
            QCOMPARE(layers->item(1)->text(),
                     QStringLiteral("NOTES: no lines or arcs; 1 other entities (1 TEXT)"));
            QCOMPARE(layers->item(1)->checkState(), Qt::Unchecked);
            auto *import = control<QPushButton>(dialog, "importButton");
            // Not before the units are known.
            QVERIFY(!import->isEnabled());
            auto *units = control<QComboBox>(dialog, "drawingUnits");
            units->setCurrentIndex(units->findText(QStringLiteral("Feet")));
            QVERIFY(import->isEnabled());
            import->click();
        });
        QCOMPARE(project.undoStack()->count(), steps + 1);
        QCOMPARE(project.undoStack()->undoText(), QStringLiteral("Import Footprint"));
        QCOMPARE(footprint().paths.size(), std::size_t(2));
        // The garage's wall stays; the worksheet's own went for the drawing's.
        QVERIFY(footprint().paths[0] == drawn.paths[1]);
        QVERIFY(footprint().paths[1].closed);
        const DULOFootprintFigures figures = project.footprintFigures();
        QCOMPARE(figures.forWorksheet(0)->wallLength, 152.0);
        QCOMPARE(figures.forWorksheet(0)->outsideCornerLocations, 4);
        QCOMPARE(m_window->findChild<QTabWidget *>(QStringLiteral("tabView"))->currentIndex(),
                 int(DULODocument::Footprint));

        project.undo();
        QVERIFY(footprint() == drawn);
    }

    // A file that cannot be used is named with why, and the project stays as it was.
    void aFileThatCannotBeUsedChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("chooses");
        static const char binary[] = "AutoCAD Binary DXF\r\n\x1a\0rest";
        QTest::newRow("a binary DXF") << QByteArray(binary, sizeof(binary) - 1) << false;
        QTest::newRow("cut short")
            << QByteArray("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWA") << false;
        QTest::newRow("no layer of walls ticked")
            << QByteArray::fromStdString(r12Drawing()) << true;
    }
    void aFileThatCannotBeUsedChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, chooses);
        const int steps = m_window->project().undoStack()->count();
        const QString path = writeFile("plan.dxf", bytes.toStdString());
        m_fixture->panels.openPaths.append(path);
        if (chooses) {
            // The notes' layer, which has no walls, cannot be ticked; with the walls' layer
            // unticked there is nothing to import.
            withModal([this] { control<QAction>(m_window, "importFootprintAction")->trigger(); },
                      [](QWidget *dialog) {
                          auto *layers = control<QListWidget>(dialog, "layerList");
                          layers->item(0)->setCheckState(Qt::Unchecked);
                          QVERIFY(!control<QPushButton>(dialog, "importButton")->isEnabled());
                          static_cast<QDialog *>(dialog)->reject();
                      });
            QVERIFY(m_fixture->alerts.requests.empty());
        } else {
            control<QAction>(m_window, "importFootprintAction")->trigger();
            QCOMPARE(m_fixture->alerts.requests.size(), std::size_t(1));
            const dulo::AlertRequest &alert = m_fixture->alerts.requests.front();
            QCOMPARE(QString::fromStdString(alert.message),
                     QStringLiteral("\u201cplan.dxf\u201d could not be imported."));
            QVERIFY2(QString::fromStdString(alert.informativeText).contains(u"plan.dxf"),
                     alert.informativeText.c_str());
        }
        QVERIFY(footprint().empty());
        QCOMPARE(m_window->project().undoStack()->count(), steps);
    }
};

QTEST_MAIN(FootprintImportTest)
#include "footprintimport_test.moc"
