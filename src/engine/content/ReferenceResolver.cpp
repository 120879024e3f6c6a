#include "engine/content/ReferenceResolver.h"

#include "engine/core/SceneObject.h"

namespace engine {

// "#door/a/b" has its slash at 5, so the id is the 4 characters "door" and the path "a/b". A
// missing `ids` map counts as an unknown id.
SceneObject* ReferenceResolver::find(const std::string& ref, std::string& error) const {
    std::string path = ref;
    SceneObject* base = root;
    if (!path.empty() && path[0] == '#') {
        const std::size_t slash = path.find('/');
        const std::string id =
            path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        const auto it = ids ? ids->find(id) : decltype(ids->end()){};
        if (!ids || it == ids->end()) {
            error = "no object with id '" + id + "'";
            return nullptr;
        }
        base = it->second;
        path = slash == std::string::npos ? "" : path.substr(slash + 1);
    } else if (path.empty() && rootIsContainer) {
        error = "an empty reference names no object";
        return nullptr;
    }
    SceneObject* found = base ? base->find(path) : nullptr;
    if (!found) error = "no object at '" + ref + "'";
    return found;
}

bool ReferenceResolver::findAll(const std::string& ref, std::vector<SceneObject*>& out,
                                std::string& error) const {
    if (ref.size() >= 2 && ref.compare(ref.size() - 2, 2, "/*") == 0) {
        SceneObject* parent = find(ref.substr(0, ref.size() - 2), error);
        if (!parent) return false;
        for (const auto& child : parent->children()) out.push_back(child.get());
        return true;
    }
    SceneObject* one = find(ref, error);
    if (one) out.push_back(one);
    return one != nullptr;
}

}  // namespace engine
