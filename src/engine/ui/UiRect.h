#pragma once
// A rectangle of the screen-space interface. Sizes and offsets are pixels of a 1280x720
// reference screen, scaled with the window height. A rect is anchored to a point of its parent
// rect (the nearest ancestor with a UiRect, else the whole screen); its object's world position
// is the rect's pivot in screen pixels (origin bottom left, like the mouse), so code that moves
// an interface object moves it on screen. The layout writes that position when the screen size,
// the parent rect or the layout fields change, and leaves it alone otherwise. A rect that is to
// `cover` the screen (a backdrop) grows, keeping its proportions, until it fills any window shape.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class UiAnchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

struct ScreenRect {
    Vec2 min;   // bottom left, pixels
    Vec2 size;  // pixels
    Vec2 max() const { return min + size; }
    Vec2 centre() const { return min + size * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const ScreenRect&) const = default;
};

class UiRect final : public Component {
    ENGINE_COMPONENT(UiRect)
public:
    static constexpr float kReferenceHeight = 720.0f;

    UiRect() = default;
    UiRect(const UiRect& other);

    void describe(Describer& v);

    /// Screen pixels per reference pixel.
    static float scaleFor(Vec2 screenSize) { return screenSize.y / kReferenceHeight; }
    /// The fraction of a rect an anchor names, from its bottom left.
    static Vec2 anchorFraction(UiAnchor anchor);

    /// Where the layout puts the pivot, in screen pixels, inside `parent`.
    Vec2 anchoredPosition(const ScreenRect& parent, Vec2 screenSize) const;
    /// The rect as it is now: around the object's position, sized by the layout and the object's
    /// scale.
    ScreenRect screenRect(Vec2 screenSize) const;
    /// The rect of the nearest ancestor UiRect, or the whole screen.
    ScreenRect parentRect(Vec2 screenSize) const;
    /// Moves the object to its anchored place if anything the layout depends on has changed.
    void applyLayout(Vec2 screenSize);

    UiAnchor anchor() const { return anchor_; }
    void setAnchor(UiAnchor anchor) {
        anchor_ = anchor;
        laidOut_ = false;
    }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) {
        offset_ = offset;
        laidOut_ = false;
    }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) {
        size_ = size;
        laidOut_ = false;
    }
    bool cover() const { return cover_; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot) {
        pivot_ = pivot;
        laidOut_ = false;
    }

private:
    /// Screen pixels per reference pixel of a rect that covers the screen.
    float coverScale(Vec2 screenSize) const;

    struct LayoutKey {
        Vec2 screen;
        ScreenRect parent;
        UiAnchor anchor;
        Vec2 offset, size, pivot;
        bool operator==(const LayoutKey&) const = default;
    };

    UiAnchor anchor_ = UiAnchor::Center;
    Vec2 offset_;
    Vec2 size_{100.0f, 100.0f};
    Vec2 pivot_{0.5f, 0.5f};
    bool cover_ = false;
    LayoutKey lastLayout_{};
    bool laidOut_ = false;
};

}  // namespace engine
