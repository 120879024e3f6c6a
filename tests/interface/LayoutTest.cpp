// Every screen of the game laid out at the window sizes and interface scales a player may have:
// no two visible widgets overlap unless one holds the other (a panel and what is on it), none
// leaves the screen, and every text fits its rect as it is drawn there.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Settings.h"
#include "engine/content/TextTable.h"
#include "engine/core/SceneOrder.h"
#include "engine/ui/PointerWidget.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "interface/Ana_Menu_Git.h"
#include "support/ScriptedGame.h"

namespace {

using engine::ScreenRect;
using engine::Vec2;
using testing_support::ScriptedGame;

const engine::Vec2 kSizes[] = {{800, 450},   {1024, 768},  {1280, 720},  {1366, 768},
                               {1920, 1080}, {2560, 1440}, {3840, 2160}, {844, 390}};
const float kScales[] = {0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
// Less than a pixel is rounding, not overlap.
constexpr float kSlack = 1.0f;

struct Widget {
    const engine::SceneObject* object;
    const engine::UiRect* rect;
    ScreenRect area;
    bool plate;  // a plain coloured panel that things are put on
};

std::string pathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::SceneObject* o = object.parent(); o && o->parent(); o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

bool holds(const engine::SceneObject& outer, const engine::SceneObject& inner) {
    for (const engine::SceneObject* o = inner.parent(); o; o = o->parent())
        if (o == &outer) return true;
    return false;
}

/// The widget that `object` is drawn as a part of (a slider's fill and handle), or none.
const engine::SceneObject* partOf(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = object.parent(); o; o = o->parent())
        for (const auto& component : o->components())
            if (dynamic_cast<const engine::PointerWidget*>(component.get())) return o;
    return nullptr;
}

bool contains(const ScreenRect& outer, const ScreenRect& inner) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    const float wide = std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x);
    const float tall = std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y);
    return wide > kSlack && tall > kSlack;
}

/// What the player sees of the interface: rects with a picture or colour, a text, or a widget
/// that takes the pointer, in drawing order.
std::vector<Widget> visibleWidgets(engine::Scene& scene, Vec2 screen) {
    std::vector<Widget> out;
    engine::visitActiveInSceneOrder(scene.root(), [&](engine::SceneObject& object) {
        const auto* rect = object.getComponent<engine::UiRect>();
        if (!rect) return;
        const auto* image = object.getComponent<engine::UiImage>();
        const auto* text = object.getComponent<engine::UiText>();
        const bool drawn = image && image->enabled() && image->color().a > 0.01f;
        const bool written = text && text->enabled() && !text->text().empty();
        bool takesPointer = false;
        for (const auto& component : object.components())
            if (const auto* w = dynamic_cast<const engine::PointerWidget*>(component.get()))
                takesPointer = takesPointer || w->enabled();
        if (!drawn && !written && !takesPointer) return;
        const bool plate = drawn && !image->sprite() && !written && !takesPointer;
        // A backdrop over the whole screen (a menu's, the pause screen's dimming) makes what is
        // drawn before it the background of what is drawn on it.
        if (rect->cover() && drawn) out.clear();
        out.push_back({&object, rect, rect->screenRect(screen), plate});
    });
    return out;
}

class Fonts {
public:
    Fonts() { EXPECT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    ~Fonts() {
        for (auto& [size, font] : fonts_)
            if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
    /// The size of `text` drawn at `pixels`, as the renderer draws it: one line per line, and
    /// with a `wrapWidth` the words of a line that would be wider on the next.
    Vec2 measure(const std::string& text, int pixels, int wrapWidth) {
        TTF_Font* font = at(pixels);
        if (!font) return {};
        const auto width = [&](const std::string& line) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, line.c_str(), &w, &h);
            return w;
        };
        int widest = 0, lines = 0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string shown;
            for (std::string word; words >> word;) {
                const std::string longer = shown.empty() ? word : shown + " " + word;
                if (wrapWidth > 0 && !shown.empty() && width(longer) > wrapWidth) {
                    widest = std::max(widest, width(shown));
                    ++lines;
                    shown = word;
                } else {
                    shown = longer;
                }
            }
            widest = std::max(widest, width(shown));
            ++lines;
        }
        return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font))};
    }

private:
    TTF_Font* at(int pixels) {
        TTF_Font*& font = fonts_[pixels];
        if (!font)
            font = TTF_OpenFont(
                (std::string(TARVOLIN_ASSETS_DIR) + "/fonts/DejaVuSans.ttf").c_str(), pixels);
        return font;
    }

    std::map<int, TTF_Font*> fonts_;
};

/// The faults of the screen as it is laid out now, one line each.
/// `overHud`: a panel (by its path) that is laid out over the HUD and may lie under its read-outs.
std::vector<std::string> layoutFaults(engine::Scene& scene, Vec2 screen, Fonts& fonts,
                                      const std::string& overHud = "") {
    engine::UiSystem::layout(scene, screen);
    const std::vector<Widget> widgets = visibleWidgets(scene, screen);
    std::vector<std::string> faults;
    const ScreenRect whole{{0, 0}, screen};
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const Widget& a = widgets[i];
        if (!a.rect->cover() && !contains(whole, a.area))
            faults.push_back(pathOf(*a.object) + " leaves the screen");
        if (const auto* text = a.object->getComponent<engine::UiText>();
            text && text->enabled() && !text->text().empty()) {
            const int pixels =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(text->fontSize()) *
                                                         a.rect->pixelScale(screen))));
            const int wrapWidth = text->wrap() ? std::max(1, static_cast<int>(a.area.size.x)) : 0;
            const Vec2 size = fonts.measure(text->text(), pixels, wrapWidth);
            if (size.x > a.area.size.x + kSlack || size.y > a.area.size.y + kSlack)
                faults.push_back(pathOf(*a.object) + ": '" + text->text() + "' (" +
                                 std::to_string(static_cast<int>(size.x)) + "x" +
                                 std::to_string(static_cast<int>(size.y)) +
                                 ") does not fit its rect (" +
                                 std::to_string(static_cast<int>(a.area.size.x)) + "x" +
                                 std::to_string(static_cast<int>(a.area.size.y)) + ")");
        }
        for (std::size_t k = i + 1; k < widgets.size(); ++k) {
            const Widget& b = widgets[k];  // drawn over a
            if (!overlap(a.area, b.area) || holds(*a.object, *b.object) ||
                holds(*b.object, *a.object))
                continue;
            // The parts of one widget are drawn over one another (a slider's handle on its fill).
            if (partOf(*a.object) && partOf(*a.object) == partOf(*b.object)) continue;
            // A backdrop dims or hides all that is under it, and holds all that is on it.
            if (a.rect->cover() || b.rect->cover()) continue;
            if (a.plate && contains(a.area, b.area)) continue;
            if (!overHud.empty() && pathOf(*b.object).rfind("HUD/", 0) == 0 &&
                pathOf(*a.object).rfind(overHud, 0) == 0)
                continue;
            faults.push_back(pathOf(*b.object) + " overlaps " + pathOf(*a.object));
        }
    }
    return faults;
}

/// A screen of the game: the scene it is in and what is done to show it.
struct Screen {
    std::string name;
    std::string scene;
    std::function<void(ScriptedGame&)> open;
    std::string inputScheme = "desktop";
    std::string language = "en";
    // The debrief over the dimmed level keeps the HUD's read-outs above it, and under them on
    // screens smaller than 1280x720.
    std::string overHud = "";
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

void show(ScriptedGame& play, const std::string& path) {
    engine::SceneObject* object = play.find(path);
    ASSERT_NE(object, nullptr) << path;
    object->setActive(true);
}

/// The objective card shows for the first seconds of a level only, long before its end.
void hideObjectiveCard(ScriptedGame& play) {
    if (engine::SceneObject* card = play.find("HUD/Objective_Card")) card->setActive(false);
}

/// A HUD with everything it can show at once: the objective card, the alarm sign and, in a level
/// with objectives, the panel with its longest comment.
void everythingOnTheHud(ScriptedGame& play) {
    play.frames(2);
    show(play, "HUD/Alarm_Sign");
    show(play, "HUD/Objective_Card");
    auto* comment = play.component<engine::UiText>("Objectives/Comment");
    if (!comment) return;
    comment->setEnabled(true);
    std::string longest;
    for (const char* key :
         {"mission.reinforcements", "mission.target_left", "mission.not_completed"}) {
        const std::string& text = play.scene().texts().text(key);
        if (text.size() > longest.size()) longest = text;
    }
    comment->setText(longest);
}

void pause(ScriptedGame& play) {
    play.script("1 click HUD/Pause_Button\n");
    play.frames(3);
    ASSERT_TRUE(play.shown("HUD/Pause_Panel"));
}

/// The panel a level shows over its HUD, if the level has it.
std::function<void(ScriptedGame&)> panel(std::string path) {
    return [path](ScriptedGame& play) {
        play.frames(2);
        hideObjectiveCard(play);
        if (play.find(path)) show(play, path);
    };
}

std::vector<Screen> screens() {
    std::vector<Screen> all = {
        {"main menu", "Menu", [](ScriptedGame& play) { play.frames(2); }},
        {"options", "Menu",
         [](ScriptedGame& play) {
             play.script("0 click Main_Menu/Options_Button\n");
             play.frames(2);
             ASSERT_TRUE(play.shown("Options/Main"));
         }},
        {"controls", "Menu",
         [](ScriptedGame& play) {
             play.script(
                 "0 click Main_Menu/Options_Button\n1 click Options/Main/Controls_Button\n");
             play.frames(3);
             ASSERT_TRUE(play.shown("Options/Controls"));
         }},
    };
    for (const std::string level : {"1", "2", "3", "4", "Demo_Scen"}) {
        for (const std::string scheme : {"desktop", "touch"}) {
            const std::string where = "level " + level + " (" + scheme + ")";
            all.push_back({"HUD of " + where, level, everythingOnTheHud, scheme});
            all.push_back({"reminder of " + where, level, panel("Reminder"), scheme});
            all.push_back(
                {"end of " + where, level, panel("Level_End"), scheme, "en", "Level_End"});
        }
        all.push_back({"pause of level " + level, level, pause});
    }
    std::vector<Screen> inGerman = all;
    for (Screen& screen : inGerman) {
        screen.language = "de";
        screen.name += " in German";
    }
    all.insert(all.end(), inGerman.begin(), inGerman.end());
    return all;
}

class LayoutTest : public ::testing::TestWithParam<Screen> {};

TEST_P(LayoutTest, FitsEverySizeAndScaleWithoutOverlap) {
    const Screen& screen = GetParam();
    Fonts fonts;
    const std::string dir = testing_support::freshFolder("layout");
    {
        engine::Settings settings;
        settings.open(dir, nullptr);
        settings.setInt("Level", Ana_Menu_Git::kLastLevel);  // the main menu's note shows
        settings.setInputScheme(screen.inputScheme);
        settings.setLanguage(screen.language);
    }
    ScriptedGame play(screen.scene, dir);
    ASSERT_TRUE(play.loaded) << screen.name;
    screen.open(play);
    for (const Vec2 size : kSizes) {
        for (const float scale : kScales) {
            play.scene().settings().setDefaultInterfaceScale(scale);
            play.game->setScreenSize(size);
            for (const std::string& fault : layoutFaults(play.scene(), size, fonts, screen.overHud))
                ADD_FAILURE() << screen.name << " at " << size.x << "x" << size.y << ", "
                              << scale * 100 << " %: " << fault;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LayoutTest, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<Screen>& testCase) {
                             std::string name;
                             for (const char c : testCase.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
