/*
 * Looks up a soldier's six optional weapon parts by fixed paths, switches their visibility to suit
 * silenced or plain weapons, and reports parts placed elsewhere. findWeaponParts fills the
 * references that showSilencersAndFlashes then reads, so the lookup has to come first. The scene
 * rule works apart from them: it walks the whole tree and tests the same path list against each
 * soldier in it.
 */
#include "world/soldiers/WeaponParts.h"

#include "engine/content/Problems.h"
#include "engine/core/SceneObject.h"
#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

std::string_view lastStep(std::string_view path) {
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is returned;
    // "Torso_Group/Pistol/Pistol_flash" gives "Pistol_flash".
    return path.substr(path.rfind('/') + 1);
}

/// The path of `object` below `soldier`.
std::string pathBelow(const engine::SceneObject& soldier, const engine::SceneObject& object) {
    std::string path = object.name();
    // Climbs from the object towards the soldier and puts each parent's name in front; the
    // soldier's own name is left out.
    for (const engine::SceneObject* o = object.parent(); o && o != &soldier; o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

/// The first object below `object` (depth first) named `name`.
const engine::SceneObject* findNamed(const engine::SceneObject& object, std::string_view name) {
    for (const auto& child : object.children()) {
        if (child->name() == name) return child.get();
        if (const engine::SceneObject* found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

void checkSoldier(const engine::SceneObject& soldier, const std::string& file,
                  engine::Problems& problems) {
    for (const std::string_view path : kWeaponPartPaths) {
        if (soldier.find(path)) continue;
        const engine::SceneObject* elsewhere = findNamed(soldier, lastStep(path));
        if (!elsewhere) continue;  // a part the soldier does not have
        problems.add(file, soldier.path(), std::string(path),
                     "\"" + std::string(lastStep(path)) + "\" is at " +
                         pathBelow(soldier, *elsewhere) + ", where the soldier never finds it: " +
                         "put it at " + std::string(path) + " (or rename it)");
    }
}

void checkTree(const engine::SceneObject& object, const std::string& file,
               engine::Problems& problems) {
    if (object.findChild(Parts::TorsoGroup)) checkSoldier(object, file, problems);
    // The walk goes on below a soldier too, so one nested in another is checked as well.
    for (const auto& child : object.children()) checkTree(*child, file, problems);
}

}  // namespace

void setActiveIfPresent(const engine::Ref<engine::SceneObject>& part, bool active) {
    if (part) part->setActive(active);
}

void findWeaponParts(const engine::SceneObject& soldier, const WeaponPartRefs& parts) {
    // Slots pair with kWeaponPartPaths by index, so both lists must keep the same order.
    engine::Ref<engine::SceneObject>* const refs[] = {&parts.mainSilencer1, &parts.mainSilencer2,
                                                      &parts.mainFlash1,    &parts.mainFlash2,
                                                      &parts.secSilencer,   &parts.secFlash};
    for (std::size_t i = 0; i < kWeaponPartPaths.size(); ++i)
        *refs[i] = soldier.find(kWeaponPartPaths[i]);
}

void showSilencersAndFlashes(const WeaponPartRefs& parts, bool mainSilenced,
                             bool secondarySilenced) {
    setActiveIfPresent(parts.mainSilencer1, mainSilenced);
    setActiveIfPresent(parts.mainSilencer2, mainSilenced);
    setActiveIfPresent(parts.mainFlash1, !mainSilenced);
    setActiveIfPresent(parts.mainFlash2, !mainSilenced);
    setActiveIfPresent(parts.secSilencer, secondarySilenced);
    setActiveIfPresent(parts.secFlash, !secondarySilenced);
}

void checkWeaponParts(const engine::SceneObject& top, bool, const std::string& file,
                      const engine::Project&, engine::Problems& problems) {
    checkTree(top, file, problems);
}

}  // namespace Tarvolin
