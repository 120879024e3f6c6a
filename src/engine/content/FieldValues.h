#pragma once
// Field values between JSON and components: parsing with checks (loader, --set), writing (dump).

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class ContentLoader;
class Engine;
class SceneObject;
struct Project;
struct Problems;

std::optional<int> parseLayer(const Project& project, const nlohmann::json& value,
                              std::string& error);
std::optional<Vec3> parseVec3(const nlohmann::json& value, float defaultZ, std::string& error);
std::optional<Vec2> parseVec2(const nlohmann::json& value, std::string& error);
std::optional<Color> parseColor(const nlohmann::json& value, std::string& error);

/// Finds objects by reference text: "a/b" from the root, "#id" or "#id/a/b", "a/*" for children.
struct ReferenceResolver {
    SceneObject* root = nullptr;
    bool rootIsContainer = false;  // the root is the scene's holder; "" names nothing
    const std::map<std::string, SceneObject*>* ids = nullptr;

    SceneObject* find(const std::string& ref, std::string& error) const;
    bool findAll(const std::string& ref, std::vector<SceneObject*>& out, std::string& error) const;
};

/// Sets the declared fields named in a JSON object, each by its kind.
class FieldSetter final : public FieldVisitor {
public:
    FieldSetter(Engine& engine, ContentLoader& loader, const ReferenceResolver& resolver,
                const nlohmann::json& fields);

    bool visited(const std::string& name) const { return visited_.count(name) != 0; }
    void setStateOnly(bool stateOnly) override { stateOnly_ = stateOnly; }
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
    void fail(const char* name, std::string message) {
        errors_.push_back({name, std::move(message)});
    }
    Component* findComponent(const char* name, const std::string& ref,
                             const ComponentRefSlot& slot);
    template <class Asset, class Load>
    void setAsset(const char* name, Asset& value, Load&& load);
    template <class Asset, class Load>
    void setAssetList(const char* name, std::vector<Asset>& value, Load&& load);

    Engine& engine_;
    ContentLoader& loader_;
    const ReferenceResolver& resolver_;
    const nlohmann::json& fields_;
    std::set<std::string> visited_;
    std::vector<FieldProblem> errors_;
    bool stateOnly_ = false;
};

/// Writes every declared field with its current value.
class FieldWriter final : public FieldVisitor {
public:
    explicit FieldWriter(nlohmann::json& out) : out_(out) {}
    void visit(const char* name, bool& value) override { out_[name] = value; }
    void visit(const char* name, int& value) override { out_[name] = value; }
    void visit(const char* name, float& value) override;
    void visit(const char* name, std::string& value) override { out_[name] = value; }
    void visit(const char* name, Vec2& value) override { out_[name] = {value.x, value.y}; }
    void visit(const char* name, Vec3& value) override { out_[name] = {value.x, value.y, value.z}; }
    void visit(const char* name, std::vector<Vec2>& value) override;
    void visit(const char* name, Color& value) override {
        out_[name] = {value.r, value.g, value.b, value.a};
    }
    void visit(const char* name, LayerMask& value) override { out_[name] = value.bits; }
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
    nlohmann::json& out_;
};

/// Turns a scene's "walls", "floors" and "routes" into plain object entries after its "objects".
nlohmann::json expandSceneShorthands(const nlohmann::json& scene, const std::string& file,
                                     Problems& problems);

}  // namespace engine
