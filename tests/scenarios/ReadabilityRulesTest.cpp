/*
 * Plays each level named in the project's scene list, apart from the menu, and checks what the
 * player would see on screen. A test builds a scripted game for its level, runs a few frames so
 * that the components start working, then drives it with scripted input or by setting component
 * fields, and reads the scene back. The free functions gather what several checks compare:
 * sprites, wall extents, garments and weapon parts. The scene list is read before the tests run,
 * so a scene added to project.json goes through all these checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_Icon_Control.h"
#include "engine/content/TextTable.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CameraBounds.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "environment/Grenade.h"
#include "environment/Grenade_Danger_Ring.h"
#include "interface/Objective_Card.h"
#include "interface/Objective_Marker.h"
#include "interface/Outfits.h"
#include "interface/Weapon_Readiness.h"
#include "soldier/Soldier_Control.h"
#include "support/ScriptedGame.h"
#include "world/soldiers/WeaponParts.h"

// Rules of drawing and of the HUD that every level of the build list keeps, whatever its map:
// enemies out of sight are not drawn, the camera never shows the void beyond the outer walls,
// the objective is said at the start, a live grenade shows how far its blast reaches, and every
// soldier's weapons wear the silencers or the flash parts its flags ask for.

namespace {

using testing_support::ScriptedGame;

/// The levels of the build list: every scene but those without a player (the menu).
std::vector<std::string> levels() {
    std::ifstream in(testing_support::gameAssets() + "/project.json");
    const nlohmann::json project = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    // A project without a "scenes" entry gives an empty array here, and so no levels. The order of
    // the list is kept.
    for (const auto& name : project.value("scenes", nlohmann::json::array()))
        if (name != "Menu") out.push_back(name.get<std::string>());
    return out;
}

// The parameter is the scene's name, handed as it is to ScriptedGame.
class EveryLevel : public testing::TestWithParam<std::string> {};

/// Every sprite of an enemy root and its descendants, whether switched on now or not.
std::vector<engine::SpriteRenderer*> spritesOf(const engine::SceneObject& root) {
    std::vector<engine::SpriteRenderer*> out;
    root.getComponentsInChildren(out, /*includeInactive=*/true);
    return out;
}

TEST_P(EveryLevel, EnemiesOutOfSightAreNotDrawn) {
    ScriptedGame play(GetParam());
    ASSERT_TRUE(play.loaded);
    // The Hide flags are read after twenty frames of play, so the check is on a running level and
    // not on the state it was loaded with.
    play.frames(20);
    std::vector<engine::Component*> icons(
        play.scene().activeOfClasses({Tarvolin::Enemy_Icon_Control::classTag()}));
    ASSERT_FALSE(icons.empty()) << "a level without enemies";
    // Counts the enemies that were really checked. The loop skips those in sight and those dead,
    // so without this count a level where all are skipped would pass with nothing tested.
    int unseen = 0;
    for (engine::Component* c : icons) {
        // The cast relies on the list having been asked for by this class's tag alone; another tag
        // added to the query would break it.
        const auto& icon = static_cast<const Tarvolin::Enemy_Icon_Control&>(*c);
        EXPECT_TRUE(icon.HideOn) << c->object().name() << " is drawn wherever it stands";
        if (!icon.Hide || icon.Death) continue;
        ++unseen;
        // A sprite is drawn only when its own switch is on and its object is active along with its
        // parents, so either one being off is enough to hide it.
        for (const engine::SpriteRenderer* sprite : spritesOf(c->object()))
            EXPECT_FALSE(sprite->enabled() && sprite->object().activeInHierarchy())
                << sprite->object().name() << " of unseen " << c->object().name() << " is drawn";
    }
    EXPECT_GT(unseen, 0) << "the player sees every enemy from the start";
}

/// The box around the walls, measured from the level's wall rectangles (tag "Wall").
struct Box {
    // The corners start inverted, so the first wall point replaces both. If no wall is measured,
    // min stays above max, which the camera test takes as the sign that there are no walls.
    engine::Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};
// Sends all four corners of each wall's collider through the wall's transform, because a turned
// wall has its extremes at other corners than an upright one. A 4 by 2 collider centred at (10, 5)
// and turned by 90 degrees covers x from 9 to 11 and y from 3 to 7. The result is the upright box
// around all the walls together.
Box wallBox(engine::Scene& scene) {
    Box box;
    std::vector<engine::SceneObject*> walls;
    scene.findAllWithTag("Wall", walls);
    for (const engine::SceneObject* wall : walls) {
        const auto* collider = wall->getComponent<engine::BoxCollider>();
        // A tagged object without a box collider adds nothing to the box.
        if (!collider) continue;
        const engine::Vec2 half = collider->size() * 0.5f;
        for (const engine::Vec2 corner :
             {engine::Vec2{-half.x, -half.y}, engine::Vec2{half.x, half.y},
              engine::Vec2{-half.x, half.y}, engine::Vec2{half.x, -half.y}}) {
            // The offset and the half size are both in the wall's own space, so they are added
            // before the transform and not after it.
            const engine::Vec2 p = wall->transformPoint(collider->offset() + corner);
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
        }
    }
    return box;
}

/// On one axis the view lies inside the walls, or, where the level is smaller, is centred on it.
void expectHeld(float viewLo, float viewHi, float lo, float hi, const std::string& what) {
    // World units that each edge of the view may overstep.
    constexpr float kSlack = 0.05f;
    // A view exactly as long as the level takes this branch, and then both of its edges must meet
    // the walls within the slack.
    if (hi - lo >= viewHi - viewLo) {
        EXPECT_GE(viewLo, lo - kSlack) << what;
        EXPECT_LE(viewHi, hi + kSlack) << what;
    } else {
        // The sums are twice the centres, hence the doubled slack. For a level from 0 to 10 and a
        // view 14 long, the view must run from -2 to 12: both sums are 10.
        EXPECT_NEAR(viewLo + viewHi, lo + hi, 2 * kSlack) << what << " is not centred";
    }
}

TEST_P(EveryLevel, TheCameraStaysInsideTheOuterWalls) {
    // The player is put in each corner of the level with the pointer in that corner of the
    // window (the camera leans toward it), zoomed in and zoomed out.
    ScriptedGame play(GetParam());
    // One game serves all twelve cases, three wheel settings times four corners, so each case
    // starts from the camera depth the one before it left.
    ASSERT_TRUE(play.loaded);
    play.frames(2);
    const Box box = wallBox(play.scene());
    // Also guards the positions computed below, which would be meaningless with an inverted box.
    ASSERT_LT(box.min.x, box.max.x) << "no walls";
    engine::SceneObject* player = play.scene().findWithTag("Blue team");
    ASSERT_NE(player, nullptr);
    const engine::Camera* camera = engine::Camera::main(play.scene());
    ASSERT_NE(camera, nullptr);
    const engine::Vec2 screen = camera->viewportSize();
    for (const float wheel : {0.0f, -3.0f, 3.0f}) {
        for (const engine::Vec2 corner :
             {engine::Vec2{0, 0}, engine::Vec2{1, 1}, engine::Vec2{0, 1}, engine::Vec2{1, 0}}) {
            // Keeps the player 2 percent of the box away from its edges: on an axis from 0 to 100,
            // corner 0 gives 2 and corner 1 gives 98.
            const engine::Vec2 at{box.min.x + (box.max.x - box.min.x) * (0.02f + 0.96f * corner.x),
                                  box.min.y + (box.max.y - box.min.y) * (0.02f + 0.96f * corner.y)};
            player->setPosition(at);
            // The player is placed in world units but the pointer in window pixels. The wheel line
            // is left out for 0, so the first four cases run without any zoom input.
            play.script("0 mouse_move " + std::to_string(corner.x * screen.x) + " " +
                        std::to_string(corner.y * screen.y) + "\n" +
                        (wheel != 0.0f ? "0 wheel " + std::to_string(wheel) + "\n" : ""));
            // The camera eases toward its goal, so it gets ninety frames to arrive before its
            // edges are read.
            play.frames(90);
            // Two opposite corners of the window, taken into the world, give the edges of the view
            // on both axes.
            const engine::Vec3 lo = camera->screenToWorld({0, 0});
            const engine::Vec3 hi = camera->screenToWorld(screen);
            const std::string what = GetParam() + ", player at (" + std::to_string(at.x) + ", " +
                                     std::to_string(at.y) + "), depth " +
                                     std::to_string(camera->depth());
            expectHeld(lo.x, hi.x, box.min.x, box.max.x, what + ", across");
            expectHeld(lo.y, hi.y, box.min.y, box.max.y, what + ", up and down");
        }
    }
}

TEST_P(EveryLevel, TheObjectiveIsSaidAtTheStartAndThenCleared) {
    ScriptedGame play(GetParam());
    ASSERT_TRUE(play.loaded);
    play.frames(2);
    std::vector<engine::Component*> cards(
        play.scene().activeOfClasses({Tarvolin::Objective_Card::classTag()}));
    // Exactly one card is required, since the rest of the test follows a single card through
    // showing, pausing and clearing.
    ASSERT_EQ(cards.size(), 1u);
    auto* card = static_cast<Tarvolin::Objective_Card*>(cards.front());
    ASSERT_TRUE(card->card && card->text);
    EXPECT_TRUE(card->card->activeInHierarchy()) << "no objective at the start";
    EXPECT_FALSE(card->text->text().empty());
    EXPECT_EQ(card->text->text(), card->objective);
    // Paused, it steps aside for the pause screen, and its time does not run out meanwhile.
    play.script("0 click HUD/Pause_Button\n");
    // Waits out the card's whole showing time while paused. The cast drops any fraction of a frame
    // and the two extra frames make up for it. If the card's time ran on during the pause, it
    // would be used up here and the check after resuming would fail.
    play.frames(static_cast<int>(card->showSeconds / ScriptedGame::kTick) + 2);
    EXPECT_FALSE(card->card->activeInHierarchy()) << "the card stays under the pause screen";
    play.script("0 click HUD/Play_Button\n");
    play.frames(2);
    EXPECT_TRUE(card->card->activeInHierarchy()) << "the card is gone after a pause";
    // The same wait, now with the game running, has to clear the card.
    play.frames(static_cast<int>(card->showSeconds / ScriptedGame::kTick) + 2);
    EXPECT_FALSE(card->card->activeInHierarchy()) << "the card stays over the fight";
}

TEST_P(EveryLevel, TheObjectiveIsSaidInThePlayersLanguage) {
    const auto objective = [&](const char* language) {
        const std::string dir = testing_support::freshFolder(std::string("objective-") + language);
        // The settings file has to be there before the game is built from the folder. The stream
        // is a temporary, so it is flushed and closed at the end of this statement.
        std::ofstream(dir + "/settings.json") << R"({"language": ")" << language << R"("})";
        ScriptedGame play(GetParam(), dir);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // string.
        EXPECT_TRUE(play.loaded);
        play.frames(2);
        std::vector<engine::Component*> cards(
            play.scene().activeOfClasses({Tarvolin::Objective_Card::classTag()}));
        // Any number of cards other than one gives an empty string, which the checks below then
        // report.
        return cards.size() == 1u ? static_cast<Tarvolin::Objective_Card*>(cards.front())->objective
                                  : std::string();
    };
    const std::string english = objective("en");
    const std::string german = objective("de");
    ASSERT_FALSE(english.empty());
    EXPECT_NE(german, english) << "the level's objective is not in the text tables";
    // Needed beside the comparison above: an empty German text differs from the English one and
    // would pass it.
    EXPECT_FALSE(german.empty());
}

TEST_P(EveryLevel, AThrownGrenadeShowsItsBlastRingUntilItExplodes) {
    ScriptedGame play(GetParam());
    ASSERT_TRUE(play.loaded);
    play.frames(2);
    Tarvolin::Soldier_Control* soldier = Tarvolin::Soldier_Control::findPlayer(play.scene());
    ASSERT_NE(soldier, nullptr);
    // Gives the soldier exactly one grenade, so the throw does not depend on what the level hands
    // out.
    soldier->Grenades = 1;
    // The pointer is placed first, so that the aim is set before E goes down at 1 and comes up at
    // 40.
    play.script("0 mouse_move 900 360\n1 key_down E\n40 key_up E\n");
    engine::SceneObject* grenade = nullptr;
    // The assignment inside the lambda is intended: the wait ends at the first non-null result,
    // and that result stays in grenade for the lines below.
    ASSERT_TRUE(
        play.framesUntil([&] { return (grenade = play.scene().findWithTag("Grenade")); }, 150));
    // The raw pointers taken from the grenade below cannot tell when it has been destroyed, so
    // this reference is asked before they are used again.
    const engine::Ref<engine::SceneObject> live(grenade);
    const auto* blast = grenade->getComponent<Tarvolin::Grenade>();
    engine::SceneObject* ring = grenade->findChild("Danger_Ring");
    ASSERT_TRUE(blast && ring);
    const auto* sprite = ring->getComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // The first strength is read after the ring has had two frames to set its colour.
    play.frames(2);
    const float firstAlpha = sprite->color().a;
    // Drawn at the blast's radius: the picture's radius times the ring's world scale.
    const auto* shape = ring->getComponent<Tarvolin::Grenade_Danger_Ring>();
    ASSERT_NE(shape, nullptr);
    // The world scale takes in the scale of the grenade above the ring. A picture radius of 2 at
    // scale 1.5 is drawn at 3, and so must go with a blast radius of 3.
    EXPECT_NEAR(shape->pictureRadius * ring->lossyScale().x, blast->myRadiusExplosion, 0.01f);
    EXPECT_TRUE(sprite->enabled());
    play.frames(40);
    EXPECT_GT(sprite->color().a, firstAlpha + 0.1f)
        << "the ring does not grow stronger with the fuse";
    // The order of the test matters: blast belongs to the grenade and may only be read while the
    // grenade lives.
    ASSERT_TRUE(play.framesUntil([&] { return !live || blast->hasExploded(); }, 200));
    play.frames(1);
    // If the grenade is gone, its child ring went with it and there is no sprite left to read.
    if (live) {
        EXPECT_FALSE(sprite->enabled()) << "the ring outlives the explosion";
    }
}

TEST_P(EveryLevel, TheHudShowsTheRaiseAndTheReloadAsItGoes) {
    ScriptedGame play(GetParam());
    ASSERT_TRUE(play.loaded);
    play.frames(2);
    Tarvolin::Soldier_Control* soldier = Tarvolin::Soldier_Control::findPlayer(play.scene());
    std::vector<engine::Component*> huds(
        play.scene().activeOfClasses({Tarvolin::Weapon_Readiness::classTag()}));
    ASSERT_TRUE(soldier && huds.size() == 1u);
    const auto& hud = static_cast<const Tarvolin::Weapon_Readiness&>(*huds.front());
    ASSERT_TRUE(hud.stateText && hud.mainMagazine);
    const engine::TextTable& texts = play.scene().texts();
    // Compared with the plain words as well as with the table, so a lookup that merely handed back
    // its key would not pass.
    EXPECT_EQ(hud.stateText->text(), "Weapon lowered");
    EXPECT_EQ(hud.stateText->text(), texts.text(hud.loweredText));

    play.script("0 mouse_down right\n1 mouse_up right\n");
    // The raise takes time, so the test waits for the soldier to report it, then gives the HUD
    // thirty more frames.
    ASSERT_TRUE(play.framesUntil([&] { return soldier->weaponRaised(); }, 100));
    play.frames(30);
    EXPECT_EQ(hud.stateText->text(), texts.text(hud.raisedText));

    // A nearly empty magazine makes the bar start low, which the check below one half depends on.
    soldier->mainBullets = 3;
    play.script("0 key_down R\n1 key_up R\n");
    ASSERT_TRUE(play.framesUntil([&] { return soldier->reloading(); }, 10));
    play.frames(10);
    // Sampled ten frames into the reload and compared again twenty frames later. The reload must
    // last longer than these ten frames for the reloading text to be showing.
    const float early = hud.mainMagazine->fillAmount();
    EXPECT_EQ(hud.stateText->text(), texts.text(hud.reloadingText));
    EXPECT_LT(early, 0.5f) << "the magazine shows full before the reload is done";
    play.frames(20);
    EXPECT_GT(hud.mainMagazine->fillAmount(), early) << "the bar does not fill as the reload goes";
    ASSERT_TRUE(play.framesUntil([&] { return !soldier->reloading(); }, 200));
    // One more frame lets the HUD pick up the end of the reload.
    play.frames(1);
    EXPECT_FLOAT_EQ(hud.mainMagazine->fillAmount(), 1.0f);
    EXPECT_EQ(hud.stateText->text(), texts.text(hud.raisedText));
}

/// The level's one objective marker; none when it has none or more than one.
const Tarvolin::Objective_Marker* onlyObjectiveMarker(ScriptedGame& play) {
    const std::vector<engine::Component*> markers(
        play.scene().activeOfClasses({Tarvolin::Objective_Marker::classTag()}));
    if (markers.size() != 1) return nullptr;
    return static_cast<const Tarvolin::Objective_Marker*>(markers.front());
}

TEST_P(EveryLevel, OnceTheTargetIsDeadAnArrowOnScreenPointsToTheWayOut) {
    ScriptedGame play(GetParam());
    ASSERT_TRUE(play.loaded);
    play.frames(2);
    const Tarvolin::Objective_Marker* found = onlyObjectiveMarker(play);
    ASSERT_NE(found, nullptr) << "the level has not exactly one objective marker";
    const Tarvolin::Objective_Marker& marker = *found;
    ASSERT_FALSE(marker.goals().empty()) << "the level has no target and way out";
    ASSERT_TRUE(marker.arrow);
    // An arrow may be right for a target in sight, so the check that there is none holds only
    // while all targets are hidden. Each target is expected to have an Enemy_Icon_Control up its
    // chain of parents. The skip ends the whole test.
    for (const auto& goal : marker.goals())
        if (goal.target &&
            !goal.target->object().getComponentInParent<Tarvolin::Enemy_Icon_Control>()->Hide)
            GTEST_SKIP() << "a target is in sight at the start";
    EXPECT_FALSE(marker.arrow->activeInHierarchy()) << "an arrow at an unseen target";

    const auto& goal = marker.goals().front();
    // Damage equal to the remaining HP kills the target through its own damage handling, instead
    // of setting DeathTest directly. That takes some frames, hence the wait.
    goal.target->Damage = goal.target->HP;
    ASSERT_TRUE(play.framesUntil([&] { return goal.target->DeathTest; }, 20));
    play.frames(3);
    ASSERT_TRUE(marker.arrow->activeInHierarchy());
    // The way out belongs to the same goal as the killed target; where a level has further goals,
    // they are left alone.
    const engine::Vec2 exit = goal.wayOut->position().xy();
    EXPECT_NEAR(marker.pointedAt().x, exit.x, 0.01f);
    EXPECT_NEAR(marker.pointedAt().y, exit.y, 0.01f);
    const engine::Camera* camera = engine::Camera::main(play.scene());
    const engine::Vec2 screen = camera->viewportSize();
    const engine::Vec2 drawn = camera->worldToScreen(marker.arrow->position());
    EXPECT_TRUE(drawn.x > 0 && drawn.y > 0 && drawn.x < screen.x && drawn.y < screen.y)
        << "the arrow is off the screen at (" << drawn.x << ", " << drawn.y << ")";
    // Off screen, it points along the way from where it is drawn to the way out.
    const engine::Vec2 toward = exit - marker.arrow->position().xy();
    // Closer than one unit the direction says little, and at zero length the division would fail.
    // The dot product over the length is the cosine of the angle between arrow and way, as up has
    // length one, so 0.99 allows about 8 degrees.
    if (toward.length() > 1.0f) {
        const engine::Vec2 up = marker.arrow->up();
        EXPECT_GT((up.x * toward.x + up.y * toward.y) / toward.length(), 0.99f);
    }
}

/// The garments a soldier is told apart by at a glance: what it wears over the torso.
std::vector<std::string> garmentsOf(const Tarvolin::Outfits& look) {
    // Several flags may be on at once, so the result is a list, and it is empty when none is on.
    // The names are compared between soldiers, so both sides must come from this one table.
    const std::pair<const char*, bool> garments[] = {{"Blue_Shirt", look.Blue_ShirtON},
                                                     {"Camo_Shirt", look.Camo_ShirtON},
                                                     {"Shirt", look.ShirtON},
                                                     {"Suit", look.SuitON},
                                                     {"Police_Shirt", look.Police_ShirtON}};
    std::vector<std::string> out;
    for (const auto& [name, on] : garments)
        if (on) out.push_back(name);
    return out;
}

TEST_P(EveryLevel, TheTargetIsDressedApartFromItsGuards) {
    if (GetParam() == "Demo_Scen")
        GTEST_SKIP() << "the demo's target is its shield bearer, dressed as the riot squad";
    ScriptedGame play(GetParam());
    ASSERT_TRUE(play.loaded);
    play.frames(2);
    const Tarvolin::Objective_Marker* found = onlyObjectiveMarker(play);
    ASSERT_NE(found, nullptr) << "the level has not exactly one objective marker";
    const Tarvolin::Objective_Marker& marker = *found;
    ASSERT_FALSE(marker.goals().empty()) << "the level has no target";
    std::vector<engine::Component*> enemies(
        play.scene().activeOfClasses({Tarvolin::Enemy_Control::classTag()}));
    for (const auto& goal : marker.goals()) {
        ASSERT_TRUE(goal.target);
        const auto* own = goal.target->object().getComponent<Tarvolin::Outfits>();
        ASSERT_TRUE(own) << "the target has no outfit";
        const std::vector<std::string> worn = garmentsOf(*own);
        ASSERT_FALSE(worn.empty())
            << goal.target->object().name() << " wears nothing over its torso";
        for (engine::Component* enemy : enemies) {
            // Only this goal's own target is skipped. Where a level has several goals, the other
            // targets among the enemies count as guards here and must be dressed differently too.
            if (enemy == goal.target.get()) continue;
            const auto* look = enemy->object().getComponent<Tarvolin::Outfits>();
            if (!look) continue;
            // One shared garment is enough to fail, whatever else the two wear.
            for (const std::string& garment : garmentsOf(*look))
                for (const std::string& mine : worn)
                    EXPECT_NE(garment, mine)
                        << enemy->object().parent()->name() << " wears the target's " << mine;
        }
    }
}

/// Which weapon of a soldier a part belongs to, and whether it is a silencer.
struct PartOf {
    bool main;
    bool silencer;
};

// Goes by the name alone: a path with both "Pistol" and "_Silencer" gives {false, true}, and one
// with neither gives {true, false}, a flash part of the main weapon. A new part must follow this
// naming to be sorted rightly.
PartOf partOf(std::string_view path) {
    return {path.find("Pistol") == std::string_view::npos,
            path.find("_Silencer") != std::string_view::npos};
}

void expectFittedAsSilenced(const engine::SceneObject& soldier, bool mainSilenced,
                            bool secondarySilenced) {
    for (const std::string_view path : Tarvolin::kWeaponPartPaths) {
        const engine::SceneObject* part = soldier.find(path);
        // A failed ASSERT leaves only this helper, so the calling test still goes on to the next
        // soldier.
        ASSERT_NE(part, nullptr) << soldier.path() << " has no " << path;
        const PartOf of = partOf(path);
        const bool silenced = of.main ? mainSilenced : secondarySilenced;
        // A silencer must be on exactly when the weapon is silenced, and a flash part exactly when
        // it is not. For a silenced weapon the silencer gives true == true, on, and the flash part
        // false == true, off. activeSelf leaves out whether the soldier itself is active.
        EXPECT_EQ(part->activeSelf(), of.silencer == silenced) << soldier.path() << "/" << path;
    }
}

TEST_P(EveryLevel, EverySoldiersWeaponsAreFittedAsItsSilencerFlagsSay) {
    ScriptedGame play(GetParam());
    ASSERT_TRUE(play.loaded);
    play.frames(2);
    const auto* player = play.component<Tarvolin::Soldier_Control>("Player/Soldier_default");
    ASSERT_NE(player, nullptr);
    expectFittedAsSilenced(player->object(), player->MainWeaponSilencer, player->SecWeaponSilencer);
    std::vector<engine::Component*> enemies(
        play.scene().activeOfClasses({Tarvolin::Enemy_Control::classTag()}));
    ASSERT_FALSE(enemies.empty());
    for (engine::Component* c : enemies) {
        const auto& enemy = static_cast<const Tarvolin::Enemy_Control&>(*c);
        expectFittedAsSilenced(enemy.object(), enemy.MainWeaponSilencer, enemy.SecWeaponSilencer);
    }
}

// Test names may hold only letters, digits and underscores, so other characters become
// underscores: "Map 1" would be Level_Map_1. Names must also be unique, so two scenes that differ
// only in such characters would clash.
INSTANTIATE_TEST_SUITE_P(BuildList, EveryLevel, testing::ValuesIn(levels()),
                         [](const testing::TestParamInfo<std::string>& testCase) {
                             std::string name;
                             for (const char c : testCase.param) name += std::isalnum(c) ? c : '_';
                             return "Level_" + name;
                         });

}  // namespace
