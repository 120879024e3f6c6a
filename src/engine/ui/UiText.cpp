#include "engine/ui/UiText.h"

namespace engine {

void UiText::checkFields(std::vector<FieldProblem>& problems) const {
    if (fontSize_ <= 0) problems.push_back({"fontSize", "must be a positive number of pixels"});
}

}  // namespace engine
