#pragma once
// A cheap test that a query runs on each collider of its layers before the shape test: what it
// refuses is never reported, and never costs a shape test. It borrows the callable it is built
// from, which must outlive the query, and allocates nothing.

#include <type_traits>

namespace engine {

class Collider;

class ColliderFilter {
public:
    /// Keeps every collider.
    ColliderFilter() = default;

    template <class Test,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<Test>, ColliderFilter>>>
    ColliderFilter(const Test& test)  // NOLINT(google-explicit-constructor): passed as a lambda
        : context_(&test), call_([](const void* context, const Collider& collider) {
              return (*static_cast<const Test*>(context))(collider);
          }) {}

    bool keeps(const Collider& collider) const { return !call_ || call_(context_, collider); }

private:
    const void* context_ = nullptr;
    bool (*call_)(const void*, const Collider&) = nullptr;
};

}  // namespace engine
