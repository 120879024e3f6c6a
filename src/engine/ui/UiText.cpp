/*
 * Fills a label from the language's text table through its key and checks the limits on its
 * fields. Enabling, setting a key and relabelAll all go through relabel.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/TextTable.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

void UiText::onEnable() {
    relabel();
}

void UiText::relabel() {
    // A key can be set before the object is in a scene; the text is then fetched on enabling.
    // Without a key the written text stays.
    if (!key_.empty() && object().scene()) text_ = scene().texts().text(key_);
}

void UiText::relabelAll(Scene& scene) {
    std::vector<UiText*> labels;
    scene.root().getComponentsInChildren(labels, true);
    for (UiText* label : labels) label->relabel();
}

void UiText::checkFields(std::vector<FieldProblem>& problems) const {
    if (fontSize_ <= 0) problems.push_back({"fontSize", "must be a positive number of pixels"});
    // Length counts bytes, not characters. Lines are counted by their breaks: 63 breaks make 64
    // lines and pass, 64 are refused.
    if (text_.size() > kLongestText)
        problems.push_back({"text", "is longer than " + std::to_string(kLongestText) + " bytes"});
    else if (std::count(text_.begin(), text_.end(), '\n') >= static_cast<long>(kMostTextLines))
        problems.push_back({"text", "has more than " + std::to_string(kMostTextLines) + " lines"});
}

void UiText::describe(Describer& v) {
    v.field("text", text_);
    v.field("key", key_);
    v.field("fontSize", fontSize_);
    v.field("color", color_);
    v.field("alignment", alignment_, {"Left", "Center", "Right"});
    v.field("wrap", wrap_);
}

}  // namespace engine
