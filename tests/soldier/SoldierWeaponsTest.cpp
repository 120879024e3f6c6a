/*
 * Fires, reloads and changes the soldier's weapons through simulated keys and mouse buttons, then
 * checks ammunition, sounds, spawned objects and the controller's fields. A shot needs the weapon
 * raised first: raiseWeapon() right-clicks and waits until the controller is aiming and its fire
 * window is open. Reloads and weapon changes close that window until their animation is over, so
 * the tests wait for conditions with a frame limit. ChangeWep, read through state(), is true while
 * the pistol is in hand. Tests that need several starting situations load the arena again inside
 * their loop.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "SoldierTestKit.h"
#include "engine/core/Scene.h"
#include "engine/draw/LineRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "environment/Bullet.h"

using namespace soldier_testing;

namespace {

// Both are compared as whole paths, so a numbered variant of a clip would not be counted.
constexpr const char* kRifleShot = "sounds/rifle_shot.wav";
constexpr const char* kPistolShot = "sounds/pistol_shot.wav";

class SoldierWeaponsTest : public SoldierArena {
protected:
    // Times come in the order of the play list, which the interval check relies on when it
    // subtracts neighbours.
    std::vector<float> shotTimes(const std::string& clip) const {
        std::vector<float> times;
        for (const auto& played : game->audio().played())
            if (played.clip == clip) times.push_back(played.time);
        return times;
    }
    // One more frame runs after the release, so that the button is seen up before the test goes
    // on: n + 1 frames in all.
    void holdFire(int n) {
        game->input().pressMouse(engine::MouseButton::Left);
        frames(n);
        game->input().releaseMouse(engine::MouseButton::Left);
        frames();
    }
    // Waits for the flag, then 30 frames (0.6 s) more for the change to settle. A failed ASSERT in
    // here leaves this helper but not the calling test.
    void changeToPistol() {
        press(engine::Key::F);
        ASSERT_TRUE(framesUntil([&] { return state()["ChangeWep"].get<bool>(); }));
        frames(30);
    }
};

struct ReloadCase {
    int magazine, stock;
    int expectedMagazine, expectedStock;
};

// A reload moves the smaller of the free room and the stock. With 10 in a magazine of 30 and 15
// spare, the room is 20, so all 15 move and leave 25 and 0; with 20 and 15, the room of 10 leaves
// 30 and 5.
TEST_F(SoldierWeaponsTest, ReloadRefillsTheMagazineFromTheSpareBullets) {
    const ReloadCase cases[] = {
        {10, 90, 30, 70}, {10, 15, 25, 0}, {20, 15, 30, 5}, {30, 90, 30, 90}};
    for (const ReloadCase& c : cases) {
        // Replaces the whole scene and the soldier with it, so the case's values must be set after
        // this call.
        load();
        soldier->AutoReload = false;
        raiseWeapon();
        soldier->mainBullets = c.magazine;
        soldier->mainBulletsStock = c.stock;
        const int reloadSounds = playsOf("sounds/rifle_reload.wav");
        press(engine::Key::R);
        // The numbers change in the frame of the key press, long before the animation ends.
        EXPECT_EQ(soldier->mainBullets, c.expectedMagazine) << c.magazine << "/" << c.stock;
        EXPECT_EQ(soldier->mainBulletsStock, c.expectedStock) << c.magazine << "/" << c.stock;
        // Even a full magazine runs the whole reload: sound, no firing until the animation ends.
        EXPECT_EQ(playsOf("sounds/rifle_reload.wav"), reloadSounds + 1);
        EXPECT_TRUE(state()["Reload"].get<bool>());
        EXPECT_FALSE(fireWindowOpen());
        frames(30);
        EXPECT_TRUE(state()["Reload"].get<bool>()) << "the rifle reload lasts about 1.5 s";
        ASSERT_TRUE(framesUntil([&] { return !state()["Reload"].get<bool>(); }, 80));
        // The window may reopen up to five frames after the Reload flag clears, so the two are
        // awaited separately.
        ASSERT_TRUE(framesUntil([&] { return fireWindowOpen(); }, 5));
    }
}

TEST_F(SoldierWeaponsTest, AimLineHidesDuringAReloadAndComesBackAfterIt) {
    soldier->AutoReload = false;
    raiseWeapon();
    frames();
    ASSERT_TRUE(soldier->AimLine->enabled());
    soldier->mainBullets = 10;
    press(engine::Key::R);
    EXPECT_TRUE(state()["Reload"].get<bool>());
    EXPECT_FALSE(soldier->AimLine->enabled());
    ASSERT_TRUE(framesUntil([&] { return !state()["Reload"].get<bool>(); }, 100));
    // Gives the controller a frame to react to the cleared flag before the line is checked.
    frames();
    EXPECT_TRUE(aiming());
    EXPECT_TRUE(soldier->AimLine->enabled()) << "still aiming once the reload is over";
}

TEST_F(SoldierWeaponsTest, SilencersAndFlashesFollowTheLevelsSilencerFlagsAtSetUp) {
    struct Case {
        bool main, secondary;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string("main ") + (c.main ? "silenced" : "plain") + ", pistol " +
                     (c.secondary ? "silenced" : "plain"));
        // The flags must be in the level file before loading, since the parts are shown or hidden
        // at set-up; setting them on the running soldier would come too late.
        loadWith({{"MainWeaponSilencer", c.main}, {"SecWeaponSilencer", c.secondary}});
        // On one weapon the silencer and the flash exclude each other, and both rifles follow the
        // main flag.
        const struct {
            const char* part;
            bool shown;
        } parts[] = {
            {"Rifle1/Rifle1_Silencer", c.main},      {"Rifle1/Rifle1_flash", !c.main},
            {"Rifle2/Rifle2_Silencer", c.main},      {"Rifle2/Rifle2_flash", !c.main},
            {"Pistol/Pistol_Silencer", c.secondary}, {"Pistol/Pistol_flash", !c.secondary},
        };
        for (const auto& p : parts) {
            const engine::SceneObject* part =
                find(std::string("Player/Soldier_default/Torso_Group/") + p.part);
            ASSERT_NE(part, nullptr) << p.part;
            EXPECT_EQ(part->activeSelf(), p.shown) << p.part;
        }
    }
}

TEST_F(SoldierWeaponsTest, SoldierWithOnlyASecondaryWeaponStartsWithItInHand) {
    loadWith({{"MainWeapon", false}});
    EXPECT_FALSE(fireWindowOpen());
    // No key is pressed: the soldier goes over to the pistol by itself, within 60 frames (1.2 s).
    ASSERT_TRUE(framesUntil([&] { return state()["ChangeWep"].get<bool>(); }, 60));
    raiseWeapon();
    click(engine::MouseButton::Left);
    EXPECT_EQ(playsOf(kPistolShot), 1);
    EXPECT_EQ(playsOf(kRifleShot), 0);
}

TEST_F(SoldierWeaponsTest, ReloadNeedsTheWeaponRaisedAndSpareBullets) {
    soldier->mainBullets = 0;  // AutoReload is on in the template
    frames(5);
    press(engine::Key::R);
    EXPECT_EQ(soldier->mainBullets, 0);
    EXPECT_EQ(soldier->mainBulletsStock, 90);
    EXPECT_FALSE(state()["Reload"].get<bool>());

    // Emptied before raising, because AutoReload is still on and a raised, empty rifle with 90
    // spare bullets would start a reload by itself.
    soldier->mainBulletsStock = 0;
    raiseWeapon();
    press(engine::Key::R);
    EXPECT_EQ(soldier->mainBullets, 0);
    EXPECT_FALSE(state()["Reload"].get<bool>());
}

TEST_F(SoldierWeaponsTest, AutomaticRifleFiresTenTimesASecondAtMostOncePerFrame) {
    raiseWeapon();
    pointMouse({0, 200});
    game->input().pressMouse(engine::MouseButton::Left);
    // Steps 1/60 s instead of the usual 0.02 s, one second in all. The 0.1 s interval is six such
    // frames, and rounding can push a shot to the seventh, which gives 10 or 9 shots.
    for (int i = 0; i < 60; ++i) game->frame(1.0f / 60.0f);
    game->input().releaseMouse(engine::MouseButton::Left);
    const std::vector<float> times = shotTimes(kRifleShot);
    ASSERT_GE(times.size(), 8u);
    EXPECT_LE(times.size(), 10u);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i] - times[i - 1], 0.1f - 1e-4f);
    EXPECT_EQ(soldier->mainBullets, 30 - static_cast<int>(times.size()));

    // A rate above the frame rate is held to one shot per frame.
    soldier->mainWepFireRate = 1000;
    frames(10);  // past the last 0.1 s interval
    const int before = playsOf(kRifleShot);
    game->input().pressMouse(engine::MouseButton::Left);
    frames(10);
    game->input().releaseMouse(engine::MouseButton::Left);
    // At this rate 0.2 s would allow 200 shots, so ten in ten frames shows the limit. At most 10
    // bullets were spent before, so the magazine of 30 lasts.
    EXPECT_EQ(playsOf(kRifleShot) - before, 10);
}

TEST_F(SoldierWeaponsTest, SingleShotWeaponFiresOncePerPress) {
    changeToPistol();
    raiseWeapon();
    holdFire(30);
    EXPECT_EQ(playsOf(kPistolShot), 1);
    // One bullet gone from a full pistol magazine of 12.
    EXPECT_EQ(soldier->secBullets, 11);
    click(engine::MouseButton::Left);
    frames(10);
    click(engine::MouseButton::Left);
    EXPECT_EQ(playsOf(kPistolShot), 3);
    EXPECT_EQ(playsOf(kRifleShot), 0) << "only the weapon in hand fires";
}

TEST_F(SoldierWeaponsTest, NoShotOutsideTheFireWindowOrWithAnEmptyMagazine) {
    holdFire(20);  // weapon lowered
    EXPECT_EQ(playsOf(kRifleShot), 0);
    raiseWeapon();
    // Switched off before the magazine is emptied, or the rifle would be refilled from its stock.
    soldier->AutoReload = false;
    soldier->mainBullets = 0;
    holdFire(20);
    EXPECT_EQ(playsOf(kRifleShot), 0);
    EXPECT_EQ(soldier->mainBullets, 0);
}

TEST_F(SoldierWeaponsTest, PausedGameFiresSingleShotsOnEveryPressButAutomaticOnlyOnce) {
    raiseWeapon();
    // The pause comes after raising, because raising waits for an animation.
    game->time().timeScale = 0.0f;
    holdFire(20);
    EXPECT_EQ(playsOf(kRifleShot), 1) << "game time stands still, so the interval never ends";

    // A rate of 0 makes the rifle fire per press with no interval to wait for, so three clicks add
    // three shots to the first one.
    soldier->mainWepFireRate = 0;
    for (int i = 0; i < 3; ++i) click(engine::MouseButton::Left);
    EXPECT_EQ(playsOf(kRifleShot), 4);
    game->time().timeScale = 1.0f;
}

struct CircleCase {
    bool pistol, silenced;
    float radius;
};

TEST_F(SoldierWeaponsTest, ShotOpensTheSoundCircleWithTheWeaponsRadiusForOneTenthOfASecond) {
    const CircleCase cases[] = {
        {false, false, 60}, {false, true, 20}, {true, false, 40}, {true, true, 5}};
    for (const CircleCase& c : cases) {
        load();
        // Unlike the visible parts, the radius follows the flags as they stand at the shot, so
        // setting them after loading works. Both are set alike, and the weapon in hand decides the
        // radius.
        soldier->MainWeaponSilencer = c.silenced;
        soldier->SecWeaponSilencer = c.silenced;
        if (c.pistol) changeToPistol();
        raiseWeapon();
        auto* circle =
            find("Player/Soldier_default/Sound_wave")->getComponent<engine::CircleCollider>();
        EXPECT_FALSE(circle->enabled());
        click(engine::MouseButton::Left);
        EXPECT_TRUE(circle->enabled());
        EXPECT_FLOAT_EQ(circle->radius(), c.radius) << c.pistol << c.silenced;
        frames(4);  // 0.08 s
        EXPECT_TRUE(circle->enabled());
        // Now six frames after the shot, 0.12 s, just past the tenth of a second.
        frames(2);
        EXPECT_FALSE(circle->enabled());
    }
}

TEST_F(SoldierWeaponsTest, SecondShotWhileTheCircleIsOpenOnlyChangesItsRadius) {
    // With the usual interval of 0.1 s the second shot, 0.06 s after the first, would be refused.
    soldier->mainWepFireRate = 1000;
    raiseWeapon();
    auto* circle =
        find("Player/Soldier_default/Sound_wave")->getComponent<engine::CircleCollider>();
    click(engine::MouseButton::Left);
    frames(2);
    soldier->MainWeaponSilencer = true;  // the next shot is quieter
    click(engine::MouseButton::Left);
    EXPECT_FLOAT_EQ(circle->radius(), 20);
    // One waiting routine serves both shots; the second must not start another.
    EXPECT_EQ(game->scene()->runningRoutineCount(*soldier, "waitEcho"), 1u);
    frames(3);  // 0.1 s after the first shot
    // Only three frames have passed since the second shot, so it did not extend the closing time
    // set by the first.
    EXPECT_FALSE(circle->enabled());
}

TEST_F(SoldierWeaponsTest, ShotsEjectShellsUnlessTheLevelTurnsThemOff) {
    raiseWeapon();
    click(engine::MouseButton::Left);
    frames();
    EXPECT_EQ(countNamed("Shell_Big"), 1);
    EXPECT_EQ(countNamed("Rifle_Bullet"), 1);

    engine::Problems problems;
    ASSERT_TRUE(game->loadSceneNow(
        std::string(TARVOLIN_TEST_DATA) + "/soldier/arena_no_shells.json", problems))
        << problems.describe();
    // This level was loaded without load(), so the soldier has to be fetched from the new scene;
    // the earlier pointer belongs to the replaced one.
    soldier = find("Player/Soldier_default")->getComponent<Tarvolin::Soldier_Control>();
    soldier->player = false;
    raiseWeapon();
    click(engine::MouseButton::Left);
    frames(3);
    // The bullet proves that the shot was fired, so the missing shell is due to the level.
    EXPECT_EQ(countNamed("Rifle_Bullet"), 1);
    EXPECT_EQ(countNamed("Shell_Big"), 0);
}

TEST_F(SoldierWeaponsTest, BulletsCarryTheShootersOuterObjectAndTeam) {
    raiseWeapon();
    click(engine::MouseButton::Left);
    engine::SceneObject* bullet = nullptr;
    for (const auto& top : game->scene()->root().children())
        if (top->name() == "Rifle_Bullet") bullet = top.get();
    ASSERT_NE(bullet, nullptr);
    const nlohmann::json fields = fieldsOf(*bullet->getComponent("Bullet"));
    EXPECT_EQ(fields["parentTag"], "Blue team");
    // The owner is the outer Player object, not the Soldier_default child that carries the
    // controller.
    EXPECT_EQ(fields["parentTransform"], "Player");
}

// However the soldier walks, its bullets start clear of its body, also after one physics step at
// its top speed (both walking keys held) toward them; none of them hurts it.
TEST_F(SoldierWeaponsTest, BulletsStartClearOfTheWalkingShooter) {
    engine::SceneObject& outer = *find("Player");
    const engine::Body& body = *outer.getComponent<engine::Body>();
    // Two keys held add equal pushes at right angles, hence the root of 2.
    const float push = std::sqrt(2.0f) * std::max(soldier->moveSpeed, soldier->aimMoveSpeed);
    // Drag balances the push at the speed push / (mass * drag). For example, a push of 100 on mass
    // 1 with drag 5 gives 20 units a second, or 0.4 units in a tick of 0.02 s.
    const float step = push / (body.mass() * body.linearDrag()) * kTick;
    const float bodyRadius = outer.getComponent<engine::CircleCollider>()->radius();
    const int hp = soldier->HP;

    float nearest = 1e9f;
    int shots = 0;
    // A bullet fired in this frame's frame tick has not started yet: it stands at the muzzle.
    const auto noteNewBullets = [&] {
        for (const auto& top : game->scene()->root().children()) {
            const auto* bullet = top->getComponent<Tarvolin::Bullet>();
            // Wait is still 0 in a bullet that has not started, so later looks pass over those
            // already counted.
            if (!bullet || bullet->Wait != 0.0f) continue;
            ++shots;
            const float reach = (top->position().xy() - outer.position().xy()).length();
            const float radius = top->getComponent<engine::CircleCollider>()->radius();
            // This is the gap between the edges of the two circles: centres 10 apart with radii 1
            // and 3 leave 6.
            nearest = std::min(nearest, reach - radius - bodyRadius);
        }
    };
    // Aims up and right while W and D walk the same way, so the body follows its own bullets, the
    // tightest case.
    pointMouse({300, 300});
    game->input().pressKey(engine::Key::W);
    game->input().pressKey(engine::Key::D);
    raiseWeapon();
    game->input().pressMouse(engine::MouseButton::Left);
    // Looks before stepping, so a new bullet is measured before the next frame moves it.
    for (int i = 0; i < 40; ++i, frames()) noteNewBullets();
    game->input().releaseMouse(engine::MouseButton::Left);
    press(engine::Key::F);
    ASSERT_TRUE(framesUntil([&] { return fireWindowOpen() && state()["ChangeWep"].get<bool>(); }));
    for (int i = 0; i < 12; ++i) {
        click(engine::MouseButton::Left);  // every other frame: some shots come during the kick
        noteNewBullets();
    }
    // Lets the last bullets fly on, so that a hit on the shooter would show in its health.
    frames(5);
    // With no bullets at all, nearest would stay at 1e9 and pass, so a minimum number of shots is
    // required too.
    EXPECT_GE(shots, 15);
    EXPECT_GT(nearest, step) << "one step at top speed is " << step;
    EXPECT_EQ(soldier->HP, hp);
}

TEST_F(SoldierWeaponsTest, EmptyRifleMakesAutoReloadReloadThePistolInHand) {
    changeToPistol();
    raiseWeapon();
    soldier->mainBullets = 0;
    soldier->secBullets = 5;
    frames();
    EXPECT_EQ(soldier->secBullets, 12) << "the weapon in hand is the one reloaded";
    EXPECT_EQ(soldier->mainBullets, 0);
    ASSERT_TRUE(framesUntil([&] { return !state()["Reload"].get<bool>(); }, 80));
    // The rifle is still at 0, so the condition for an automatic reload holds again and 7 becomes
    // 12.
    soldier->secBullets = 7;
    frames();
    EXPECT_EQ(soldier->secBullets, 12) << "and again once no reload runs";
}

TEST_F(SoldierWeaponsTest, WeaponChangeFlipsOnceWhenTheAnimationSaysSoAndRaisesAgain) {
    raiseWeapon();
    const int changeSounds = playsOf("sounds/weapon_change.wav");
    press(engine::Key::F);
    EXPECT_FALSE(fireWindowOpen());
    EXPECT_FALSE(state()["ChangeWep"].get<bool>()) << "the flip waits for the animation";
    // No second right click is sent: a weapon that was up before the change comes up again by
    // itself.
    ASSERT_TRUE(framesUntil([&] { return aiming() && fireWindowOpen(); }));
    EXPECT_TRUE(state()["ChangeWep"].get<bool>());
    EXPECT_EQ(playsOf("sounds/weapon_change.wav"), changeSounds + 1);
    EXPECT_EQ(animator->currentState("Body"), "Pistol_Aim");
}

TEST_F(SoldierWeaponsTest, KeyFNeedsBothWeapons) {
    soldier->SecWeapon = false;
    press(engine::Key::F);
    // Together with the key press this gives a change 0.82 s to show, had F started one.
    frames(40);
    EXPECT_FALSE(state()["ChangeWep"].get<bool>());
}

}  // namespace

namespace {

TEST_F(SoldierWeaponsTest, ShieldAndVipLatchesPutThePistolInHandAndBack) {
    for (const char* flag : {"Shield", "Vip"}) {
        load();
        const std::string on = std::string(flag) + "On";
        // Refers into the soldier that load() has just made, so it must be bound after that call.
        bool& level = std::string(flag) == "Shield" ? soldier->Shield : soldier->Vip;
        level = true;
        frames();
        EXPECT_TRUE(animator->getBool(on));
        // Takes one frame and no key, whereas a change by F waits for the animation.
        EXPECT_TRUE(state()["ChangeWep"].get<bool>());
        EXPECT_EQ(animator->currentState("Body"), "Pistol_Idle");
        frames(10);
        EXPECT_EQ(animator->currentState("Body"), "Pistol_Idle") << "the trigger is sent once";
        level = false;
        frames();
        EXPECT_FALSE(animator->getBool(on));
        EXPECT_FALSE(state()["ChangeWep"].get<bool>());
        EXPECT_EQ(animator->currentState("Body"), "Rifle_Idle");
    }
}

TEST_F(SoldierWeaponsTest, ChangeRequestWithShieldAndVipOnlyClosesTheFireWindow) {
    raiseWeapon();
    soldier->Shield = true;
    soldier->Vip = true;
    // Called directly with no frame since the flags were set, so the window closes through this
    // call alone.
    soldier->ChangeWeapon();
    EXPECT_FALSE(fireWindowOpen());
    EXPECT_FALSE(animator->getBool("Change"));
}

}  // namespace
