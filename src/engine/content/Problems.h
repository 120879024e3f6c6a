#pragma once
// Content problems, each with the file, the object path and the field it concerns.

#include <string>
#include <vector>

namespace engine {

struct Problem {
    std::string file;
    std::string object;  // path inside the file, empty for the file as a whole
    std::string field;   // "Component.field", a property name, or empty
    std::string message;
    std::string describe() const;
};

struct Problems {
    std::vector<Problem> list;
    void add(std::string file, std::string object, std::string field, std::string message) {
        list.push_back({std::move(file), std::move(object), std::move(field), std::move(message)});
    }
    bool empty() const { return list.empty(); }
    std::size_t size() const { return list.size(); }
    std::string describe() const;
};

}  // namespace engine
