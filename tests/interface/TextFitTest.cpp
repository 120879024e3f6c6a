/*
 * Measures the game's words in each available language with the DejaVu Sans font and compares them
 * with the room they have on screen. The main test gathers labels from the prefabs, from the maps
 * and from a list of texts that code writes, fills their placeholders with long values and checks
 * the width of each. The other two tests do the same for caption plates and for the names of keys
 * and buttons. No game runs: the layout comes from the JSON files and from sizes written down
 * here, so a label has to be reached by one of the collecting functions to be tested.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/InputLabels.h"
#include "engine/content/TextTable.h"
#include "engine/core/Input.h"
#include "engine/core/KeyboardLayout.h"
#include "interface/Sound_Captions.h"

namespace {

using nlohmann::json;

// Has no slash at its end; the code below adds one before each file or folder.
const std::string kAssets = TARVOLIN_ASSETS_DIR;

/// A label as a template or scene writes it: its key, font size and the width of its rect.
struct Label {
    // Names the label in failure messages. The main test also looks for the prefix
    // "Menu/Main_Menu/" in it, so the way collect() builds it matters.
    std::string where;
    // Empty in the patterns that mapLabels() and codeWrittenLabels() copy and then fill in.
    std::string key;
    int fontSize = 24;
    // In reference pixels, for one line of text.
    float width = 0;
    std::string followedBy = "";  // the key of a text that code writes after this one
    // At font size 24 the lines are about 28.08 apart, so a wrapping rect 60 high gives 60 / 28.08
    // = 2.1, cut down to 2 lines.
    int lines = 1;                // a text that wraps has as many lines as its rect holds
};

// Returns the first component of that type, or null when the object has none. The pointer leads
// into the JSON passed in, so that document must outlive it.
const json* componentOf(const json& object, const char* type) {
    if (!object.contains("components")) return nullptr;
    for (const json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Walks an object and its children, adding a Label for each object with both a UiText that has a
// key and a UiRect. A text without a key is passed over here; codeWrittenLabels() lists the texts
// that code puts into labels. The path grows on the way down, so a start of "Menu" gives names
// such as "Menu/Main_Menu/...".
void collect(const json& object, const std::string& path, std::vector<Label>& out) {
    const std::string here = path + "/" + object.value("name", "?");
    const json* text = componentOf(object, "UiText");
    const json* rect = componentOf(object, "UiRect");
    if (text && rect && text->contains("fields") && (*text)["fields"].contains("key")) {
        const json& fields = (*text)["fields"];
        // Falls back to size 24 when the template names none, the same default as in Label. The
        // width is the first number of the rect's size, so a UiRect beside a keyed text must have
        // a size.
        Label label{here, fields["key"].get<std::string>(), fields.value("fontSize", 24),
                    (*rect)["fields"]["size"][0].get<float>()};
        // The font's lines are about 1.17 of its size apart.
        if (fields.value("wrap", false))
            label.lines = std::max(1, static_cast<int>((*rect)["fields"]["size"][1].get<float>() /
                                                       (1.17f * label.fontSize)));
        out.push_back(label);
    }
    // Children are visited even when the object itself has no text, since most containers have
    // none.
    if (object.contains("children"))
        for (const json& child : object["children"]) collect(child, here, out);
}

/// The main menu's objects as the map's interface layer places them: each built from its
/// properties, the components and children written as JSON.
std::vector<json> menuInterface() {
    // A missing or malformed map makes the parse throw, which fails the test instead of leaving
    // the list short.
    std::ifstream in(kAssets + "/maps/Menu.tmj");
    const json map = json::parse(in);
    std::vector<json> objects;
    for (const json& layer : map["layers"]) {
        if (layer.value("name", "") != "interface") continue;
        for (const json& placed : layer["objects"]) {
            // Builds the same shape a prefab has, so that collect() can read menu objects and
            // prefabs alike.
            json object = {{"name", placed["name"]}};
            // The map stores these two properties as JSON text inside a string, which is why they
            // are parsed a second time.
            for (const json& property : placed.value("properties", json::array()))
                if (property["name"] == "components" || property["name"] == "children")
                    object[property["name"].get<std::string>()] =
                        json::parse(property["value"].get<std::string>());
            objects.push_back(std::move(object));
        }
    }
    return objects;
}

std::vector<Label> shippedLabels() {
    std::vector<Label> labels;
    // A prefab that gains keyed labels is tested once it is listed here; nothing searches the
    // folder for others.
    for (const char* file :
         {"prefabs/hud.json", "prefabs/options_menu.json", "prefabs/objectives_panel.json",
          "prefabs/level_end_panel.json", "prefabs/player_mobile_controls.json",
          "prefabs/reminder_panel.json"}) {
        std::ifstream in(kAssets + "/" + file);
        collect(json::parse(in), file, labels);
    }
    // The start path "Menu" gives the prefix the main test looks for.
    for (const json& object : menuInterface()) collect(object, "Menu", labels);
    return labels;
}

/// The labels a level's map adds or words: whole widgets in a property, and the reminder panel's
/// text given a key (the maps' "overrides" and "Text:UiText.key").
std::vector<Label> mapLabels() {
    // A map that merely changes the reminder's key says nothing of its size, so size 28 and width
    // 600 are written down here and used for each such text.
    const Label reminder{"Reminder/Text", "", 28, 600};
    std::vector<Label> labels;
    // Each entry in the folder is parsed as a map, so it may hold nothing but JSON files.
    for (const auto& entry : std::filesystem::directory_iterator(kAssets + "/maps")) {
        std::ifstream in(entry.path());
        const json map = json::parse(in);
        const std::string file = entry.path().filename().string();
        if (file == "Menu.tmj") continue;  // its interface is read with the shipped labels
        // A list of nodes still to visit takes the place of recursion, so that properties are
        // found at any depth. The pointers lead into map, which lives until the list is empty.
        // Nodes come out last in, first out; the order of the labels does not matter.
        std::vector<const json*> todo{&map};
        while (!todo.empty()) {
            const json& node = *todo.back();
            todo.pop_back();
            // A property is recognised by its shape: an object with a name and a string value.
            if (node.is_object() && node.contains("name") && node.contains("value") &&
                node["value"].is_string()) {
                const std::string name = node["name"].get<std::string>();
                const std::string value = node["value"].get<std::string>();
                if (name == "Text:UiText.key")
                    labels.push_back({file + " " + name, value, 28, 600});
                // Parsed just for these two names, because other string values need not be JSON
                // and would make the parse throw.
                const json inner =
                    name == "children" || name == "overrides" ? json::parse(value) : json();
                // Whole widgets bring their own rects, so collect() can read their sizes.
                if (name == "children")
                    for (const json& child : inner) collect(child, file, labels);
                // Maps a child's name to its edits. An edit counts when it gives UiText a new key;
                // other edits change no words and are skipped.
                if (name == "overrides")
                    for (const auto& [child, edit] : inner.items())
                        if (edit.contains("fields") && edit["fields"].contains("UiText") &&
                            edit["fields"]["UiText"].contains("key")) {
                            // Takes the reminder's size and width, and replaces the place and the
                            // key.
                            Label l = reminder;
                            l.where = file + " " + child;
                            l.key = edit["fields"]["UiText"]["key"].get<std::string>();
                            labels.push_back(l);
                        }
            }
            // Covers objects and arrays; iterating over an object gives its values. Strings are
            // not entered, so JSON held in text is seen through the parsing above and not through
            // this walk.
            if (node.is_structured())
                for (const json& part : node) todo.push_back(&part);
        }
    }
    return labels;
}

/// The texts that code writes into a label, by the label they go to (its width and size).
std::vector<Label> codeWrittenLabels() {
    // The patterns repeat by hand the width and font size of the labels that code writes to.
    // Nothing compares them with the templates, so a label resized there must be changed here too.
    // A star in a name is plain text for the failure message.
    const Label wide{"Options/Main/*_Button/Label", "", 25, 448};
    const Label prompt{"Options/Controls/Prompt", "", 24, 1100};
    const Label objective{"Objectives/*_Text", "", 24, 320};
    const Label comment{"Objectives/Comment", "", 22, 640};
    const Label actionName{"Options/Controls/*/Name", "", 24, 300};
    const Label weaponState{"HUD/Weapon_State", "", 20, 240};
    const Label weapon{"HUD/Weapon_Text", "", 22, 240};
    const Label death{"Death_Beat/Message", "", 40, 900};
    std::vector<Label> labels;
    // Takes the pattern by value, so filling in the key leaves the original ready for the next
    // text.
    const auto add = [&](Label label, const std::string& key) {
        label.key = key;
        labels.push_back(label);
    };
    for (const char* key :
         {"options.fullscreen_on", "options.fullscreen_off", "options.scheme_desktop",
          "options.scheme_touch", "options.scheme_alternative", "options.language",
          "options.interface_scale", "options.interface_scale_limited"})
        add(wide, key);
    for (const char* key : {"options.captions_off", "options.captions_on",
                            "options.colours_standard", "options.colours_safe"})
        add(wide, key);
    for (const char* key :
         {"controls.choose", "controls.listen", "controls.unchanged", "controls.in_use",
          "controls.bound", "controls.cleared", "controls.reset_done"})
        add(prompt, key);
    for (const char* key : {"mission.completed", "mission.failed", "mission.alarm"})
        add(objective, key);
    for (const char* key :
         {"mission.reinforcements", "mission.target_left", "mission.not_completed"})
        add(comment, key);
    for (const char* key : {"hud.weapon_raised", "hud.reloading"}) add(weaponState, key);
    for (const char* key : {"hud.pistol", "hud.rifle_silenced", "hud.pistol_silenced"})
        add(weapon, key);
    for (const char* key : {"death.killed", "death.killed_by", "death.killed_by_weapon"})
        add(death, key);
    // Each name is joined to its prefix, as in "action.WalkUp", and measured against the 300 wide
    // name column.
    for (const char* action : {"WalkUp", "WalkDown", "WalkLeft", "WalkRight", "Aim", "Fire",
                               "Reload", "ChangeWeapon", "Grenade", "Pause"})
        add(actionName, std::string("action.") + action);

    // The debrief, at the end of a level and on the menu; the missions screen; the difficulty.
    const Label levelValue{"Level_End/*_Value", "", 24, 250};
    const Label menuValue{"Debrief/*_Value", "", 21, 170};
    const Label levelRating{"Level_End/Rating", "", 36, 560};
    const Label menuRating{"Debrief/Rating", "", 34, 380};
    // The same words appear in two places of different size, so each is tested twice: at size 24
    // in a width of 250, and at size 21 in 170.
    for (const char* key : {"debrief.shots_value", "debrief.alarm_raised", "debrief.alarm_quiet"}) {
        add(levelValue, key);
        add(menuValue, key);
    }
    for (const char* key :
         {"debrief.rating_ghost", "debrief.rating_silent", "debrief.rating_loud"}) {
        // Here too the two screens differ: 560 wide at size 36 against 380 at size 34.
        add(levelRating, key);
        add(menuRating, key);
    }
    add({"Debrief/Level", "", 22, 380}, "debrief.level");
    const Label state{"Missions/*/State", "", 22, 280};
    for (const char* key : {"missions.locked", "missions.finished", "missions.open"})
        add(state, key);
    const Label best{"Missions/*/Best", "", 19, 760};
    for (const char* key : {"missions.no_best", "missions.finish_first"}) add(best, key);
    // Two texts share one line here, so they are measured joined together and must fit the 760 as
    // one.
    Label bests = best;
    bests.followedBy = "missions.best_accuracy";
    add(bests, "missions.best");
    const Label hint{"Options/Main/Difficulty_Hint", "", 17, 340};
    // Each level gives two keys: "options.difficulty_recruit" goes on a wide button, and
    // "options.difficulty_recruit_hint" into the narrow hint, 340 wide at size 17.
    for (const char* level : {"recruit", "regular", "veteran"}) {
        add(wide, std::string("options.difficulty_") + level);
        add(hint, std::string("options.difficulty_") + level + "_hint");
    }
    return labels;
}

/// What a placeholder is filled with at its longest.
std::string filled(const engine::TextTable& texts, const std::string& key) {
    // Each key gets the same full set of values, whichever placeholders its text uses. Some values
    // are looked up in the same table, so that their length follows the language under test;
    // others are fixed long samples, such as a time of 59:59.
    return texts.format(key, {{"action", texts.text("action.Aim")},
                              {"input", "Umschalt rechts"},
                              {"language", "Deutsch"},
                              {"percent", "200"},
                              {"fits", "133"},
                              {"cancel", texts.text("key.escape")},
                              {"clear", texts.text("key.backspace")},
                              {"shooter", "North Gate Rifleman 2"},
                              {"weapon", texts.text("weapon.pistol")},
                              {"time", "59:59"},
                              {"rating", texts.text("debrief.rating_silent")},
                              {"kills", "20"},
                              {"seen", "99"},
                              {"percent", "100"},
                              {"level", "4"},
                              {"hit", "999"},
                              {"fired", "999"}});
}

TEST(TextFitTest, EveryTextFitsItsLabelInEveryLanguage) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    std::map<int, TTF_Font*> fonts;
    // Opens each size once, on first use, and keeps it in fonts. The reference writes the new font
    // straight into the map. If opening fails the slot stays null, and the assertion before
    // measuring reports it.
    const auto font = [&](int size) {
        TTF_Font*& f = fonts[size];
        if (!f) f = TTF_OpenFont((kAssets + "/fonts/DejaVuSans.ttf").c_str(), size);
        return f;
    };
    std::vector<Label> labels = shippedLabels();
    // Guards against passing with nothing to test: were the templates' structure to change,
    // collect() could quietly find no labels.
    ASSERT_GT(labels.size(), 20u);
    // The same guard for the menu, whose labels come by another way and could go missing while the
    // total stays high enough.
    ASSERT_TRUE(std::any_of(labels.begin(), labels.end(), [](const Label& l) {
        return l.where.rfind("Menu/Main_Menu/", 0) == 0;
    })) << "the main menu's buttons were not found in its map";
    const std::vector<Label> levels = mapLabels();
    ASSERT_GE(levels.size(), 8u) << "every level's reminder names its text";
    labels.insert(labels.end(), levels.begin(), levels.end());
    for (const Label& l : codeWrittenLabels()) labels.push_back(l);
    // The interface scales with the window as a whole, so what fits at the reference size fits
    // at every size, the smallest (800x450) included.
    for (const engine::TextTable::Language& language : engine::TextTable::available(kAssets)) {
        engine::TextTable texts;
        texts.load(kAssets, language.code, nullptr);
        for (const Label& label : labels) {
            // A missing key is reported with the label that needs it, and the loop carries on to
            // find others.
            EXPECT_TRUE(texts.has(label.key)) << label.where << ": no text " << label.key;
            EXPECT_TRUE(label.followedBy.empty() || texts.has(label.followedBy)) << label.where;
            // The second text follows directly, so a space between the two has to be part of the
            // words themselves.
            const std::string shown =
                filled(texts, label.key) +
                (label.followedBy.empty() ? "" : filled(texts, label.followedBy));
            int width = 0, height = 0;
            ASSERT_NE(font(label.fontSize), nullptr);
            // Returns 0 on success and measures the text as one unbroken line, without drawing it.
            ASSERT_EQ(TTF_SizeUTF8(font(label.fontSize), shown.c_str(), &width, &height), 0);
            // Wrapped at word ends, a line is left about a tenth short.
            const float room = label.lines == 1 ? label.width : 0.9f * label.width * label.lines;
            EXPECT_LE(static_cast<float>(width), room)
                << language.code << ": '" << shown << "' overflows " << label.where;
        }
    }
    // Fonts have to be closed before TTF_Quit() shuts the library down.
    for (auto& [size, f] : fonts)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

TEST(TextFitTest, CaptionPlatesHoldTheirWordsWithCountAndArrowInEveryLanguage) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // Read from a default component, so the test follows when the captions' standard font size
    // changes.
    const int size = Tarvolin::Sound_Captions{}.fontSize;
    TTF_Font* font = TTF_OpenFont((kAssets + "/fonts/DejaVuSans.ttf").c_str(), size);
    ASSERT_NE(font, nullptr);
    std::ifstream in(kAssets + "/lang/en.json");
    // Supplies the list of caption keys; the words themselves come from each language's own table.
    const json english = json::parse(in);
    for (const engine::TextTable::Language& language : engine::TextTable::available(kAssets)) {
        engine::TextTable texts;
        texts.load(kAssets, language.code, nullptr);
        for (const auto& [key, value] : english["texts"].items()) {
            // "caption.repeated" is the pattern that puts a count beside another caption, so it is
            // not a caption to test by itself.
            if (key.rfind("caption.", 0) != 0 || key == "caption.repeated") continue;
            // The longest form a caption is tested in: an arrow, a space, and the words with a
            // count of 99.
            const std::string longest =
                "\u2196 " +
                texts.format("caption.repeated", {{"caption", texts.text(key)}, {"count", "99"}});
            int width = 0, height = 0;
            ASSERT_EQ(TTF_SizeUTF8(font, longest.c_str(), &width, &height), 0);
            // plateWidth() works out the plate from the same string and size; this holds its
            // answer against the font's true width and asks for 8 pixels to spare.
            EXPECT_LE(static_cast<float>(width),
                      Tarvolin::Sound_Captions::plateWidth(longest, size) - 8.0f)
                << language.code << ": '" << longest << "' overflows its plate";
            EXPECT_LE(static_cast<float>(height), Tarvolin::Sound_Captions::plateHeight(size))
                << language.code << ": '" << longest << "'";
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(TextFitTest, EveryKeyAndButtonNameFitsItsControlsSlot) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // The slot's label: 170 reference pixels wide, in 18 points.
    TTF_Font* font = TTF_OpenFont((kAssets + "/fonts/DejaVuSans.ttf").c_str(), 18);
    ASSERT_NE(font, nullptr);
    // Checks one name for width and for having any visible character. The fatal assertion inside
    // leaves just this lambda, so the names after it are still tested.
    const auto fits = [&](const std::string& shown, const std::string& what) {
        int width = 0, height = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, shown.c_str(), &width, &height), 0) << what;
        EXPECT_LE(width, 170) << "'" << shown << "' (" << what << ") overflows its slot";
        // The first character that is not a space ends the check; an empty name or one made of
        // spaces falls through to the failure.
        for (const char c : shown)
            if (c != ' ') return;
        ADD_FAILURE() << what << " has no name";
    };
    for (const engine::TextTable::Language& language : engine::TextTable::available(kAssets)) {
        engine::TextTable texts;
        texts.load(kAssets, language.code, nullptr);
        // A key's name can depend on the layout, so each key is tested under all three. Numbers
        // that are no keyboard key are skipped, since they need no name.
        for (const char* layout : {"qwerty", "azerty", "qwertz"})
            for (int usage = 0; usage < engine::kKeyCount; ++usage)
                if (engine::isKeyboardKey(usage))
                    fits(engine::keyLabel(static_cast<engine::Key>(usage),
                                          *engine::KeyboardLayout::fixed(layout), texts),
                         language.code + " " + layout + " key " + std::to_string(usage));
        // The same button may be named differently on each family of pad, so every button is
        // measured for all four.
        for (engine::PadFamily family :
             {engine::PadFamily::Generic, engine::PadFamily::Xbox, engine::PadFamily::PlayStation,
              engine::PadFamily::Nintendo})
            for (int b = 0; b < static_cast<int>(engine::GamepadButton::Count); ++b)
                fits(engine::padButtonLabel(static_cast<engine::GamepadButton>(b), family, texts),
                     language.code + " " + engine::padFamilyName(family) + " button " +
                         std::to_string(b));
        // A fresh Input is enough here: the mouse buttons are passed as codes, and nothing has to
        // be pressed.
        engine::Input input;
        for (int b = 0; b < 3; ++b)
            fits(engine::inputLabel(engine::InputCode::of(static_cast<engine::MouseButton>(b)),
                                    input, texts),
                 language.code + " mouse button " + std::to_string(b));
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
