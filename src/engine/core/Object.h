#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class Object;

/// Shared between an object and every handle to it; cleared when the object is destroyed, which
/// is how a handle knows it has gone stale.
struct ObjectAnchor {
    Object* target = nullptr;
};

/// Base of scene objects and components: an identity and a liveness anchor for Ref<T>.
/// Copying an Object gives the copy a fresh identity, never the original's.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique for the process; never reused.
    std::uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
    std::uint64_t id_;
};

/// A handle to an Object kept across frames: reads as null once the target is destroyed
/// (destroyed equals null). Never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) anchor_ = static_cast<const Object*>(target)->anchor();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return anchor_ && anchor_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        anchor_.reset();
        ptr_ = nullptr;
    }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
    T* ptr_ = nullptr;
};

}  // namespace engine
