/*
 * Adds one guard to the shipped demo scene and checks which routes the scene check reports as a
 * problem. withGuard edits the scene's JSON, checkScene turns the result into a list of problems,
 * and reports looks in that list by object, field and wording. The parameterised cases cover an
 * empty route inside and outside a level, and the plain test at the end is their counterpart with
 * a route that must pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/SceneCheck.h"

namespace {

using nlohmann::json;
using testing_support::checkScene;
using testing_support::reports;
using testing_support::shippedScene;

// The demo level with one more guard, walking the given route.
json withGuard(bool level, const json& route) {
    json scene = shippedScene("Demo_Scen");
    scene["level"] = level;
    scene["objects"].push_back({{"name", "Extra_Point"}, {"position", {4, 4}}});
    scene["objects"].push_back({{"name", "Extra_Guard"},
                                {"template", "prefabs/enemy_pistol_guard.json"},
                                {"position", {0, 0}},
                                {"fields", {{"Folow_Point_Control", {{"PointRouts", route}}}}}});
    return scene;
}

struct RouteCase {
    const char* name;
    bool level;
    json route;
};

// googletest finds this by argument-dependent lookup, so it has to stay in RouteCase's own
// namespace; failures then show the case name.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class EnemyRouteRulesTest : public testing::TestWithParam<RouteCase> {};

// The soldier would only say so in the log once the level runs; the check says it first,
// in a level as in any other scene.
TEST_P(EnemyRouteRulesTest, AnEnemyWithoutARouteIsAProblem) {
    const json scene = withGuard(GetParam().level, GetParam().route);
    const engine::Problems problems = checkScene(scene, "Demo.json");
    EXPECT_TRUE(reports(problems, "Extra_Guard", "Folow_Point_Control.PointRouts", "no route"))
        << problems.describe();
}

INSTANTIATE_TEST_SUITE_P(Routes, EnemyRouteRulesTest,
                         testing::Values(RouteCase{"EmptyInALevel", true, json::array()},
                                         RouteCase{"EmptyOutsideALevel", false, json::array()}),
                         [](const testing::TestParamInfo<RouteCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST(EnemyRouteRulesTest, AGuardWithARouteOutsideALevelIsFine) {
    const json scene = withGuard(false, json::array({"Extra_Point"}));
    const engine::Problems problems = checkScene(scene, "Demo.json");
    EXPECT_FALSE(reports(problems, "Extra_Guard", "Folow_Point_Control.PointRouts", ""))
        << problems.describe();
    // Stricter than the line above: one problem anywhere fails it, so the demo scene itself must
    // pass too.
    EXPECT_TRUE(problems.empty()) << problems.describe();
}

}  // namespace
