#include "files/DULOPlanLocation.h"
#include "takeoff/DULOFootprint.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Layout
{
    const char *what;
    std::string project;
    std::string plan;
    // What the project stores, and the plan found from it again.
    std::string stored;
    std::string found;
};

// The folders a job's plan is kept in, against the project file's.
const Layout kLayouts[] = {
#ifdef _WIN32
    {"beside the project", "C:/jobs/maple/maple.dulo", "C:/jobs/maple/plan.pdf", "plan.pdf",
     "C:\\jobs\\maple\\plan.pdf"},
    {"in a folder below", "C:\\jobs\\maple\\maple.dulo", "C:\\jobs\\maple\\plans\\a b.pdf",
     "plans/a b.pdf", "C:\\jobs\\maple\\plans\\a b.pdf"},
    {"in a folder beside", "C:/jobs/maple/maple.dulo", "C:/jobs/drawings/plan.pdf",
     "../drawings/plan.pdf", "C:\\jobs\\drawings\\plan.pdf"},
    {"on the drive in another case", "c:/jobs/maple/maple.dulo", "C:/jobs/plan.pdf", "../plan.pdf",
     "c:\\jobs\\plan.pdf"},
    {"on another drive", "C:/jobs/maple/maple.dulo", "D:/plans/plan.pdf", "D:/plans/plan.pdf",
     "D:\\plans\\plan.pdf"},
    {"on a share", "C:/jobs/maple/maple.dulo", "//office/plans/plan.pdf", "//office/plans/plan.pdf",
     "\\\\office\\plans\\plan.pdf"},
    {"beside a project on a share", "//office/jobs/maple/maple.dulo",
     "\\\\office\\jobs\\maple\\plans\\a.pdf", "plans/a.pdf",
     "\\\\office\\jobs\\maple\\plans\\a.pdf"},
    {"in a tree of its own", "C:/jobs/maple/maple.dulo", "C:/scans/plan.pdf", "C:/scans/plan.pdf",
     "C:\\scans\\plan.pdf"},
#else
    {"beside the project", "/home/ana/jobs/maple/maple.dulo", "/home/ana/jobs/maple/plan.pdf",
     "plan.pdf", "/home/ana/jobs/maple/plan.pdf"},
    {"in a folder below", "/home/ana/jobs/maple/maple.dulo",
     "/home/ana/jobs/maple/plans/sheet 1.pdf", "plans/sheet 1.pdf",
     "/home/ana/jobs/maple/plans/sheet 1.pdf"},
    {"in a folder beside", "/home/ana/jobs/maple/maple.dulo", "/home/ana/jobs/drawings/plan.pdf",
     "../drawings/plan.pdf", "/home/ana/jobs/drawings/plan.pdf"},
    {"two folders up", "/home/ana/jobs/maple/maple.dulo", "/home/ana/plans/plan.pdf",
     "../../plans/plan.pdf", "/home/ana/plans/plan.pdf"},
    {"with dots in the names given", "/home/ana/jobs/./maple/../maple/maple.dulo",
     "/home/ana/jobs/drawings/./old/../plan.pdf", "../drawings/plan.pdf",
     "/home/ana/jobs/drawings/plan.pdf"},
    {"in a tree of its own", "/home/ana/jobs/maple/maple.dulo", "/mnt/usb/plan.pdf",
     "/mnt/usb/plan.pdf", "/mnt/usb/plan.pdf"},
    {"a project at the root", "/maple.dulo", "/plans/plan.pdf", "plans/plan.pdf",
     "/plans/plan.pdf"},
    {"a name with a backslash", "/srv/jobs/maple.dulo", "/srv/jobs/a\\b.pdf", "a\\b.pdf",
     "/srv/jobs/a\\b.pdf"},
#endif
};

TEST(PlanLocationTest, StoredRelativeToTheProjectWhereItCanBe)
{
    for (const Layout &layout : kLayouts) {
        SCOPED_TRACE(layout.what);
        EXPECT_EQ(DULOPlanLocation::getStoredPath(layout.plan, layout.project), layout.stored);
        EXPECT_EQ(DULOPlanLocation::getPlanPath(layout.stored, layout.project), layout.found);
    }
}

// What a file stores is found from the project's folder, '..' and all; an absolute path is
// taken as it is.
TEST(PlanLocationTest, StoredPathsAreFoundFromTheProjectsFolder)
{
#ifdef _WIN32
    const std::string project = "C:/jobs/maple/maple.dulo";
    const std::string cases[][2] = {
        {"plans/a.pdf", "C:\\jobs\\maple\\plans\\a.pdf"},
        {"../../../../a.pdf", "C:\\a.pdf"},
        {"/plans/a.pdf", "C:\\plans\\a.pdf"},
        {"E:/a.pdf", "E:\\a.pdf"},
    };
#else
    const std::string project = "/srv/jobs/maple/maple.dulo";
    const std::string cases[][2] = {
        {"plans/a.pdf", "/srv/jobs/maple/plans/a.pdf"},
        {"./plans//a.pdf", "/srv/jobs/maple/plans/a.pdf"},
        {"../../../../a.pdf", "/a.pdf"},
        {"/plans/a.pdf", "/plans/a.pdf"},
    };
#endif
    for (const auto &[stored, found] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(DULOPlanLocation::getPlanPath(stored, project), found);
    }
}

// Saved into another folder, the project names the same plan from there.
TEST(PlanLocationTest, RebasedForAProjectSavedElsewhere)
{
    struct Case
    {
        const char *what;
        std::string stored;
        std::string from;
        std::string to;
        std::string rebased;
    };
#ifdef _WIN32
    const Case cases[] = {
        {"into a folder beside", "plans/a.pdf", "C:/jobs/maple/maple.dulo",
         "C:/jobs/copies/maple.dulo", "../maple/plans/a.pdf"},
        {"onto another drive", "plans/a.pdf", "C:/jobs/maple/maple.dulo", "D:/maple.dulo",
         "C:/jobs/maple/plans/a.pdf"},
        {"back beside the plan", "C:/jobs/maple/plans/a.pdf", "D:/maple.dulo",
         "C:/jobs/maple/m.dulo", "plans/a.pdf"},
        {"a new project saved the first time", "C:/jobs/maple/plans/a.pdf", "",
         "C:/jobs/maple/m.dulo", "plans/a.pdf"},
    };
#else
    const Case cases[] = {
        {"into a folder beside", "plans/a.pdf", "/srv/jobs/maple/maple.dulo",
         "/srv/jobs/copies/maple.dulo", "../maple/plans/a.pdf"},
        {"into the plan's folder", "../drawings/a.pdf", "/srv/jobs/maple/maple.dulo",
         "/srv/jobs/drawings/maple.dulo", "a.pdf"},
        {"into a tree of its own", "plans/a.pdf", "/srv/jobs/maple/maple.dulo",
         "/media/usb/maple.dulo", "/srv/jobs/maple/plans/a.pdf"},
        {"from a tree of its own back", "/srv/jobs/maple/plans/a.pdf", "/media/usb/maple.dulo",
         "/srv/jobs/maple/m.dulo", "plans/a.pdf"},
        {"within its own folder", "plans/a.pdf", "/srv/jobs/maple/maple.dulo",
         "/srv/jobs/maple/other.dulo", "plans/a.pdf"},
        {"a new project saved the first time", "/srv/jobs/maple/plans/a.pdf", "",
         "/srv/jobs/maple/m.dulo", "plans/a.pdf"},
    };
#endif
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DULOFootprint footprint;
        footprint.plan.path = c.stored;
        const DULOFootprint before = footprint;
        EXPECT_EQ(DULOPlanLocation::rebasePlan(footprint, c.from, c.to), c.rebased != c.stored);
        EXPECT_EQ(footprint.plan.path, c.rebased);
        // Nothing else of the footprint changes.
        footprint.plan.path = before.plan.path;
        EXPECT_EQ(footprint, before);
    }

    DULOFootprint none;
    EXPECT_FALSE(DULOPlanLocation::rebasePlan(none, "/a/b.dulo", "/c/d.dulo"));
    EXPECT_TRUE(none.plan.empty());
}

} // namespace
