#pragma once
// The base of the shapes that touch and are found by queries. A collider belongs to the nearest
// Body on its object or an ancestor; without one it is fixed in place by a static body of its own.
// Its shape follows its object's pose (scale included) relative to that body. Its layer is its
// object's layer. Two solid colliders that touch rub with the geometric mean of their frictions,
// so a smooth one (friction 0) lets whatever presses on it slide along it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body;
class PhysicsWorld;
class SceneObject;

/// A shape in its object's own units, offset included: a circle or a closed outline.
struct ShapeOutline {
    bool circle = false;
    Vec2 center;
    float radius = 0.0f;
    std::vector<Vec2> points;
};

class Collider : public Component {
public:
    void describe(Describer& v);

    Collider() = default;
    /// Copies the settings, not the simulation state.
    Collider(const Collider& other);
    ~Collider() override;

    void onEnable() override;
    void onDisable() override;
    void onLayerChanged() override;
    void checkFields(std::vector<FieldProblem>& problems) const override;

    bool isTrigger() const { return isTrigger_; }
    /// Switching a trigger on reports entered, in the next step, for whatever is already inside.
    void setTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kMostFriction = 1.0f;
    float friction() const { return friction_; }
    /// Applies to the contacts that begin after the change.
    void setFriction(float friction);

    /// The body this collider belongs to, or nullptr when it is fixed by a static body of its own.
    Body* body() const;
    /// The object carrying that body, else the collider's own object.
    SceneObject* bodyObject() const;
    /// True while the collider takes part in the simulation (enabled on an active object).
    bool inWorld() const { return inWorld_; }
    /// Creation order, the stable order of queries and contacts.
    std::uint64_t order() const { return order_; }

    /// The shape in the object's own units.
    virtual void outline(ShapeOutline& out) const = 0;

protected:
    /// Rebuilds the simulated shape now, after a change of size, radius or points.
    void shapeChanged();

private:
    friend class Body;
    friend class LayerShapes;
    friend class PhysicsWorld;

    PhysicsWorld& world() const;
    void joinWorld();
    void leaveWorld();
    void bindTo(Body* body);
    void unbind();
    void destroyFixtures();
    b2Body* simulatedBody() const;

    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = kDefaultFriction;

    std::uint64_t order_ = 0;
    bool inWorld_ = false;
    bool placedByCode_ = false;  // its own static body was moved by code: its box is not fixed
    Body* body_ = nullptr;       // the body it belongs to
    b2Body* ownBody_ = nullptr;  // its own static body when it has none
    std::vector<b2Fixture*> fixtures_;
    unsigned syncedChain_ = ~0u;
    unsigned syncedShapeVersion_ = ~0u;
    const SceneObject* syncedParent_ = nullptr;
    int listedLayer_ = -1;                // the layer whose list of shapes holds it (LayerShapes)
    float shapeFrame_[4] = {1, 0, 0, 1};  // own static body only
};

}  // namespace engine
