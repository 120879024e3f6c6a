/*
 * Checks that parseJson refuses text nested deeper than kDeepestJson, ignores brackets inside
 * strings and answers broken text with an error and no document.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/JsonText.h"

namespace {

// Opens all the brackets before closing them, so nested(3) gives [[[]]]: valid JSON exactly as
// deep as the argument.
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonTextTest, NestingIsCountedOutsideStringsAndLimited) {
    const struct {
        const char* what;
        std::string text;
        bool parses;
        const char* error;
    } cases[] = {
        {"as deep as allowed", nested(engine::kDeepestJson), true, ""},
        {"one level deeper", nested(engine::kDeepestJson + 1), false, "nest deeper than 512"},
        {"a deep scene of children",
         [] {
             std::string s;
             // A round opens an object and an array, so 8000 rounds reach 16000 levels, far over
             // the limit.
             for (int i = 0; i < 8000; ++i) s += "{\"children\": [";
             return s + std::string(8000, ']');  // truncated as well: depth is checked first
         }(),
         false, "nest deeper than 512"},
        {"brackets inside a text", "{\"name\": \"" + std::string(2000, '[') + "\\\"\"}", true, ""},
        {"truncated", "{\"a\": [1, 2", false, "not valid JSON"},
        {"empty", "", false, "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto doc = engine::parseJson(c.text, error);
        EXPECT_EQ(doc.has_value(), c.parses) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
