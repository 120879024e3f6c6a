/*
 * Turns problems into text, one line apiece, leaving out empty parts: "a.json: field 'x': message"
 * when no object is named.
 */
#include "engine/content/Problems.h"

namespace engine {

std::string Problem::describe() const {
    std::string text = file;
    if (!object.empty()) text += ": object '" + object + "'";
    if (!field.empty()) text += ": field '" + field + "'";
    text += ": " + message;
    return text;
}

std::string Problems::describe() const {
    std::string text;
    for (const Problem& p : list) text += p.describe() + "\n";
    return text;
}

}  // namespace engine
