// The openings marked on the walls follow the edits that cut walls apart or take them out.

#include "ui/pages/FootprintEdits.h"

#include <QtTest>

namespace {

constexpr double kFoot = 12.0;

// A 40' x 36' outline traced counter-clockwise from the south-west corner: the south wall is
// segment 0, the east wall 1, the north wall 2, the west wall 3.
DULOFootprint outline()
{
    DULOFootprint footprint;
    DULOFootprintPath path;
    path.closed = true;
    for (const auto &[x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 36.0}, {0.0, 36.0}}) {
        DULOFootprintPoint point;
        point.x = x * kFoot;
        point.y = y * kFoot;
        point.worksheet = 0;
        path.points.push_back(point);
    }
    footprint.paths.push_back(path);
    return footprint;
}

DULOFootprintOpening opening(std::int64_t segment, double at)
{
    DULOFootprintOpening made;
    made.path = 0;
    made.segment = segment;
    made.at = at;
    made.width = 36.0;
    made.height = 48.0;
    return made;
}

// Where an opening's middle is on the plan.
QPointF middleOf(const DULOFootprint &footprint, const DULOFootprintOpening &opening)
{
    const DULOFootprintPath &path = footprint.paths.at(static_cast<std::size_t>(opening.path));
    const auto segment = static_cast<std::size_t>(opening.segment);
    const DULOFootprintPoint &from = path.points.at(segment);
    const DULOFootprintPoint &to = path.points.at((segment + 1) % path.points.size());
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const double along = opening.at + opening.width / 2.0;
    return {from.x + (to.x - from.x) * along / length, from.y + (to.y - from.y) * along / length};
}

} // namespace

class FootprintEditsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each edit keeps an opening where it stands on the plan, or drops it with its wall.
    void openingsStayWhereTheyStand_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<int>("kept");
        QTest::newRow("the east wall taken out") << 0 << 2;
        QTest::newRow("the south-east corner taken out") << 1 << 1;
        QTest::newRow("the outline opened at a corner") << 2 << 3;
        QTest::newRow("the south wall cut in halves") << 3 << 3;
    }
    void openingsStayWhereTheyStand()
    {
        QFETCH(int, edit);
        QFETCH(int, kept);
        DULOFootprint before = outline();
        // On the south wall near its east end, on the east wall, on the north wall.
        before.openings = {opening(0, 30 * kFoot), opening(1, 10 * kFoot), opening(2, 5 * kFoot)};
        DULOFootprint after;
        switch (edit) {
        case 0:
            after = FootprintEdits::withoutSegments(before, {{0, 1}});
            break;
        case 1:
            // The south and east walls become one slanting wall, which the openings on them do
            // not stand on: they go; the one on the north wall stays.
            after = FootprintEdits::withoutPoint(before, 0, 1);
            break;
        case 2:
            after = FootprintEdits::splitAtPoint(before, 0, 2);
            break;
        case 3:
            after = FootprintEdits::splitSegment(before, {0, 0});
            break;
        }
        QCOMPARE(int(after.openings.size()), kept);
        // Every opening kept stands where it stood, on a segment the path has.
        for (const DULOFootprintOpening &moved : after.openings) {
            QVERIFY(moved.path >= 0 && std::size_t(moved.path) < after.paths.size());
            QVERIFY(moved.segment >= 0 &&
                    moved.segment < after.paths[std::size_t(moved.path)].segmentCount());
            bool found = false;
            for (const DULOFootprintOpening &was : before.openings) {
                const QPointF a = middleOf(before, was);
                const QPointF b = middleOf(after, moved);
                found = found || (std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6);
            }
            QVERIFY2(found, "an opening moved on the plan");
        }
    }
};

QTEST_GUILESS_MAIN(FootprintEditsTest)
#include "footprintedits_test.moc"
