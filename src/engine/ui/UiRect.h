#pragma once
// A rectangle of the screen-space interface. Sizes and offsets are pixels of a 1280x720
// reference screen, scaled with the window height times the player's interface scale (see
// scaleFor). A rect is anchored to a point of its parent rect (the nearest ancestor with a
// UiRect, else the whole screen); its object's world position is the rect's pivot in screen
// pixels (origin bottom left, like the mouse), so code that moves an interface object moves it on
// screen. The layout writes that position when the screen size, the scale, the parent rect or the
// layout fields change, and leaves it alone otherwise. A rect that is to `cover` the screen (a
// backdrop) grows, keeping its proportions, until it fills any window shape. A rect that is to
// `fit` (a page of a menu) shrinks, with everything in it, until it fits inside its parent and
// the screen; it never grows.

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
    /// Screen pixels per reference pixel below which the player's scale does not shrink the
    /// interface: its texts would be too small to read.
    static constexpr float kLeastScale = 0.5f;
    /// The smallest screen, in reference pixels, that every screen's layout is made for: the
    /// interface never grows so large that less than this is left.
    static constexpr Vec2 kLeastLayout{960.0f, 540.0f};

    UiRect() = default;
    UiRect(const UiRect& other);

    void describe(Describer& v);

    /// Screen pixels per reference pixel of the whole interface: the window's height times the
    /// interface scale. A scale above 1 grows it no further than leaves kLeastLayout on the
    /// screen, one below 1 shrinks it no further than kLeastScale; neither limit goes past 1.
    static float scaleFor(Vec2 screenSize, float interfaceScale = 1.0f);
    /// Screen pixels per reference pixel of this rect's size and of what it holds: the
    /// interface's, shrunk by every rect that fits, this one included.
    float pixelScale(Vec2 screenSize) const;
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
    bool fit() const { return fit_; }
    void setFit(bool fit) {
        fit_ = fit;
        laidOut_ = false;
    }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot) {
        pivot_ = pivot;
        laidOut_ = false;
    }

private:
    /// Screen pixels per reference pixel of a rect that covers the screen.
    float coverScale(Vec2 screenSize) const;
    /// The nearest ancestor UiRect, or none.
    const UiRect* parentUiRect() const;
    /// The pixel scale of the rect this one sits in (its offset is in those pixels).
    float outerScale(Vec2 screenSize) const;
    /// How far a rect that fits shrinks: 1 when it fits as it is.
    float fitFactor(Vec2 screenSize, float outer) const;

    struct LayoutKey {
        Vec2 screen;
        ScreenRect parent;
        UiAnchor anchor;
        Vec2 offset, size, pivot;
        float scale;
        bool operator==(const LayoutKey&) const = default;
    };

    UiAnchor anchor_ = UiAnchor::Center;
    Vec2 offset_;
    Vec2 size_{100.0f, 100.0f};
    Vec2 pivot_{0.5f, 0.5f};
    bool cover_ = false;
    bool fit_ = false;
    LayoutKey lastLayout_{};
    bool laidOut_ = false;
};

}  // namespace engine
