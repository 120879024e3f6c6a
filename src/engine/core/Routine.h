#pragma once
// Timed routines as C++20 coroutines. A routine is a member function of a component returning
// `Routine`; it waits with `co_await wait(seconds)` (game time) or `co_await nextFrame()`.
// The scene's scheduler owns the coroutine frames; see Scene::startRoutine.

#include <coroutine>
#include <exception>

namespace engine {

class Routine {
public:
    struct promise_type {
        bool waitsForFrame = false;
        float waitSeconds = 0.0f;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine frame over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

/// Waits `seconds` of game time; resumes in the first frame whose routine step finds it over.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitsForFrame = false;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits until the routine step of the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitsForFrame = true; }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) {
    return WaitSeconds{seconds};
}
inline WaitFrame nextFrame() {
    return WaitFrame{};
}

}  // namespace engine
