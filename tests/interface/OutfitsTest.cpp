/*
 * Checks the outfit component that shows and hides a soldier's clothes, weapons and body parts
 * according to a set of bool switches. The fixture's tests write a switch, or disturb a piece
 * directly, let frames run and then read the scene objects, because a switch takes effect in a
 * frame and not when it is written. Two readings are kept apart: whether a piece's own active flag
 * is set, and whether it can really be seen with its parents and scale counted in. The last test
 * needs no arena: it loads enemy templates and reads their switches and references without running
 * a frame.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "interface/Outfits.h"
#include "soldier/SoldierTestKit.h"

using Tarvolin::Outfits;

namespace {

/// The player's real soldier, dressed by its outfit.
class OutfitsTest : public soldier_testing::SoldierArena {
protected:
    void SetUp() override {
        // The base arena goes first: the next line already needs soldierObject.
        SoldierArena::SetUp();
        outfits = soldierObject->getComponent<Outfits>();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use outfits
        // without a null check.
        ASSERT_NE(outfits, nullptr);
        // Lets the outfit act on the template's switches before a test makes its first check.
        frames();
    }
    // Reads the piece's own flag and ignores its parents and scale. A path that finds nothing is
    // reported as a failure here as well as returning false, so a misspelt path cannot satisfy an
    // EXPECT_FALSE(shown(...)).
    bool shown(const std::string& path) const {
        const engine::SceneObject* part = soldierObject->find(path);
        EXPECT_NE(part, nullptr) << path;
        return part && part->activeSelf();
    }
    /// Carried and not stowed: the animator scales a stowed piece to nothing.
    bool inHand(const std::string& path) const {
        // Three things must hold: the piece exists, it and its parents are active, and its world
        // scale in x is above zero. An active pistol scaled to 0 is therefore shown() but not
        // inHand().
        const engine::SceneObject* part = soldierObject->find(path);
        EXPECT_NE(part, nullptr) << path;
        return part && part->activeInHierarchy() && part->lossyScale().x > 0.0f;
    }
    void switchAll(bool on) {
        // The pointers lead into the live component, so this changes its real switches; the pieces
        // follow when a frame runs.
        for (bool* flag : allSwitches()) *flag = on;
    }
    // There are 36 switches for the 39 pieces of allPieces(): Gloves2_Dop, Gloves1_Dop and
    // Holster_empty have no switch of their own. A new switch must be added here, and its piece
    // below, or the test that turns everything off and on will not cover it.
    std::vector<bool*> allSwitches() {
        Outfits& o = *outfits;
        return {&o.HelmON,
                &o.Hat2ON,
                &o.Hat1ON,
                &o.Police_HatON,
                &o.BalaclavaON,
                &o.HeadON,
                &o.Rifle2ON,
                &o.Rifle1ON,
                &o.PistolON,
                &o.ShieldON,
                &o.Tactical_VestON,
                &o.Police_textON,
                &o.Bulletproof_VestON,
                &o.Blue_ShirtON,
                &o.Camo_ShirtON,
                &o.ShirtON,
                &o.SuitON,
                &o.Police_ShirtON,
                &o.Gloves2ON,
                &o.Gloves1ON,
                &o.TorsoON,
                &o.HolsterON,
                &o.Blue_pantsON,
                &o.Camo_pantsON,
                &o.Sand_pantsON,
                &o.TrousersON,
                &o.ShortsON,
                &o.Police_PantsON,
                &o.Sand_bootsON,
                &o.Blue_bootsON,
                &o.Black_bootsON,
                &o.LegsON,
                &o.Sneakers2ON,
                &o.Sneakers1ON,
                &o.Police_BootsON,
                &o.FootsON};
    }
    // Resolves the references anew at each call, so the result reflects what the outfit refers to
    // at that moment. An unset reference comes back as null; tests that could meet one assert on
    // that first.
    std::vector<engine::SceneObject*> allPieces() {
        std::vector<engine::SceneObject*> pieces;
        Outfits& o = *outfits;
        for (engine::Ref<engine::SceneObject>* ref : {&o.Helm,
                                                      &o.Hat2,
                                                      &o.Hat1,
                                                      &o.Police_Hat,
                                                      &o.Balaclava,
                                                      &o.Head,
                                                      &o.Rifle2,
                                                      &o.Rifle1,
                                                      &o.Pistol,
                                                      &o.Shield,
                                                      &o.Tactical_Vest,
                                                      &o.Police_text,
                                                      &o.Bulletproof_Vest,
                                                      &o.Blue_Shirt,
                                                      &o.Camo_Shirt,
                                                      &o.Shirt,
                                                      &o.Suit,
                                                      &o.Police_Shirt,
                                                      &o.Gloves2,
                                                      &o.Gloves2_Dop,
                                                      &o.Gloves1,
                                                      &o.Gloves1_Dop,
                                                      &o.Torso,
                                                      &o.Holster,
                                                      &o.Holster_empty,
                                                      &o.Blue_pants,
                                                      &o.Camo_pants,
                                                      &o.Sand_pants,
                                                      &o.Trousers,
                                                      &o.Shorts,
                                                      &o.Police_Pants,
                                                      &o.Sand_boots,
                                                      &o.Blue_boots,
                                                      &o.Black_boots,
                                                      &o.Legs,
                                                      &o.Sneakers2,
                                                      &o.Sneakers1,
                                                      &o.Police_Boots,
                                                      &o.Foots})
            pieces.push_back(ref->get());
        return pieces;
    }

    // Borrowed from the soldier and fetched again for each test; the fixture does not delete it.
    Outfits* outfits = nullptr;
};

TEST_F(OutfitsTest, PlayerTemplateWearsTheBlueTeamLookAndSetsEveryPiece) {
    // A reference the template leaves unset would be null here, and later tests dereference these
    // pieces.
    for (engine::SceneObject* piece : allPieces()) ASSERT_NE(piece, nullptr);
    // Paths use the objects' names, which can differ from the field names: the field Helm refers
    // to the object "Healm". The weapons lie one level down, under Torso_Group.
    for (const char* path : {"Healm", "Blue_Shirt", "Tactical_Vest", "Blue_pants", "Blue_boots",
                             "Head", "Torso_Group/Rifle1", "Torso_Group/Pistol"})
        EXPECT_TRUE(shown(path)) << path;
    for (const char* path : {"Hat1", "Camo_Shirt", "Suit", "Torso_Group/Rifle2", "Shield"})
        EXPECT_FALSE(shown(path)) << path;
}

TEST_F(OutfitsTest, SwitchChangedAtRunTimeShowsInTheNextFrame) {
    outfits->HelmON = false;
    outfits->Hat1ON = true;
    // Still shown, because writing the bool does nothing by itself; the frame that follows applies
    // it.
    EXPECT_TRUE(shown("Healm"));
    frames();
    EXPECT_FALSE(shown("Healm"));
    EXPECT_TRUE(shown("Hat1"));
}

TEST_F(OutfitsTest, HolsterSwitchShowsAndHidesBothHolsterObjects) {
    // Both must start out shown, or the checks for hiding below would prove nothing.
    ASSERT_TRUE(shown("Holster") && shown("Holster_empty"));
    outfits->HolsterON = false;
    frames();
    EXPECT_FALSE(shown("Holster"));
    EXPECT_FALSE(shown("Holster_empty"));
    // Switching back on shows that the outfit can still reach pieces it has made inactive.
    outfits->HolsterON = true;
    frames();
    EXPECT_TRUE(shown("Holster"));
    EXPECT_TRUE(shown("Holster_empty"));
}

TEST_F(OutfitsTest, AllSwitchesOffHideEveryPieceEvenTheBareBody) {
    // The template starts with a mix of shown and hidden pieces; going through all off and then
    // all on takes each piece through both states.
    switchAll(false);
    frames();
    for (engine::SceneObject* piece : allPieces())
        EXPECT_FALSE(piece->activeSelf()) << piece->path();
    // No switch excludes another: with everything on, the helm and the hats are active together.
    switchAll(true);
    frames();
    for (engine::SceneObject* piece : allPieces())
        EXPECT_TRUE(piece->activeSelf()) << piece->path();
}

// A steady outfit is left alone from frame to frame; what someone else switches, adds or takes
// away below the soldier must still be put right by the next frame.
TEST_F(OutfitsTest, PieceSwitchedBySomeoneElseIsPutRightInTheNextFrame) {
    // Each case disturbs a steady outfit behind its back and leaves the switches alone, so the
    // expected result is the same for all of them.
    const struct {
        const char* label;
        std::function<void(engine::SceneObject& soldierObject)> change;
    } cases[] = {
        {"helm taken off", [](engine::SceneObject& s) { s.find("Healm")->setActive(false); }},
        {"suit put on", [](engine::SceneObject& s) { s.find("Suit")->setActive(true); }},
        {"pistol hidden deep down",
         [](engine::SceneObject& s) { s.find("Torso_Group/Pistol")->setActive(false); }},
        {"suit moved out of the soldier, then put on",
         [this](engine::SceneObject& s) {
             // The pointer is kept because the suit can no longer be found below the soldier once
             // it has moved. The two frames let the outfit settle with the suit outside before it
             // is put on. This case must stay last: the suit is not put back, and "suit put on"
             // looks for it below the soldier.
             engine::SceneObject* suit = s.find("Suit");
             suit->setParent(nullptr);
             frames(2);
             suit->setActive(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        frames(2);  // steady: nothing to do
        c.change(*soldierObject);
        frames();
        for (engine::SceneObject* piece : allPieces()) ASSERT_NE(piece, nullptr);
        // Read through the outfit's references and not by path, since the suit may have left the
        // soldier by now.
        EXPECT_TRUE(outfits->Helm->activeSelf());
        EXPECT_TRUE(outfits->Pistol->activeSelf());
        EXPECT_FALSE(outfits->Suit->activeSelf());
    }
}

TEST_F(OutfitsTest, PieceOutsideTheSoldierIsKeptAsItsSwitchSays) {
    engine::SceneObject* cap = game->scene()->createObject("Cap");
    // Starting inactive makes the first check meaningful: the outfit itself has to turn the cap
    // on.
    cap->setActive(false);
    // Points the outfit at an object in the scene that is not below the soldier.
    outfits->Hat1 = cap;
    outfits->Hat1ON = true;
    frames();
    ASSERT_TRUE(cap->activeSelf());
    outfits->Hat1ON = false;
    frames();
    ASSERT_FALSE(cap->activeSelf());
    // Lets things settle, so that the cap's own change is the one thing left for the next frame to
    // notice.
    frames(2);
    cap->setActive(true);
    frames();
    EXPECT_FALSE(cap->activeSelf()) << "nothing below the soldier changed, the cap did";
}

TEST_F(OutfitsTest, OutfitIsFrozenAtDeath) {
    // Enough damage to kill; the frames after it let the death take effect.
    soldier->Damage = 1000;
    frames(3);
    ASSERT_FALSE(outfits->enabled()) << "the death switches the outfit off";
    outfits->HelmON = false;
    outfits->Camo_ShirtON = true;
    // A working outfit would apply the changed switches within one frame, so five leave ample time
    // for a wrong change to show.
    frames(5);
    EXPECT_TRUE(shown("Healm"));
    EXPECT_FALSE(shown("Camo_Shirt"));
}

TEST_F(OutfitsTest, OutfitOwnsWhatIsCarriedAndTheAnimatorWhatIsInHand) {
    // The rifle in hand: the pistol is carried (shown by the outfit) but holstered (stowed by
    // the animator).
    EXPECT_TRUE(shown("Torso_Group/Pistol"));
    EXPECT_FALSE(inHand("Torso_Group/Pistol"));
    EXPECT_TRUE(inHand("Torso_Group/Rifle1"));
    EXPECT_TRUE(inHand("Holster"));
    soldier->ChangeWeapon();
    // The change of weapon takes time, so this waits up to 100 frames for the pistol to gain some
    // scale.
    ASSERT_TRUE(framesUntil([&] { return inHand("Torso_Group/Pistol"); }, 100));
    // Lets the rest of the change play out before the rifle and the holster are checked.
    frames(30);
    EXPECT_FALSE(inHand("Torso_Group/Rifle1"));
    EXPECT_FALSE(inHand("Holster")) << "the pistol left its holster";
    EXPECT_TRUE(shown("Torso_Group/Rifle1")) << "the rifle is still carried";
    EXPECT_TRUE(shown("Holster_empty"));
    outfits->PistolON = false;
    frames();
    EXPECT_FALSE(inHand("Torso_Group/Pistol"))
        << "a weapon the soldier does not carry never shows, whatever the animator does";
}

TEST(EnemyOutfitsTest, EveryEnemyTemplateIsDressedThroughItsOutfit) {
    auto game = testing_support::makeEngine(soldier_testing::gameAssets());
    game->newEmptyScene("Templates");
    engine::ContentLoader loader = game->contentLoader();
    for (const char* name : {"enemy_rifleman", "enemy_pistol_guard", "enemy_shield", "enemy_vip"}) {
        SCOPED_TRACE(name);
        // Made anew for each template, so a failure message describes that template's problems and
        // no earlier ones.
        engine::Problems problems;
        engine::Template prefab =
            loader.loadTemplate(std::string("prefabs/") + name + ".json", problems);
        ASSERT_TRUE(prefab) << problems.describe();
        engine::SceneObject* soldier = prefab->root->find("Soldier");
        const Outfits* outfits = soldier->getComponent<Outfits>();
        ASSERT_NE(outfits, nullptr);
        // The body parts stay switched on beneath the clothes.
        EXPECT_TRUE(outfits->HeadON && outfits->TorsoON && outfits->LegsON && outfits->FootsON);
        EXPECT_FALSE(outfits->Blue_ShirtON || outfits->Blue_pantsON || outfits->Blue_bootsON ||
                     outfits->HelmON)
            << "no enemy wears the Blue team's blues";
        EXPECT_TRUE(outfits->Camo_ShirtON || outfits->ShirtON || outfits->SuitON ||
                    outfits->Police_ShirtON)
            << "every enemy wears a shirt with the red team bands";
        // Comparing with the object found by path catches a reference that is set but leads to the
        // wrong piece.
        EXPECT_EQ(outfits->Helm.get(), soldier->find("Healm"));
        EXPECT_EQ(outfits->Pistol.get(), soldier->find("Torso_Group/Pistol"));
        EXPECT_EQ(outfits->Foots.get(), soldier->find("Legs_Group/Foots"));
    }
}

}  // namespace
