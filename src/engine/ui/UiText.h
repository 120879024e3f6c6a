#pragma once
// A text label drawn in its object's UiRect, in the game's font. The font size is in reference
// pixels and scales with the window like every other interface size. A label with a "key" shows
// that text of the player's language (TextTable) from the moment it is enabled, and again at
// each relabel (a new language); code that writes the text itself leaves "key" empty. A label
// that is to "wrap" (a level's own sentence) breaks its lines between words at its rect's width.

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class UiText final : public Component {
    ENGINE_COMPONENT(UiText)
public:
    /// What a level's text may be: drawing wraps it line by line, so a book-length text would
    /// take seconds a frame.
    static constexpr std::size_t kLongestText = 4096;
    static constexpr std::size_t kMostTextLines = 64;

    void describe(Describer& v);

    void checkFields(std::vector<FieldProblem>& problems) const override;
    void onEnable() override;

    /// Shows the text of `key` in the language in use, if the label has a key.
    void relabel();
    /// Relabels every label of the scene, shown or not (the language changed).
    static void relabelAll(Scene& scene);
    const std::string& key() const { return key_; }
    void setKey(std::string key) {
        key_ = std::move(key);
        relabel();
    }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }

private:
    std::string text_;
    std::string key_;
    int fontSize_ = 24;
    Color color_;
    TextAlignment alignment_ = TextAlignment::Left;
    bool wrap_ = false;
};

}  // namespace engine
