#pragma once
// The tactical view, for level designers and for players learning a level: drawn over the game
// while it is on (F3 switches it), it shows the sound circles as they open, each enemy's view
// range with its sight ray to the player (green when the ray reaches the player, grey when
// something stops it), the routes with their points, the wall passages, and each enemy's state
// as a word beside it. It reads the game and changes nothing of it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class CircleCollider;
class LineRenderer;
class UiText;
}  // namespace engine

namespace Tarvolin {

class Folow_Point_Control;

class Tactical_Overlay final : public engine::Component {
    ENGINE_COMPONENT(Tactical_Overlay)
public:
    void describe(engine::Describer& v);

    void onLateFrameTick() override;

    bool shown = false;
    float lineWidth = 0.3f;
    float ringSeconds = 0.8f;  // how long an opened sound circle stays drawn

    /// Lines and labels drawn in the last frame (for tests).
    int linesDrawn() const { return linesUsed_; }
    int labelsDrawn() const { return labelsUsed_; }

private:
    struct Ring {
        engine::Vec2 centre;
        float radius;
        float openedAt;
        engine::Color color;
    };
    struct Listened {
        engine::Ref<engine::CircleCollider> circle;
        bool open = false;
    };

    void noticeOpenedCircles();
    void drawRings();
    void drawEnemy(const Folow_Point_Control& enemy, const engine::SceneObject* player);
    void drawWallPasses();
    void polyline(const std::vector<engine::Vec2>& points, engine::Color color, float width);
    void circle(engine::Vec2 centre, float radius, engine::Color color, float width);
    void segment(engine::Vec2 a, engine::Vec2 b, engine::Color color, float width);
    void label(engine::Vec2 world, const char* text, engine::Color color);
    void hideUnused();

    std::vector<engine::Ref<engine::LineRenderer>> lines_;
    std::vector<engine::Ref<engine::UiText>> labels_;
    std::vector<Ring> rings_;
    std::vector<Listened> listened_;
    std::vector<engine::SceneObject*> found_;  // reused by every tag look-up
    std::vector<engine::Vec2> points_;         // reused by every shape
    int linesUsed_ = 0;
    int labelsUsed_ = 0;
};

}  // namespace Tarvolin
