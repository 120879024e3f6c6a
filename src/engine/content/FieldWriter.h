/*
 * Declares the visitor that copies a component's fields into a JSON object, one key per field.
 * Simple values are assigned inline here, with vectors and colours as plain lists of numbers; the
 * other kinds are defined in the source file. Visiting a second field of the same name replaces
 * the first value.
 */
#pragma once
// Writes a component's declared fields to JSON (the state dump, tests).

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"

namespace engine {

/// Writes every declared field with its current value.
class FieldWriter final : public FieldVisitor {
public:
    // `out` must outlive the writer and be null or an object: nlohmann turns null into an object
    // at the first keyed write, but throws on a list or a number.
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
    // Writes the mask as its raw bits, without turning them into layer names.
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

}  // namespace engine
