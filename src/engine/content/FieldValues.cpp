/*
 * Reads layers, vectors and colours out of JSON values. The parsers share one contract: a good
 * value is returned and `error` is left alone, while a bad one gives nothing and a message naming
 * the kind found. Types and sizes are tested before anything is read, because nlohmann's get
 * throws on a wrong type.
 */
#include "engine/content/FieldValues.h"

#include <cmath>

#include "engine/content/Project.h"

namespace engine {

using nlohmann::json;

// The type test must come first, since get<double> throws on anything that isn't a number.
bool isFiniteNumber(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

std::string kindOf(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "true/false";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "a list";
    return "an object";
}

std::optional<int> parseLayer(const Project& project, const json& value, std::string& error) {
    // A number written as 3.0 is a float to nlohmann, so it falls through to the last error
    // instead of counting as layer 3.
    if (value.is_number_integer()) {
        const int layer = value.get<int>();
        if (layer >= 0 && layer < 32) return layer;
        error = "a layer number is 0-31";
        return std::nullopt;
    }
    if (value.is_string()) {
        // Text is looked up purely as a name: "3" means a layer called 3, not layer number 3.
        if (const auto layer = project.layerByName(value.get<std::string>())) return layer;
        error = "unknown layer '" + value.get<std::string>() + "'";
        return std::nullopt;
    }
    error = "expected a layer name or number, found " + kindOf(value);
    return std::nullopt;
}

// With a defaultZ of 5, [1, 2] gives (1, 2, 5), while [1, 2, 3] ignores the default.
std::optional<Vec3> parseVec3(const json& value, float defaultZ, std::string& error) {
    if (value.is_array() && (value.size() == 2 || value.size() == 3)) {
        bool ok = true;
        // One bad element spoils the whole list, which then falls through to the error below.
        for (const json& n : value) ok = ok && isFiniteNumber(n);
        if (ok)
            return Vec3{value[0].get<float>(), value[1].get<float>(),
                        value.size() == 3 ? value[2].get<float>() : defaultZ};
    }
    error = "expected [x, y] or [x, y, z] of numbers, found " + kindOf(value);
    return std::nullopt;
}

std::optional<Vec2> parseVec2(const json& value, std::string& error) {
    // The size test guards the indexing: reading past the end of a const list is undefined.
    if (value.is_array() && value.size() == 2 && isFiniteNumber(value[0]) &&
        isFiniteNumber(value[1]))
        return Vec2{value[0].get<float>(), value[1].get<float>()};
    error = "expected [x, y] of numbers, found " + kindOf(value);
    return std::nullopt;
}

std::optional<Color> parseColor(const json& value, std::string& error) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        bool ok = true;
        for (const json& n : value) ok = ok && isFiniteNumber(n);
        if (ok)
            return Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                         value.size() == 4 ? value[3].get<float>() : 1.0f};
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Checking the length first keeps text[0] valid, and the hex check means that stoi gets
        // two hex digits each time and cannot throw.
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            const auto channel = [&](std::size_t at) {
                // "#ff8000" gives 255/255 = 1, 128/255 ≈ 0.502 and 0, with alpha 1; nine
                // characters add an alpha pair at position 7.
                return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
            };
            return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        }
    }
    error = "expected [r, g, b, a] in 0-1 or \"#rrggbb\", found " + kindOf(value);
    return std::nullopt;
}

}  // namespace engine
