#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/PointerWidget.h"

namespace engine {

UiRect::UiRect(const UiRect& other)
    : Component(other),
      anchor_(other.anchor_),
      offset_(other.offset_),
      size_(other.size_),
      pivot_(other.pivot_),
      cover_(other.cover_) {}

Vec2 UiRect::anchorFraction(UiAnchor anchor) {
    const int index = static_cast<int>(anchor);
    const float column = static_cast<float>(index % 3) * 0.5f;
    const float row = 1.0f - static_cast<float>(index / 3) * 0.5f;
    return {column, row};
}

Vec2 UiRect::anchoredPosition(const ScreenRect& parent, Vec2 screenSize) const {
    const Vec2 fraction = anchorFraction(anchor_);
    const Vec2 anchorPoint{parent.min.x + parent.size.x * fraction.x,
                           parent.min.y + parent.size.y * fraction.y};
    return anchorPoint + offset_ * scaleFor(screenSize);
}

ScreenRect UiRect::screenRect(Vec2 screenSize) const {
    const Vec2 scale = object().lossyScale();
    const float pixels = cover_ ? coverScale(screenSize) : scaleFor(screenSize);
    const Vec2 sizePx{size_.x * pixels * std::fabs(scale.x), size_.y * pixels * std::fabs(scale.y)};
    const Vec2 pivotAt = object().position().xy();
    return {{pivotAt.x - pivot_.x * sizePx.x, pivotAt.y - pivot_.y * sizePx.y}, sizePx};
}

float UiRect::coverScale(Vec2 screenSize) const {
    const float fitHeight = scaleFor(screenSize);
    const float fitWidth = size_.x > 0.0f ? screenSize.x / size_.x : 0.0f;
    const float fitTall = size_.y > 0.0f ? screenSize.y / size_.y : 0.0f;
    return std::max({fitHeight, fitWidth, fitTall});
}

ScreenRect UiRect::parentRect(Vec2 screenSize) const {
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        if (const UiRect* rect = o->getComponent<UiRect>()) return rect->screenRect(screenSize);
    return {{0.0f, 0.0f}, screenSize};
}

void UiRect::applyLayout(Vec2 screenSize) {
    const LayoutKey key{screenSize, parentRect(screenSize), anchor_, offset_, size_, pivot_};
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
}

}  // namespace engine
