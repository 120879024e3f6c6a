#pragma once
// A simulated body. Colliders on its object and on descendants without a nearer body of their own
// make up its shape (a compound body). There is no gravity. Forces and velocities are in level
// units per second; angular velocities in degrees per second.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

enum class BodyType : int { Dynamic, Kinematic, Static };

class Body final : public Component {
    ENGINE_COMPONENT(Body)
public:
    void describe(Describer& v);

    Body() = default;
    /// Copies the settings; the copy gets a simulated body of its own when it becomes active.
    Body(const Body& other);
    ~Body() override;

    void onEnable() override;
    void onDisable() override;
    void checkFields(std::vector<FieldProblem>& problems) const override;

    /// A force applied during the next physics step: it changes the velocity by F·dt/m.
    void addForce(Vec2 force);
    /// A force given in the body's own frame (x along its right, y along its up).
    void addRelativeForce(Vec2 localForce);
    /// Changes the velocity at once by J/m.
    void addImpulse(Vec2 impulse);
    void addRelativeImpulse(Vec2 localImpulse);
    /// An angular impulse in mass·unit²/s: the angular velocity changes at once by J/I radians
    /// per second, I being the body's rotational inertia.
    void addTorqueImpulse(float impulse);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// Rotational inertia about the centre of mass, in mass·unit².
    float inertia() const;

    float mass() const { return mass_; }
    void setMass(float mass);
    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);
    bool continuous() const { return continuous_; }
    /// True while the body rests and the simulation skips it; a push, a contact or code that
    /// moves it wakes it. A resting body with nothing to collide (no collider, no joint) is
    /// taken out of the simulation altogether and put back, as it was, when anything asks for it.
    bool sleeping() const;
    void setContinuous(bool continuous);

    /// The colliders that make up this body now.
    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class HingeJoint;

    /// Creates the simulated body on first need (a collider may attach before our enable hook),
    /// or puts a resting one back into the simulation.
    b2Body* ensureCreated();
    /// The simulated body, put back first if it was taken out while resting (nullptr before it
    /// is created).
    b2Body* simulated();
    /// Whether the body rests with nothing that could wake it but code: dynamic, asleep, with no
    /// collider or joint.
    bool restsAlone() const;
    void applySettings();
    void updateMass();
    void attach(Collider& collider);
    void detach(Collider& collider);
    /// Takes over the colliders below this object that belong to it now.
    void adoptColliders();
    void releaseColliders();

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;
    bool continuous_ = false;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    // Pose bookkeeping: what the body was last synced from and written to.
    unsigned syncedChain_ = ~0u;
    unsigned shapeVersion_ = 0;
    float shapeFrame_[4] = {1, 0, 0, 1};  // object's world pose in the body's rigid frame
    bool shapesDirty_ = false;
    bool reportedPose_ = false;  // an unplaceable pose is logged once
    Vec2 writtenPosition_;
    float writtenAngle_ = 0.0f;
    Vec2 sweepStart_;
    float sweepStartAngle_ = 0.0f;
    // Out of the simulation while it rests alone: what it needs to be put back exactly as it
    // was (asleep, so still, with no force on it), in the simulation's units.
    struct Rest {
        float x = 0.0f, y = 0.0f, angle = 0.0f;
        float linearDamping = 0.0f, angularDamping = 0.0f, gravityScale = 1.0f;
        float mass = 0.0f, inertia = 0.0f;
        bool fixedRotation = false, bullet = false, sleepingAllowed = true;
    };
    bool parked_ = false;
    Rest rest_;
    std::uint64_t order_ = 0;  // creation order, which the world's list of bodies keeps
};

}  // namespace engine
