#pragma once
#include <functional>
#include <vector>

namespace engine {

/// A list of callbacks a widget invokes (a button's onClick, a scroll view's onValueChanged).
/// Listeners added or removed while it is invoking take effect on the next invocation.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    /// Empty functions are ignored.
    void AddListener(Listener f) {
        if (f) listeners_.push_back(std::move(f));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& f : snapshot) f(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
