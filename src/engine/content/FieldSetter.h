/*
 * Declares a visitor with one visit overload for each kind of field, so the C++ type of a field
 * selects how its JSON value is treated. The project, the asset store, the resolver and the JSON
 * object are held by reference, and they must outlive the setter. Problems gather in a list
 * instead of ending the pass; the caller reads them, and the names met, once the fields have been
 * visited.
 */
#pragma once
// Sets a component's declared fields from level JSON, each checked by its kind.

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ReferenceResolver.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class AssetStore;
struct Project;
struct Problems;

/// Builds (or finds) a template by asset path, as the loader does.
using TemplateLoader = std::function<Template(const std::string& assetPath, Problems& problems)>;

/// Sets the declared fields named in a JSON object, each by its kind.
class FieldSetter final : public FieldVisitor {
public:
    // The setter keeps references to `resolver` and `fields`, so passing a temporary for either
    // would leave it dangling after the constructor call.
    FieldSetter(const Project& project, AssetStore& assets, TemplateLoader loadTemplate,
                const ReferenceResolver& resolver, const nlohmann::json& fields);

    bool visited(const std::string& name) const { return visited_.count(name) != 0; }
    void setStateOnly(bool stateOnly) override { stateOnly_ = stateOnly; }
    // Refers to the setter's own list: copy it if the problems must outlast the setter.
    const std::vector<FieldProblem>& errors() const { return errors_; }

    void visit(const char* name, bool& value) override;
    void visit(const char* name, int& value) override;
    void visit(const char* name, float& value) override;
    void visit(const char* name, std::string& value) override;
    void visit(const char* name, Vec2& value) override;
    void visit(const char* name, Vec3& value) override;
    void visit(const char* name, std::vector<Vec2>& value) override;
    void visit(const char* name, Color& value) override;
    void visit(const char* name, LayerMask& value) override;
    // The slot is passed by value, but it points at the field's int, so writing through the copy
    // still reaches the component.
    void visit(const char* name, EnumSlot value) override;
    void visit(const char* name, Ref<SceneObject>& value) override;
    void visit(const char* name, std::vector<Ref<SceneObject>>& value) override;
    void visit(const char* name, ComponentRefSlot value) override;
    void visit(const char* name, ComponentRefArraySlot value) override;
    void visit(const char* name, Sprite& value) override;
    void visit(const char* name, std::vector<Sprite>& value) override;
    void visit(const char* name, SoundClip& value) override;
    void visit(const char* name, std::vector<SoundClip>& value) override;
    void visit(const char* name, Texture& value) override;
    void visit(const char* name, Template& value) override;
    void visit(const char* name, DataFile& value) override;

private:
    const nlohmann::json* take(const char* name);
    // Records the problem without throwing, so a visit that fails has to return by itself before
    // it touches the value.
    void fail(const char* name, std::string message) {
        errors_.push_back({name, std::move(message)});
    }
    Component* findComponent(const char* name, const std::string& ref,
                             const ComponentRefSlot& slot);
    template <class Asset, class Load>
    void setAsset(const char* name, Asset& value, Load&& load);
    template <class Asset, class Load>
    void setAssetList(const char* name, std::vector<Asset>& value, Load&& load);

    const Project& project_;
    AssetStore& assets_;
    TemplateLoader loadTemplate_;
    const ReferenceResolver& resolver_;
    const nlohmann::json& fields_;
    std::set<std::string> visited_;
    std::vector<FieldProblem> errors_;
    bool stateOnly_ = false;
};

}  // namespace engine
