#include <algorithm>
#include <array>

#include "engine/audio/AudioOutput.h"
#include "engine/draw/SpriteRenderer.h"
#include "environment/Blood_Control.h"
#include "environment/EnvironmentArena.h"

using Tarvolin::Blood_Control;

namespace {

using BloodControlTest = EnvironmentArena;

TEST_F(BloodControlTest, SplashesShowTheThreeLooksAboutEquallyAtARandomTurnNeverZero) {
    engine::Template splash = loadTemplate("prefabs/blood_hit.json");
    std::array<int, 3> looks{};
    float lowest = 360.0f;
    float highest = 0.0f;
    constexpr int kSplashes = 600;
    for (int i = 0; i < kSplashes; ++i) {
        engine::SceneObject* copy = scene().spawn(splash, engine::Vec3(), 0.0f);
        frames();
        const auto* blood = copy->getComponent<Blood_Control>();
        const auto* sprite = copy->getComponent<engine::SpriteRenderer>();
        ASSERT_GE(blood->look(), 1);
        ASSERT_LE(blood->look(), 3);
        const engine::Sprite& shown = blood->look() == 1   ? blood->bloodSprite1
                                      : blood->look() == 2 ? blood->bloodSprite2
                                                           : blood->bloodSprite3;
        EXPECT_EQ(sprite->sprite(), shown);
        ++looks[blood->look() - 1];
        lowest = std::min(lowest, copy->localRotation());
        highest = std::max(highest, copy->localRotation());
        scene().destroy(copy);
    }
    for (int count : looks) EXPECT_NEAR(count, kSplashes / 3, 60);
    EXPECT_GE(lowest, 1.0f);
    EXPECT_LE(highest, 360.0f);
    EXPECT_GT(highest - lowest, 300.0f);
}

}  // namespace
