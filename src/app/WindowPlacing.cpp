/*
 * Picks the window's display, place and size from plain numbers. placeWindow tries the stored
 * place against the displays in order and falls back on firstWindow, giving the reason in problem,
 * when it is on none or too large. startingInterfaceScale stands apart and derives a scale from
 * the display's physical height. Nothing here calls the window system or keeps state.
 */
#include "app/WindowPlacing.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kShareOfDisplay = 0.75f;
constexpr float kWide = 16.0f / 9.0f;
// So much of a window must be on a display for the player to reach its title bar.
constexpr int kReachableWidth = 100;
constexpr int kReachableHeight = 50;

// Negative when the two spans do not touch.
int overlap(int from, int length, int otherFrom, int otherLength) {
    return std::min(from + length, otherFrom + otherLength) - std::max(from, otherFrom);
}

// A window at x 1900 overlaps a display spanning 0 to 1920 by 20 units and is not reachable. The
// min lets a window smaller than the limit pass when it lies wholly inside.
bool reachable(const engine::WindowPlacement& w, const DesktopArea& area) {
    return overlap(w.x, w.width, area.x, area.width) >= std::min(kReachableWidth, w.width) &&
           overlap(w.y, w.height, area.y, area.height) >= std::min(kReachableHeight, w.height);
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

WindowPlace firstWindow(const Display& display, int index) {
    const auto share = [](int n) { return static_cast<float>(n) * kShareOfDisplay; };
    // For a usable area of 1920x1040 the shares are 1440 and 780. As 780 * 16/9 is about 1387, the
    // height decides and the window is 1387x780.
    const float width = std::min(share(display.usable.width), share(display.usable.height) * kWide);
    WindowPlace place;
    place.display = index;
    // On 1024x600 the share gives 768x432, which is raised to 800x450. The inner min keeps the
    // least size within the usable area.
    place.width = std::max(static_cast<int>(std::lround(width)),
                           std::min(kLeastWindowWidth, display.usable.width));
    place.height = std::max(static_cast<int>(std::lround(width / kWide)),
                            std::min(kLeastWindowHeight, display.usable.height));
    return place;
}

WindowPlace placeWindow(const std::optional<engine::WindowPlacement>& stored,
                        const std::vector<Display>& displays) {
    if (displays.empty()) {
        WindowPlace place;
        place.width = stored ? stored->width : 1280;
        place.height = stored ? stored->height : 720;
        return place;
    }
    if (!stored) return firstWindow(displays.front(), 0);
    for (std::size_t i = 0; i < displays.size(); ++i) {
        const DesktopArea& bounds = displays[i].bounds;
        // The first reachable display settles the matter, even when the window is too large for
        // it; later ones are not tried.
        if (!reachable(*stored, bounds)) continue;
        if (stored->width > bounds.width || stored->height > bounds.height) {
            WindowPlace place = firstWindow(displays[i], static_cast<int>(i));
            place.problem =
                "window.width, window.height: " + sizeText(stored->width, stored->height) +
                " is larger than the display (" + sizeText(bounds.width, bounds.height) +
                "); the window opens at " + sizeText(place.width, place.height);
            return place;
        }
        WindowPlace place;
        place.display = static_cast<int>(i);
        place.centred = false;
        place.x = stored->x;
        place.y = stored->y;
        place.width = stored->width;
        place.height = stored->height;
        return place;
    }
    WindowPlace place = firstWindow(displays.front(), 0);
    place.problem = "window.x, window.y: (" + std::to_string(stored->x) + ", " +
                    std::to_string(stored->y) +
                    ") is on no display; the window opens centred on the first one";
    return place;
}

float startingInterfaceScale(int displayHeight, float verticalDpi) {
    if (!std::isfinite(verticalDpi) || verticalDpi <= 0.0f || displayHeight <= 0) return 1.0f;
    // 1080 pixels at 220 dpi are about 4.9 inches, which gives 1.25.
    const float inches = static_cast<float>(displayHeight) / verticalDpi;
    if (inches < 3.5f) return 1.5f;   // a phone
    if (inches < 6.0f) return 1.25f;  // a small tablet
    return 1.0f;
}

}  // namespace app
