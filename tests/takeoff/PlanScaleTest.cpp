#include "takeoff/DULOPlanScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Calc = DULOPlanScaleCalculator;

constexpr double kPointsPerInch = 72.0;

// Every offered scale, with what a drawing inch of it stands for in real inches.
struct OfferedCase
{
    const char *label;
    std::int32_t kind;
    double inchesPerDrawingInch;
};

const OfferedCase kOffered[] = {
    {"1/8\" = 1'-0\"", DULOPlanScaleKind::Architectural, 96.0},
    {"3/16\" = 1'-0\"", DULOPlanScaleKind::Architectural, 64.0},
    {"1/4\" = 1'-0\"", DULOPlanScaleKind::Architectural, 48.0},
    {"3/8\" = 1'-0\"", DULOPlanScaleKind::Architectural, 32.0},
    {"1/2\" = 1'-0\"", DULOPlanScaleKind::Architectural, 24.0},
    {"3/4\" = 1'-0\"", DULOPlanScaleKind::Architectural, 16.0},
    {"1\" = 1'-0\"", DULOPlanScaleKind::Architectural, 12.0},
    {"1\" = 10'", DULOPlanScaleKind::Engineering, 120.0},
    {"1\" = 20'", DULOPlanScaleKind::Engineering, 240.0},
    {"1\" = 30'", DULOPlanScaleKind::Engineering, 360.0},
    {"1\" = 40'", DULOPlanScaleKind::Engineering, 480.0},
    {"1\" = 50'", DULOPlanScaleKind::Engineering, 600.0},
    {"1\" = 60'", DULOPlanScaleKind::Engineering, 720.0},
    {"1\" = 100'", DULOPlanScaleKind::Engineering, 1200.0},
    {"1:20", DULOPlanScaleKind::Metric, 20.0},
    {"1:25", DULOPlanScaleKind::Metric, 25.0},
    {"1:50", DULOPlanScaleKind::Metric, 50.0},
    {"1:100", DULOPlanScaleKind::Metric, 100.0},
    {"1:200", DULOPlanScaleKind::Metric, 200.0},
    {"1:250", DULOPlanScaleKind::Metric, 250.0},
    {"1:500", DULOPlanScaleKind::Metric, 500.0},
};

TEST(PlanScaleTest, OffersTheListInItsOrderWithItsLabels)
{
    const auto &scales = DULOPlanScale::getOfferedScales();
    ASSERT_EQ(scales.size(), std::size(kOffered));
    for (std::size_t i = 0; i < scales.size(); ++i) {
        SCOPED_TRACE(kOffered[i].label);
        EXPECT_EQ(scales[i].label, kOffered[i].label);
        EXPECT_EQ(scales[i].kind, kOffered[i].kind);
        EXPECT_DOUBLE_EQ(scales[i].inchesPerDrawingInch, kOffered[i].inchesPerDrawingInch);
        EXPECT_TRUE(scales[i].isSet());
        const auto found = DULOPlanScale::getOfferedScaleWithLabel(kOffered[i].label);
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, scales[i]);
    }
    EXPECT_FALSE(DULOPlanScale::getOfferedScaleWithLabel("1/4\" = 1'"));
    EXPECT_FALSE(DULOPlanScale::getOfferedScaleWithLabel(""));
}

// A line of known length drawn at a scale, as the plan's PDF has it, measured back and used to
// calculate the scale: the measure reads the length, the calculated scale is within 0.1 %.
struct DrawnLine
{
    const char *scale;
    const char *typed;    // the length as the estimator types it
    double realInches;    // what it is
    double pagePoints;    // its length on the page
    const char *measured; // what Measure says
};

const DrawnLine kDrawn[] = {
    // 40' at 1/4" = 1'-0" is 10" of drawing: 720 points.
    {"1/4\" = 1'-0\"", "40'", 480.0, 720.0, "40' 0\""},
    {"1/8\" = 1'-0\"", "100' 6\"", 1206.0, 1206.0 / 96.0 * kPointsPerInch, "100' 6\""},
    {"3/16\" = 1'-0\"", "12' 6\"", 150.0, 150.0 / 64.0 * kPointsPerInch, "12' 6\""},
    {"1\" = 20'", "25'", 300.0, 90.0, "25' 0\""},
    {"1\" = 100'", "250'", 3000.0, 180.0, "250' 0\""},
    // 40' is 12.192 m: at 1:50, 243.84 mm of drawing.
    {"1:50", "12.192 m", 480.0, 480.0 / 50.0 * kPointsPerInch, "40' 0\""},
    {"1:100", "7.62 m", 300.0, 300.0 / 100.0 * kPointsPerInch, "25' 0\""},
};

TEST(PlanScaleTest, MeasuresAndCalculatesFromALineOfKnownLength)
{
    // Drawn on a slant, to check the length is the distance and not a difference of x's.
    const DULOPlanPoint start{100.0, 650.0};
    for (const DrawnLine &line : kDrawn) {
        SCOPED_TRACE(std::string(line.scale) + " " + line.typed);
        const auto scale = DULOPlanScale::getOfferedScaleWithLabel(line.scale);
        ASSERT_TRUE(scale);
        const DULOPlanPoint end{start.x + line.pagePoints * 0.6, start.y - line.pagePoints * 0.8};
        EXPECT_NEAR(scale->getLength(start, end), line.realInches, 1e-9);
        EXPECT_EQ(scale->measure(start, end), line.measured);

        const DULOPlanScaleResult result = Calc::calculateScaleWithPoints(start, end, line.typed);
        ASSERT_TRUE(result.scale) << result.reason;
        EXPECT_EQ(result.scale->kind, DULOPlanScaleKind::Calculated);
        EXPECT_LT(std::abs(result.scale->inchesPerDrawingInch / scale->inchesPerDrawingInch - 1.0),
                  0.001);
        EXPECT_EQ(result.scale->measure(start, end), line.measured);
        const auto nearest = DULOPlanScale::getNearestOfferedScale(*result.scale, 0.01);
        ASSERT_TRUE(nearest);
        EXPECT_EQ(nearest->label, line.scale);
    }
}

TEST(PlanScaleTest, ACalculatedScaleTakesTheClickAsPicked)
{
    // The 40' dimension of a 1/4" plan picked a point short at one end (719 of its 720
    // points): still within 0.2 %, and named for what it is, not rounded to the list's scale.
    const DULOPlanScaleResult result =
        Calc::calculateScaleWithPoints({36.0, 400.0}, {755.0, 400.0}, "40'");
    ASSERT_TRUE(result.scale) << result.reason;
    EXPECT_NEAR(result.scale->inchesPerDrawingInch, 480.0 / (719.0 / 72.0), 1e-9);
    EXPECT_EQ(result.scale->label, "1\" = 4' 1/16\" (1:48.1)");
    EXPECT_FALSE(DULOPlanScale::getNearestOfferedScale(*result.scale, 0.001));
    EXPECT_EQ(DULOPlanScale::getNearestOfferedScale(*result.scale, 0.01)->label, "1/4\" = 1'-0\"");
}

// What cannot give a scale, and the words that say why.
struct RefusedPick
{
    const char *what;
    DULOPlanPoint a;
    DULOPlanPoint b;
    const char *typed;
    const char *reason; // a part of the reason
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const RefusedPick kRefused[] = {
    {"one click", {200.0, 200.0}, {200.0, 200.0}, "40'", "the same point"},
    {"two clicks a hair apart", {200.0, 200.0}, {200.5, 200.0}, "40'", "the same point"},
    {"no length", {0.0, 0.0}, {720.0, 0.0}, "", "is not a length"},
    {"words", {0.0, 0.0}, {720.0, 0.0}, "forty feet", "\"forty feet\" is not a length"},
    {"a negative length", {0.0, 0.0}, {720.0, 0.0}, "-40'", "is not a length"},
    {"a length of 0", {0.0, 0.0}, {720.0, 0.0}, "0'", "more than 0"},
    {"a point off the page", {kNaN, 0.0}, {720.0, 0.0}, "40'", "not on the page"},
    {"larger than life", {0.0, 0.0}, {720.0, 0.0}, "6\"", "1:0.6"},
    {"a map, not a plan", {0.0, 0.0}, {7.2, 0.0}, "100000'", "1:12000000"},
};

TEST(PlanScaleTest, RefusesAPickThatGivesNoScale)
{
    for (const RefusedPick &pick : kRefused) {
        SCOPED_TRACE(pick.what);
        const DULOPlanScaleResult result =
            Calc::calculateScaleWithPoints(pick.a, pick.b, pick.typed);
        EXPECT_FALSE(result.scale);
        EXPECT_NE(result.reason.find(pick.reason), std::string::npos) << result.reason;
    }
}

TEST(PlanScaleTest, PagePointsBecomeFootprintInchesAndBack)
{
    // The basement's corner at 1/4" = 1'-0", its origin an inch and a half in from the page's
    // top-left: 40' to the right and 36' up are 720 and 648 points away.
    const DULOPlanScale scale = *DULOPlanScale::getOfferedScaleWithLabel("1/4\" = 1'-0\"");
    const DULOPlanPoint origin{108.0, 756.0};
    struct Case
    {
        DULOPlanPoint page;
        double x;
        double y;
    };
    const Case cases[] = {
        {{108.0, 756.0}, 0.0, 0.0},     {{828.0, 756.0}, 480.0, 0.0},
        {{828.0, 108.0}, 480.0, 432.0}, {{108.0 + 0.75, 756.0 - 1.5}, 0.5, 1.0},
        {{36.0, 900.0}, -48.0, -96.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        double x = 0.0;
        double y = 0.0;
        scale.getFootprintPoint(c.page, origin, x, y);
        EXPECT_NEAR(x, c.x, 1e-9);
        EXPECT_NEAR(y, c.y, 1e-9);
        const DULOPlanPoint back = scale.getPagePoint(c.x, c.y, origin);
        EXPECT_NEAR(back.x, c.page.x, 1e-9);
        EXPECT_NEAR(back.y, c.page.y, 1e-9);
    }
}

TEST(PlanScaleTest, APageWithoutAScaleMeasuresNothing)
{
    const DULOPlanScale none;
    EXPECT_FALSE(none.isSet());
    EXPECT_EQ(none.measure({0.0, 0.0}, {720.0, 0.0}), "?");
    EXPECT_EQ(none.getLength({0.0, 0.0}, {720.0, 0.0}), 0.0);
    const DULOPlanPoint origin{10.0, 20.0};
    EXPECT_EQ(none.getPagePoint(480.0, 96.0, origin), origin);
    // A scale read from a damaged file, with a ratio no page can have, is as good as none.
    DULOPlanScale damaged = *DULOPlanScale::getOfferedScaleWithLabel("1:50");
    for (double ratio : {0.0, -50.0, kNaN, std::numeric_limits<double>::infinity()}) {
        damaged.inchesPerDrawingInch = ratio;
        EXPECT_FALSE(damaged.isSet());
        EXPECT_EQ(damaged.measure({0.0, 0.0}, {72.0, 0.0}), "?");
        EXPECT_FALSE(DULOPlanScale::getNearestOfferedScale(damaged, 0.5));
    }
}

} // namespace
