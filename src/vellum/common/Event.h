#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Vellum {

/// A multicast delegate: listeners added and removed from any thread, invoked in the order added.
/// Invoke calls a snapshot of the listeners taken when it starts, so a listener may add or remove
/// listeners (itself included) without disturbing the running invocation.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    /// Identifies one added listener for Remove; 0 is none.
    using Subscription = std::uint64_t;

    /// Adds a listener; an empty function is ignored and gives 0.
    Subscription Add(Listener listener) {
        if (!listener) return 0;
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(*listeners_);
        Subscription id = ++lastId_;
        next->emplace_back(id, std::make_shared<Listener>(std::move(listener)));
        listeners_ = std::move(next);
        return id;
    }

    /// Removes the listener added under `id`; false when there is none.
    bool Remove(Subscription id) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(*listeners_);
        auto removed = std::erase_if(*next, [id](const Entry& e) { return e.first == id; });
        if (removed == 0) return false;
        listeners_ = std::move(next);
        return true;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        listeners_ = std::make_shared<List>();
    }

    /// Calls every listener present when the call starts. A listener that throws stops the rest;
    /// the error reaches the caller.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = listeners_;
        }
        for (const auto& entry : *snapshot) (*entry.second)(args...);
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return listeners_->size();
    }

private:
    using Entry = std::pair<Subscription, std::shared_ptr<Listener>>;
    using List = std::vector<Entry>;

    mutable std::mutex mutex_;
    std::shared_ptr<const List> listeners_ = std::make_shared<List>();
    Subscription lastId_ = 0;
};

}  // namespace Vellum
