/*
 * Checks the text a player sees for a key, mouse button or pad button. keyLabel combines the
 * character a layout gives for a key position with a language's text table, which names the keys
 * that type nothing. padButtonLabel depends on the pad family instead, and inputLabel takes both
 * layout and family from an Input before choosing between them by device.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/InputLabels.h"
#include "engine/content/TextTable.h"
#include "engine/core/Input.h"
#include "engine/core/KeyboardLayout.h"

using engine::GamepadButton;
using engine::InputCode;
using engine::Key;
using engine::KeyboardLayout;
using engine::PadFamily;

namespace {

// These are the real text files, not copies made for the tests, so rewording a key name there can
// fail the expectations below.
const std::string kAssets = std::string(TARVOLIN_TEST_DATA) + "/../../assets";

// Each call fills a table of its own, so two languages can be held side by side in one test.
engine::TextTable table(const char* language) {
    engine::TextTable texts;
    texts.load(kAssets, language, nullptr);
    return texts;
}

// For positions the tests address by number, such as 51, the key right of L, or 100, the extra key
// of ISO boards.
Key at(int usage) {
    return static_cast<Key>(usage);
}

// One row of expected caps. The fields are named after the American position, not the cap: on
// azerty, w holds "Z". Rows are filled by field order and all fields have the same type, so
// swapped values compile without complaint.
struct LayoutCase {
    const char* layout;
    // The caps of the walk keys, the keys of the top-left letter row, the one right of L, the
    // extra key of ISO boards and the first digit.
    const char* w;
    const char* a;
    const char* q;
    const char* z;
    const char* y;
    const char* m;
    const char* rightOfL;
    const char* iso;
    const char* one;
};

// Adds no setup of its own and only hands a row to the TEST_P below.
class KeyNamesByLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(KeyNamesByLayout, EveryPositionShowsItsCapOnTheLayout) {
    const LayoutCase& c = GetParam();
    const KeyboardLayout* layout = KeyboardLayout::fixed(c.layout);
    // The layout is dereferenced from here on, so a null pointer has to end the test.
    ASSERT_NE(layout, nullptr);
    const engine::TextTable texts = table("en");
    // keyLabel needs no engine:: prefix, as argument-dependent lookup finds it through the type of
    // its arguments.
    EXPECT_EQ(keyLabel(Key::W, *layout, texts), c.w);
    EXPECT_EQ(keyLabel(Key::A, *layout, texts), c.a);
    EXPECT_EQ(keyLabel(Key::Q, *layout, texts), c.q);
    EXPECT_EQ(keyLabel(Key::Z, *layout, texts), c.z);
    EXPECT_EQ(keyLabel(Key::Y, *layout, texts), c.y);
    EXPECT_EQ(keyLabel(Key::M, *layout, texts), c.m);
    // The same position types a semicolon, a letter M or an Ö, depending on the row.
    EXPECT_EQ(keyLabel(at(51), *layout, texts), c.rightOfL);
    EXPECT_EQ(keyLabel(at(100), *layout, texts), c.iso);
    EXPECT_EQ(keyLabel(Key::Num1, *layout, texts), c.one);
    // Keys that type no character read the same on every layout.
    EXPECT_EQ(keyLabel(Key::LeftControl, *layout, texts), "Left Ctrl");
    EXPECT_EQ(keyLabel(Key::Space, *layout, texts), "Space");
}

// The layout name serves both as the argument of KeyboardLayout::fixed and as the test's suffix.
// GoogleTest accepts only letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyNamesByLayout,
    ::testing::Values(LayoutCase{"qwerty", "W", "A", "Q", "Z", "Y", "M", ";", "\\", "1"},
                      LayoutCase{"azerty", "Z", "Q", "A", "W", "Y", ",", "M", "<", "1"},
                      LayoutCase{"qwertz", "W", "A", "Q", "Y", "Z", "M", "\xC3\x96", "<", "1"}),
    [](const ::testing::TestParamInfo<LayoutCase>& test) { return test.param.layout; });

/// A layout as the system may report it: a few keys differ, one gives nothing.
class OddLayout final : public KeyboardLayout {
public:
    // Returns a Unicode code point, or 0 for no answer. Keys not listed here take their American
    // code.
    std::int32_t keyCodeOf(Key key) const override {
        if (key == Key::W) return 0x00E9;  // é
        if (key == Key::E) return 0;       // the system does not know
        if (key == Key::R) return 0x20AC;  // €
        return usKeyCodeOf(key);
    }
};

TEST(InputLabelsTest, CharactersAreShownAsCapitalsAndUnknownKeysAsTheAmericanCap) {
    const OddLayout layout;
    const engine::TextTable texts = table("en");
    // The layout reports the small letter U+00E9, and the label must show its capital U+00C9,
    // which is C3 89 in UTF-8.
    EXPECT_EQ(keyLabel(Key::W, layout, texts), "\xC3\x89");  // É
    EXPECT_EQ(keyLabel(Key::E, layout, texts), "E");
    // The euro sign has no capital form, so it comes through unchanged as three bytes.
    EXPECT_EQ(keyLabel(Key::R, layout, texts), "\xE2\x82\xAC");
}

TEST(InputLabelsTest, EveryKeyAKeyboardHasGetsAShortNameInEveryLanguage) {
    for (const char* language : {"en", "de"}) {
        const engine::TextTable texts = table(language);
        for (int usage = 0; usage < engine::kKeyCount; ++usage) {
            if (!engine::isKeyboardKey(usage)) continue;
            const std::string label = keyLabel(at(usage), KeyboardLayout::qwerty(), texts);
            EXPECT_FALSE(label.empty()) << language << " key " << usage;
            // A placeholder still in the label means the text was shown without its value filled
            // in.
            for (const char* placeholder : {"{key}", "{number}"})
                EXPECT_EQ(label.find(placeholder), std::string::npos) << language << " " << usage;
            EXPECT_FALSE(label.starts_with("key.")) << "a text key shows: " << label;
            // size() counts bytes, so an umlaut uses up two of the 24.
            EXPECT_LE(label.size(), 24u) << language << " key " << usage << ": " << label;
        }
    }
}

TEST(InputLabelsTest, NamesOfTheNamedKeysFollowTheLanguage) {
    const struct {
        Key key;
        const char* english;
        const char* german;
    } cases[] = {{Key::LeftControl, "Left Ctrl", "Strg links"},
                 {Key::RightAlt, "Right Alt", "Alt Gr"},
                 {Key::Escape, "Esc", "Esc"},
                 {Key::Space, "Space", "Leertaste"},
                 {Key::Up, "Up", "Pfeil hoch"},
                 {at(88), "Num Enter", "Num Enter"},
                 {at(93), "Num 5", "Num 5"},
                 {at(135), "Intl 1", "Intl 1"},
                 {Key::F11, "F11", "F11"}};
    const engine::TextTable english = table("en");
    const engine::TextTable german = table("de");
    // Both tables are asked with the same layout, so a difference between the two labels comes
    // from the language alone.
    for (const auto& c : cases) {
        EXPECT_EQ(keyLabel(c.key, KeyboardLayout::qwerty(), english), c.english);
        EXPECT_EQ(keyLabel(c.key, KeyboardLayout::qwerty(), german), c.german);
    }
}

TEST(InputLabelsTest, PadButtonsAreNamedByThePadsFamily) {
    const engine::TextTable texts = table("en");
    // The columns are positions on the pad, and GamepadButton::A stands for the south one. It
    // therefore reads "Cross" on PlayStation and "B" on Nintendo, where A is the east button.
    const struct {
        PadFamily family;
        const char* south;
        const char* east;
        const char* west;
        const char* north;
        const char* start;
        const char* rightTrigger;
    } cases[] = {{PadFamily::Xbox, "A", "B", "X", "Y", "Menu", "RT"},
                 {PadFamily::PlayStation, "Cross", "Circle", "Square", "Triangle", "Options", "R2"},
                 {PadFamily::Nintendo, "B", "A", "Y", "X", "Plus", "ZR"},
                 {PadFamily::Generic, "A", "B", "X", "Y", "Start", "RT"}};
    for (const auto& c : cases) {
        const char* family = engine::padFamilyName(c.family);
        EXPECT_EQ(padButtonLabel(GamepadButton::A, c.family, texts), c.south) << family;
        EXPECT_EQ(padButtonLabel(GamepadButton::B, c.family, texts), c.east) << family;
        EXPECT_EQ(padButtonLabel(GamepadButton::X, c.family, texts), c.west) << family;
        EXPECT_EQ(padButtonLabel(GamepadButton::Y, c.family, texts), c.north) << family;
        EXPECT_EQ(padButtonLabel(GamepadButton::Start, c.family, texts), c.start) << family;
        EXPECT_EQ(padButtonLabel(GamepadButton::RightTrigger, c.family, texts), c.rightTrigger)
            << family;
    }
}

TEST(InputLabelsTest, AnInputIsNamedByTheKeyboardAndThePadOfItsInput) {
    const engine::TextTable texts = table("de");
    engine::Input input;
    input.setKeyboardLayout(KeyboardLayout::qwertz());
    // Key::Z is a position, and a German keyboard has Y printed there.
    EXPECT_EQ(inputLabel(InputCode::of(Key::Z), input, texts), "Y");
    EXPECT_EQ(inputLabel(InputCode::of(engine::MouseButton::Right), input, texts), "Rechtsklick");
    // No family has been set yet. "A" fits both the Generic and the Xbox names, so this does not
    // pin which one a new Input starts with.
    EXPECT_EQ(inputLabel(InputCode::of(GamepadButton::A), input, texts), "A");
    input.setPadFamily(PadFamily::PlayStation);
    // The family is looked up at each call, so a label changes as soon as another pad family is
    // set.
    EXPECT_EQ(inputLabel(InputCode::of(GamepadButton::A), input, texts), "Kreuz");
    EXPECT_EQ(inputLabel(InputCode{}, input, texts), "");
    // These codes are built directly with numbers outside the range of buttons. They must give an
    // empty text and not index past the known names.
    EXPECT_EQ(inputLabel(InputCode{InputCode::Device::Gamepad, 99}, input, texts), "");
    EXPECT_EQ(inputLabel(InputCode{InputCode::Device::Mouse, -1}, input, texts), "");
}

}  // namespace
