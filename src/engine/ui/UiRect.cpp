/*
 * Works out where an interface rect lies on the screen and moves its object there. Scale runs from
 * the top down: the outermost rect starts from the window and the player's setting, and children
 * take over their parent's pixel scale, already shrunk where a rect fits. applyLayout() writes the
 * pivot position, and screenRect() builds the rect around whatever position the object has now.
 * Lay out a parent before its children, since they read its current rect.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/content/Settings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerWidget.h"

namespace engine {

// Leaves the layout cache at its defaults, so the copy is laid out afresh on its first
// applyLayout().
UiRect::UiRect(const UiRect& other)
    : Component(other),
      anchor_(other.anchor_),
      offset_(other.offset_),
      size_(other.size_),
      pivot_(other.pivot_),
      cover_(other.cover_),
      fit_(other.fit_) {}

float UiRect::scaleFor(Vec2 screenSize, float interfaceScale) {
    const float window = screenSize.y / kReferenceHeight;
    if (window <= 0.0f) return 0.0f;
    // The limits only ever take back part of the player's scale: at 1 the interface is as the
    // window's height makes it, however small or large the window is.
    float scale = interfaceScale;
    if (scale > 1.0f) {
        // At 1920x1080 the window gives 1.5 and the room is 2, so a player scale of 2 is cut to
        // 1.33 and the result is 2.
        const float room = std::min(screenSize.x / kLeastLayout.x, screenSize.y / kLeastLayout.y);
        scale = std::max(1.0f, std::min(scale, room / window));
    } else if (scale < 1.0f) {
        // At 1280x720 a player scale of 0.3 is raised to 0.5; at 640x360 the window alone gives
        // 0.5, so nothing is left to shrink.
        scale = std::min(1.0f, std::max(scale, kLeastScale / window));
    }
    return window * scale;
}

const UiRect* UiRect::parentUiRect() const {
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        if (const UiRect* rect = o->getComponent<UiRect>()) return rect;
    return nullptr;
}

float UiRect::outerScale(Vec2 screenSize) const {
    // A covering parent passes on pixelScale(), not its coverScale(), so its enlargement does not
    // reach its children.
    if (const UiRect* parent = parentUiRect()) return parent->pixelScale(screenSize);
    const Scene* scene = object().scene();
    return scaleFor(screenSize, scene ? scene->settings().interfaceScale() : 1.0f);
}

float UiRect::pixelScale(Vec2 screenSize) const {
    const float outer = outerScale(screenSize);
    return fit_ ? outer * fitFactor(screenSize, outer) : outer;
}

float UiRect::fitFactor(Vec2 screenSize, float outer) const {
    const ScreenRect parent = parentRect(screenSize);
    const Vec2 lo{std::max(parent.min.x, 0.0f), std::max(parent.min.y, 0.0f)};
    const Vec2 hi{std::min(parent.max().x, screenSize.x), std::min(parent.max().y, screenSize.y)};
    const Vec2 scale = object().lossyScale();
    const float wide = size_.x * outer * std::fabs(scale.x);
    const float tall = size_.y * outer * std::fabs(scale.y);
    float factor = 1.0f;
    // A 1000x900 rect at scale 1 on a 1280x720 screen gets min(1, 1.28, 0.8) = 0.8. Zero sizes are
    // skipped to avoid dividing by zero.
    if (wide > 0.0f) factor = std::min(factor, std::max(hi.x - lo.x, 0.0f) / wide);
    if (tall > 0.0f) factor = std::min(factor, std::max(hi.y - lo.y, 0.0f) / tall);
    return factor;
}

Vec2 UiRect::anchorFraction(UiAnchor anchor) {
    // Relies on UiAnchor listing three rows of three from the top left: Right is 5, so column 2
    // gives 1.0 and row 1 gives 0.5.
    const int index = static_cast<int>(anchor);
    const float column = static_cast<float>(index % 3) * 0.5f;
    const float row = 1.0f - static_cast<float>(index / 3) * 0.5f;
    return {column, row};
}

Vec2 UiRect::anchoredPosition(const ScreenRect& parent, Vec2 screenSize) const {
    const Vec2 fraction = anchorFraction(anchor_);
    const Vec2 anchorPoint{parent.min.x + parent.size.x * fraction.x,
                           parent.min.y + parent.size.y * fraction.y};
    // The outer scale is used so that a fitting rect's own shrinking does not change its offset.
    return anchorPoint + offset_ * outerScale(screenSize);
}

ScreenRect UiRect::screenRect(Vec2 screenSize) const {
    const Vec2 scale = object().lossyScale();
    const float pixels = cover_ ? coverScale(screenSize) : pixelScale(screenSize);
    const Vec2 sizePx{size_.x * pixels * std::fabs(scale.x), size_.y * pixels * std::fabs(scale.y)};
    const Vec2 pivotAt = object().position().xy();
    return {{pivotAt.x - pivot_.x * sizePx.x, pivotAt.y - pivot_.y * sizePx.y}, sizePx};
}

float UiRect::coverScale(Vec2 screenSize) const {
    const float fitHeight = screenSize.y / kReferenceHeight;
    const float fitWidth = size_.x > 0.0f ? screenSize.x / size_.x : 0.0f;
    const float fitTall = size_.y > 0.0f ? screenSize.y / size_.y : 0.0f;
    // The largest factor leaves no gap: a 1280x720 backdrop on a 1600x720 screen takes 1.25 and
    // becomes 1600x900, overflowing in height.
    return std::max({fitHeight, fitWidth, fitTall});
}

ScreenRect UiRect::parentRect(Vec2 screenSize) const {
    if (const UiRect* parent = parentUiRect()) return parent->screenRect(screenSize);
    return {{0.0f, 0.0f}, screenSize};
}

void UiRect::applyLayout(Vec2 screenSize) {
    const LayoutKey key{screenSize, parentRect(screenSize), anchor_, offset_, size_,
                        pivot_,     pixelScale(screenSize)};
    // An object moved by other code stays put while the key is unchanged. The pixel scale in the
    // key is what reveals a new interface scale.
    if (laidOut_ && key == lastLayout_) return;
    lastLayout_ = key;
    laidOut_ = true;
    const float z = object().position().z;
    object().setPosition(Vec3(anchoredPosition(key.parent, screenSize), z));
    for (const auto& component : object().components())
        if (auto* widget = dynamic_cast<PointerWidget*>(component.get())) widget->onLaidOut();
}

void UiRect::describe(Describer& v) {
    v.field("anchor", anchor_,
            {"TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom",
             "BottomRight"});
    v.field("offset", offset_);
    v.field("size", size_);
    v.field("pivot", pivot_);
    v.field("cover", cover_);
    v.field("fit", fit_);
}

}  // namespace engine
