#pragma once
#include <functional>
#include <memory>
#include <stack>

namespace Vellum::UI {

/// A stack of free objects handed out again instead of made anew; counts every object it made.
template <class T>
class ObjectPool {
public:
    /// `onGet` runs on every object handed out, `onRelease` on every object given back (both optional).
    explicit ObjectPool(std::function<void(T&)> onGet = {}, std::function<void(T&)> onRelease = {})
        : onGet_(std::move(onGet)), onRelease_(std::move(onRelease)) {}

    /// A free object, or a new one (counted) when none is free.
    std::unique_ptr<T> Get() {
        std::unique_ptr<T> object;
        if (free_.empty()) {
            object = std::make_unique<T>();
            ++countAll_;
        } else {
            object = std::move(free_.top());
            free_.pop();
        }
        if (onGet_) onGet_(*object);
        return object;
    }
    /// Takes an object back; nullptr is ignored.
    void Release(std::unique_ptr<T> object) {
        if (!object) return;
        if (onRelease_) onRelease_(*object);
        free_.push(std::move(object));
    }
    /// Objects ever made by this pool.
    int CountAll() const { return countAll_; }
    int CountInactive() const { return static_cast<int>(free_.size()); }

private:
    std::stack<std::unique_ptr<T>> free_;
    std::function<void(T&)> onGet_;
    std::function<void(T&)> onRelease_;
    int countAll_ = 0;
};

}  // namespace Vellum::UI
