#pragma once
// Level references to objects: paths of names, ids and "all children of".

#include <map>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// Finds objects by reference text: "a/b" from the root, "#id" or "#id/a/b", "a/*" for children.
struct ReferenceResolver {
    SceneObject* root = nullptr;
    bool rootIsContainer = false;  // the root is the scene's holder; "" names nothing
    const std::map<std::string, SceneObject*>* ids = nullptr;

    SceneObject* find(const std::string& ref, std::string& error) const;
    bool findAll(const std::string& ref, std::vector<SceneObject*>& out, std::string& error) const;
};

}  // namespace engine
