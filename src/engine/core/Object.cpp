/*
 * Gives each object a process-unique id and an anchor shared with its handles, set at construction
 * and cleared at destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Object::Object() : anchor_(std::make_shared<ObjectAnchor>()), id_(NextId()) { anchor_->target = this; }

// Delegating gives the copy its own anchor; with a shared one, destroying the copy would turn the
// source's handles null.
Object::Object(const Object&) : Object() {}

Object::~Object() { anchor_->target = nullptr; }

}  // namespace engine
