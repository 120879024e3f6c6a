/*
 * Checks how a soldier's silencer and flash objects are found by path, switched by weapon, and
 * reported when they sit in the wrong place. The switching tests build a small object tree, let
 * findWeaponParts fill a Found, and then pass the same references to showSilencersAndFlashes, so
 * finding has to come first. The reporting tests build the same kind of tree as JSON, add it to
 * the shipped demo scene and read the problems the scene check returns. Both builders split their
 * paths with steps().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "support/SceneCheck.h"
#include "world/soldiers/WeaponParts.h"

using engine::Ref;
using engine::SceneObject;
using nlohmann::json;

namespace {

/// The names of a path "a/b/c", in order.
std::vector<std::string> steps(const std::string& path) {
    std::vector<std::string> names;
    for (std::size_t begin = 0; begin <= path.size();) {
        // For the last name find() returns npos, and clamping it to the size ends the loop: "a/b"
        // gives "a", then "b" with end 3, and begin becomes 4. Unclamped, end + 1 would wrap round
        // to 0 and the loop would never finish. An empty path yields one empty name.
        const std::size_t end = std::min(path.find('/', begin), path.size());
        names.push_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return names;
}

/// A soldier's own object with the given objects below it, by path ("Torso_Group/Rifle1/...").
std::unique_ptr<SceneObject> soldierWith(const std::vector<std::string>& paths) {
    auto soldier = std::make_unique<SceneObject>("Soldier_default");
    for (const std::string& path : paths) {
        SceneObject* at = soldier.get();
        for (const std::string& name : steps(path)) {
            // An existing child is reused so that paths with a common start share their holders.
            // Otherwise Rifle1 would appear twice, once with the silencer and once with the flash.
            SceneObject* next = at->findChild(name);
            at = next ? next : at->addChild(std::make_unique<SceneObject>(name));
        }
    }
    return soldier;
}

// Owns the six references that the functions under test work on. refs() gives access to these
// fields, which is how findWeaponParts can fill them, so a Found must outlive what refs() returns.
// The order in refs() has to follow the members of WeaponPartRefs, since nothing but position ties
// them together.
struct Found {
    Ref<SceneObject> mainSilencer1, mainSilencer2, mainFlash1, mainFlash2, secSilencer, secFlash;
    Tarvolin::WeaponPartRefs refs() {
        return {mainSilencer1, mainSilencer2, mainFlash1, mainFlash2, secSilencer, secFlash};
    }
};

const std::vector<std::string> kAsThePartsLayThemOut = {
    "Torso_Group/Rifle1/Rifle1_Silencer", "Torso_Group/Rifle1/Rifle1_flash",
    "Torso_Group/Rifle2/Rifle2_Silencer", "Torso_Group/Rifle2/Rifle2_flash",
    "Torso_Group/Pistol/Pistol_Silencer", "Torso_Group/Pistol/Pistol_flash"};

TEST(WeaponPartsTest, SilencersShowOnASilencedWeaponAndFlashesOnAPlainOne) {
    struct Case {
        bool main, secondary;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string("rifles ") + (c.main ? "silenced" : "plain") + ", pistol " +
                     (c.secondary ? "silenced" : "plain"));
        // A new tree for each case keeps the switches of one case from hiding a missed switch in
        // the next.
        const std::unique_ptr<SceneObject> soldier = soldierWith(kAsThePartsLayThemOut);
        Found found;
        Tarvolin::findWeaponParts(*soldier, found.refs());
        Tarvolin::showSilencersAndFlashes(found.refs(), c.main, c.secondary);
        // One flag drives both rifles and the other drives the pistol. Within a weapon the
        // silencer and the flash are always opposites.
        const struct {
            const char* path;
            bool shown;
        } expected[] = {
            {"Torso_Group/Rifle1/Rifle1_Silencer", c.main},
            {"Torso_Group/Rifle1/Rifle1_flash", !c.main},
            {"Torso_Group/Rifle2/Rifle2_Silencer", c.main},
            {"Torso_Group/Rifle2/Rifle2_flash", !c.main},
            {"Torso_Group/Pistol/Pistol_Silencer", c.secondary},
            {"Torso_Group/Pistol/Pistol_flash", !c.secondary},
        };
        for (const auto& e : expected) {
            const SceneObject* part = soldier->find(e.path);
            ASSERT_NE(part, nullptr) << e.path;
            EXPECT_EQ(part->activeSelf(), e.shown) << e.path;
        }
        EXPECT_TRUE(soldier->find("Torso_Group/Rifle1")->activeSelf())
            << "the weapon itself is the outfit's to show";
    }
}

TEST(WeaponPartsTest, ASoldierWithoutSomePartsSwitchesThoseItHas) {
    // A pistol guard: no rifles, and a pistol without a flash part.
    const std::unique_ptr<SceneObject> soldier =
        soldierWith({"Torso_Group/Pistol/Pistol_Silencer"});
    Found found;
    Tarvolin::findWeaponParts(*soldier, found.refs());
    EXPECT_FALSE(found.mainSilencer1 || found.mainSilencer2 || found.mainFlash1 ||
                 found.mainFlash2 || found.secFlash);
    // Asserted because the checks below go through this reference. The other five stay empty, and
    // switching has to pass over them.
    ASSERT_TRUE(found.secSilencer);
    // The two flags are opposed on purpose: a silenced rifle must not bring up the pistol's
    // silencer, and the second call shows that a hidden part can come back.
    Tarvolin::showSilencersAndFlashes(found.refs(), true, false);
    EXPECT_FALSE(found.secSilencer->activeSelf());
    Tarvolin::showSilencersAndFlashes(found.refs(), false, true);
    EXPECT_TRUE(found.secSilencer->activeSelf());
}

/// The shipped demo with one more soldier, built from the given paths below its own object.
engine::Problems demoWithSoldier(const std::vector<std::string>& paths) {
    json soldier = {{"name", "Guard"}, {"children", json::array()}};
    for (const std::string& path : paths) {
        // Each path is walked again from the top, so no pointer is kept across paths. Adding a
        // child can move its siblings in memory, which is why next is taken from the array only
        // after the insertion.
        json* at = &soldier;
        for (const std::string& name : steps(path)) {
            json* next = nullptr;
            for (json& child : (*at)["children"])
                if (child["name"] == name) next = &child;
            if (!next) {
                (*at)["children"].push_back({{"name", name}, {"children", json::array()}});
                next = &(*at)["children"].back();
            }
            at = next;
        }
    }
    // The scene is changed as a local JSON value. The file name passed to the check is just a
    // label, which the problem text is expected to repeat.
    json scene = testing_support::shippedScene("Demo_Scen");
    scene["objects"].push_back(soldier);
    return testing_support::checkScene(scene, "Demo.json");
}

TEST(WeaponPartsTest, APartOffItsPathIsNamedWhereItIsAndWhereItBelongs) {
    // The rifle's silencer one holder too deep, the pistol's flash beside the pistol.
    const engine::Problems problems =
        demoWithSoldier({"Torso_Group/Rifle1/Rifle1/Rifle1_Silencer",
                         "Torso_Group/Rifle1/Rifle1_flash", "Torso_Group/Pistol_flash"});
    // The arguments are the soldier, the path where the part belongs and the text saying where it
    // was found.
    EXPECT_TRUE(testing_support::reports(problems, "Guard", "Torso_Group/Rifle1/Rifle1_Silencer",
                                         "is at Torso_Group/Rifle1/Rifle1/Rifle1_Silencer"))
        << problems.describe();
    EXPECT_TRUE(testing_support::reports(problems, "Guard", "Torso_Group/Pistol/Pistol_flash",
                                         "is at Torso_Group/Pistol_flash"))
        << problems.describe();
    // Exactly two problems means that the flash on its proper path, the absent second rifle and
    // the absent pistol silencer are not reported.
    EXPECT_EQ(problems.size(), 2u) << problems.describe();
    EXPECT_NE(problems.describe().find("Demo.json"), std::string::npos) << "names the file";
}

TEST(WeaponPartsTest, MissingPartsAndPartsOnTheirPathsAreNoProblem) {
    // A rifle holder with neither part below it is accepted, so a part is reported for being
    // misplaced, not for being absent.
    EXPECT_TRUE(demoWithSoldier({"Torso_Group/Rifle1"}).empty());
    EXPECT_TRUE(demoWithSoldier(kAsThePartsLayThemOut).empty());
}

}  // namespace
