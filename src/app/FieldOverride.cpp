/*
 * Cuts the text into path, component, field and value, looks up the object and its component, and
 * leaves the setting to ContentLoader. A failure before that point adds a problem and returns with
 * the scene unchanged.
 */
#include "app/FieldOverride.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"
#include "engine/core/SceneObject.h"

namespace app {

bool applyFieldOverride(engine::Engine& engine, engine::SceneObject& top, const std::string& text,
                        engine::Problems& problems) {
    // The last ':' before the first '=' ends the path, so the path and the value may both hold
    // colons: "A:B:C.d=x:1" gives "A:B", "C", "d" and "x:1".
    const std::size_t colon = text.rfind(':', text.find('='));
    const std::size_t equals = text.find('=');
    const std::size_t dot = colon == std::string::npos ? std::string::npos : text.find('.', colon);
    // A dot beyond the '=' belongs to the value, so "A:B=1.5" is refused for naming no field.
    if (colon == std::string::npos || equals == std::string::npos || dot == std::string::npos ||
        dot > equals) {
        problems.add("--set", "", "", "'" + text + "' is not PATH:Component.field=VALUE");
        return false;
    }
    const std::string path = text.substr(0, colon);
    const std::string type = text.substr(colon + 1, dot - colon - 1);
    const std::string field = text.substr(dot + 1, equals - dot - 1);
    const std::string valueText = text.substr(equals + 1);
    engine::SceneObject* object = top.find(path);
    if (!object) {
        problems.add("--set", path, type + "." + field, "no object at '" + path + "'");
        return false;
    }
    engine::Component* component = object->getComponent(type);
    if (!component) {
        problems.add("--set", path, type + "." + field,
                     "the object has no component '" + type + "'");
        return false;
    }
    // Without exceptions a failed parse gives a discarded value, and the raw text is used instead:
    // 5 is a number, hello a text, and "5" in quotes the text 5.
    nlohmann::json value = nlohmann::json::parse(valueText, nullptr, false);
    if (value.is_discarded()) value = valueText;
    engine::ContentLoader loader = engine.contentLoader();
    return loader.setField(*component, top, field, value, problems);
}

}  // namespace app
