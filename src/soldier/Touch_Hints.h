#pragma once
// Names the touch buttons for a new player: on the first few level starts in touch play, the
// labels under the buttons show for a few seconds and fade; after that they stay hidden. It sits
// on the touch controls' object, which only touch play keeps active. The count of starts with
// labels is stored under "TouchHints".

#include <vector>

#include "engine/core/Component.h"

namespace Tarvolin {

class Touch_Hints final : public engine::Component {
    ENGINE_COMPONENT(Touch_Hints)
public:
    static constexpr const char* kStoredKey = "TouchHints";

    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onFrameTick() override;

    std::vector<engine::Ref<engine::SceneObject>> labels;
    int firstStarts = 3;  // level starts that show the labels
    float showSeconds = 5.0f;
    float fadeSeconds = 1.0f;

private:
    void showLabels(float opacity);

    bool showing_ = false;
    float shownAt_ = 0.0f;
};

}  // namespace Tarvolin
