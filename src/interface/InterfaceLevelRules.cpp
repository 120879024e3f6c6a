/*
 * Checks a level's object tree for what the HUD and the end-of-level count-down rely on, and adds
 * each breach to the problems with the file and the object's path. checkInterfaceObjects runs
 * three independent checks, so one load can report faults from all of them. Nothing in the tree is
 * changed.
 */
#include "interface/InterfaceLevelRules.h"

#include <vector>

#include "engine/content/Problems.h"
#include "engine/core/SceneObject.h"
#include "interface/Ana_Menu_Git.h"
#include "interface/UI_menu.h"
#include "soldier/Soldier_Control.h"
#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

/// Active in the scene from the start: it and every ancestor below the scene's top are active.
bool activeAtStart(const engine::SceneObject& object) {
    // Stops at the object without a parent, so the top's own active flag is not looked at. A
    // count-down that is active itself but sits under an inactive panel gives false, since one
    // inactive ancestor is enough to keep it from starting.
    for (const engine::SceneObject* o = &object; o && o->parent(); o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

void checkHud(const engine::SceneObject& top, const std::string& file, engine::Problems& problems) {
    std::vector<const engine::SceneObject*> huds;
    engine::collectTagged(top, Tags::GameController, huds);
    if (huds.empty()) {
        problems.add(file, "", "GameController",
                     "a level needs its HUD: one object tagged \"GameController\" with a "
                     "UI_menu (prefabs/hud.json)");
        // The checks below need at least one HUD: front() on an empty vector is undefined.
        return;
    }
    // The first HUD collected counts as the level's own, and each later one is reported: three
    // tagged objects give two problems. Only the first is then checked for its UI_menu.
    for (std::size_t i = 1; i < huds.size(); ++i)
        problems.add(file, huds[i]->path(), "tag",
                     "a level has one HUD tagged \"GameController\"; this is another");
    if (!huds.front()->getComponent<UI_menu>())
        problems.add(file, huds.front()->path(), "UI_menu", "the HUD needs a UI_menu");
}

void checkPlayerDivisors(const engine::SceneObject& top, const std::string& file,
                         engine::Problems& problems) {
    std::vector<const engine::SceneObject*> players;
    engine::collectTagged(top, Tags::Player, players);
    for (const engine::SceneObject* player : players) {
        const Soldier_Control* soldier = player->getComponent<Soldier_Control>();
        // A tagged player without a Soldier_Control has no starting values to check and is passed
        // over.
        if (!soldier) continue;
        // Pairs each value with the field name to report, so one loop covers all three. A soldier
        // starting with HP 100, mainBullets 0 and secBullets 12 gives one problem, for
        // mainBullets.
        const struct {
            const char* field;
            int value;
        } starts[] = {{"Soldier_Control.HP", soldier->HP},
                      {"Soldier_Control.mainBullets", soldier->mainBullets},
                      {"Soldier_Control.secBullets", soldier->secBullets}};
        for (const auto& s : starts)
            if (s.value <= 0)
                problems.add(file, player->path(), s.field,
                             "the HUD shows this against its starting value, which must be "
                             "positive; found " +
                                 std::to_string(s.value));
    }
}

void checkCountDowns(const engine::SceneObject& object, const std::string& file,
                     engine::Problems& problems) {
    if (object.getComponent<Ana_Menu_Git>() && activeAtStart(object))
        problems.add(file, object.path(), "active",
                     "an end-of-level count-down starts when its object becomes active: keep it "
                     "inactive until the level is finished (the success object of a "
                     "Mission_Succes)");
    // Goes on below an object already reported, so every count-down in the tree is looked at.
    for (const auto& child : object.children()) checkCountDowns(*child, file, problems);
}

}  // namespace

void checkInterfaceObjects(const engine::SceneObject& top, bool isLevel, const std::string& file,
                           const engine::Project&, engine::Problems& problems) {
    if (!isLevel) return;
    checkHud(top, file, problems);
    checkPlayerDivisors(top, file, problems);
    checkCountDowns(top, file, problems);
}

}  // namespace Tarvolin
