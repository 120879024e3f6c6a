/*
 * Checks the overlay component through the objects it creates: lines and labels are looked for
 * among the children of its own scene object, so a test reads enabled state, end points, colour
 * and text rather than pixels. The fixture sets up the arena first and then attaches the
 * component, which starts switched off. A test turns it on, by F3 or by writing `shown`, places
 * enemies and the player, steps frames and then reads the counters or the children.
 */
#include <algorithm>
#include <string>

#include "enemy/EnemyArena.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/draw/LineRenderer.h"
#include "engine/ui/UiText.h"
#include "interface/Tactical_Overlay.h"

using namespace enemy_testing;
using Tarvolin::Tactical_Overlay;

namespace {

/// The tactical view over the enemy arena (its real enemy templates).
class TacticalOverlayTest : public EnemyArena {
protected:
    void SetUp() override {
        EnemyArena::SetUp();
        overlay = game->scene()->createObject("Tactical_View")->addComponent<Tactical_Overlay>();
    }
    // One frame runs with the key down and one with it up, so a second call is a new press and not
    // a key still held.
    void pressF3() {
        game->input().pressKey(engine::Key::F3);
        frames(1);
        game->input().releaseKey(engine::Key::F3);
        frames(1);
    }
    bool labelled(const std::string& word) const {
        const std::vector<std::string> texts = labelTexts();
        return std::find(texts.begin(), texts.end(), word) != texts.end();
    }
    std::vector<std::string> labelTexts() const {
        std::vector<std::string> out;
        for (const auto& child : overlay->object().children())
            if (const auto* text = child->getComponent<engine::UiText>(); text && text->enabled())
                out.push_back(text->text());
        return out;
    }
    /// Enabled overlay lines from `from` to `to` (within a tolerance), of a colour mostly green.
    int greenSegments(engine::Vec2 from, engine::Vec2 to) const {
        int n = 0;
        for (const auto& child : overlay->object().children()) {
            const auto* line = child->getComponent<engine::LineRenderer>();
            // The point count is checked before the ends are read, so position(0) and position(1)
            // are asked only of a line that has both.
            if (!line || !line->enabled() || line->positionCount() != 2) continue;
            // Order matters: a line drawn from `to` back to `from` is not counted.
            const bool ends = engine::distance(line->position(0), from) < 0.5f &&
                              engine::distance(line->position(1), to) < 0.5f;
            const engine::Color c = line->color();
            n += ends && c.g > 0.9f && c.r < 0.5f;
        }
        return n;
    }
    Tactical_Overlay* overlay = nullptr;
};

TEST_F(TacticalOverlayTest, F3SwitchesItOnAndOffAndOffDrawsNothing) {
    frames(2);
    EXPECT_EQ(overlay->linesDrawn(), 0);
    pressF3();
    EXPECT_TRUE(overlay->shown);
    EXPECT_GT(overlay->linesDrawn(), 0);
    EXPECT_GT(overlay->labelsDrawn(), 0);
    pressF3();
    EXPECT_FALSE(overlay->shown);
    // The counters alone could read zero while an old line stays on the screen, so each child left
    // under the object is checked too.
    for (const auto& child : overlay->object().children()) {
        if (const auto* line = child->getComponent<engine::LineRenderer>()) {
            EXPECT_FALSE(line->enabled());
        }
        if (const auto* text = child->getComponent<engine::UiText>()) {
            EXPECT_FALSE(text->enabled());
        }
    }
}

TEST_F(TacticalOverlayTest, OpenedSoundCircleIsDrawnForAWhileAndStatesAreNamed) {
    overlay->shown = true;
    placeEnemy("Patrol", {0, 0});
    frames(2);
    // The lines that the calm patrol brings along are the baseline; the ring is then exactly one
    // more.
    const int quiet = overlay->linesDrawn();
    EXPECT_TRUE(labelled("calm"));
    playerNoise({0, -50});
    EXPECT_EQ(overlay->linesDrawn(), quiet + 1) << "the ring of the shot";
    EXPECT_TRUE(labelled("searching"));
    frames(40);
    EXPECT_EQ(overlay->linesDrawn(), quiet) << "gone after ringSeconds";
}

TEST_F(TacticalOverlayTest, SightRayReachesAVisiblePlayer) {
    overlay->shown = true;
    placeEnemy("Patrol", {0, 0});
    placePlayer({0, 30});
    frames(3);
    EXPECT_EQ(greenSegments({0, 0}, {0, 30}), 1);
    // The first patrol stays in the arena, but its lines start near the origin and so cannot match
    // the segment asked for below.
    placeEnemy("Patrol", {30, -180});  // the player behind the wall "Screen"
    placePlayer({30, -215});
    frames(3);
    EXPECT_EQ(greenSegments({30, -180}, {30, -215}), 0);
}

}  // namespace
