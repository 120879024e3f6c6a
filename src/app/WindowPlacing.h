#pragma once
// Where the window opens and how large the interface starts, from what the displays are: the
// first window is three quarters of its display's usable area in 16:9; a stored place and size
// are used again when they are still on a display and fit it, else the window opens centred at
// the first window's size and the reason is reported with the settings' field. Pure numbers, so
// that they are tested without a display.

#include <optional>
#include <string>
#include <vector>

#include "engine/content/Settings.h"

namespace app {

/// A rectangle of the desktop, in its units (those of SDL's window positions and sizes).
struct DesktopArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Display {
    DesktopArea bounds;
    DesktopArea usable;  // without the task bars
};

struct WindowPlace {
    int display = 0;      // the display it opens on
    bool centred = true;  // on that display, else at x, y
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string problem;  // why the stored place was not used: the fields and what is wrong
};

/// The smallest window the interface is laid out for.
inline constexpr int kLeastWindowWidth = 800;
inline constexpr int kLeastWindowHeight = 450;

/// The size of a first window on a display with this usable area.
WindowPlace firstWindow(const Display& display, int index);
/// Where the window opens: the stored place when it is on one of `displays` and fits it, else a
/// first window on the first display. `displays` empty: the stored size, or 1280x720, centred.
WindowPlace placeWindow(const std::optional<engine::WindowPlacement>& stored,
                        const std::vector<Display>& displays);
/// The interface scale a display starts with: larger on displays a few inches high (phones,
/// small tablets), where the window's height alone would draw the texts too small to read; 1
/// when the display's density is unknown.
float startingInterfaceScale(int displayHeight, float verticalDpi);

}  // namespace app
