#include "engine/ui/UiText.h"

#include <vector>

#include "engine/content/TextTable.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

void UiText::onEnable() {
    relabel();
}

void UiText::relabel() {
    if (!key_.empty() && object().scene()) text_ = scene().texts().text(key_);
}

void UiText::relabelAll(Scene& scene) {
    std::vector<UiText*> labels;
    scene.root().getComponentsInChildren(labels, true);
    for (UiText* label : labels) label->relabel();
}

void UiText::checkFields(std::vector<FieldProblem>& problems) const {
    if (fontSize_ <= 0) problems.push_back({"fontSize", "must be a positive number of pixels"});
}

void UiText::describe(Describer& v) {
    v.field("text", text_);
    v.field("key", key_);
    v.field("fontSize", fontSize_);
    v.field("color", color_);
    v.field("alignment", alignment_, {"Left", "Center", "Right"});
}

}  // namespace engine
