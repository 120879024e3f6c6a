#pragma once
// Weak handles to scene objects and components: they read as empty once their target is removed.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Assert.h"

namespace engine {

/// Base of everything a handle can point at. Removal ends the life; handles then read empty.
class Lifetime {
public:
    Lifetime() : alive_(std::make_shared<bool>(true)) {}
    Lifetime(const Lifetime&) : alive_(std::make_shared<bool>(true)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() { endLife(); }

    // Read from the flag kept here, beside what the caller reads next, rather than from the
    // shared token on a heap block of its own: the scene asks it of every ticker in every pass.
    bool alive() const { return living_; }
    const std::shared_ptr<bool>& lifeToken() const { return alive_; }

protected:
    void endLife() {
        living_ = false;
        *alive_ = false;
    }

private:
    std::shared_ptr<bool> alive_;
    bool living_ = true;  // the same as *alive_, which only endLife writes
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : token_(target ? target->lifeToken() : nullptr), target_(target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_ && *token_ ? target_ : nullptr; }
    /// The target, which must be there: test the handle first where it may be empty.
    T* operator->() const {
        T* target = get();
        ENGINE_ASSERT(target, "an empty handle dereferenced");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        token_.reset();
        target_ = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::shared_ptr<const bool> token_;
    T* target_ = nullptr;
};

}  // namespace engine
