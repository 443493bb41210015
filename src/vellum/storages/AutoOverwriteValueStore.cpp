/*
 * Creates the shared default store on first use and gives every new store its starting checkers,
 * keyed by value type. Set falls back on these when a key has no checker of its own.
 */
#include "vellum/storages/AutoOverwriteValueStore.h"

#include "engine/core/ProcessResets.h"
#include "vellum/storages/OverwriteCheckers.h"

namespace Vellum::Storages {

namespace {
std::unique_ptr<AutoOverwriteValueStore>& DefaultSlot() {
    static std::unique_ptr<AutoOverwriteValueStore> instance;
    return instance;
}
}  // namespace

AutoOverwriteValueStore& AutoOverwriteValueStore::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        slot = std::make_unique<AutoOverwriteValueStore>(KeyValueStore::Get("DefaultKVS"));
        // Registered once, though the slot may be refilled many times after resets.
        static const engine::ProcessReset reset("AutoOverwriteValueStore::Default", [] { ResetDefaultForTesting(); });
    }
    return *slot;
}

void AutoOverwriteValueStore::ResetDefaultForTesting() { DefaultSlot().reset(); }

// Only these five types have a default; Set with another type throws std::invalid_argument unless
// a matching checker is registered for the key or passed in.
AutoOverwriteValueStore::AutoOverwriteValueStore(KeyValueStore& kvs) : keyValueStore(kvs) {
    SetDefaultChecker<int>(OverwriteCheckers::IntGreater);
    SetDefaultChecker<std::int64_t>(OverwriteCheckers::LongGreater);
    SetDefaultChecker<float>(OverwriteCheckers::FloatGreater);
    SetDefaultChecker<double>(OverwriteCheckers::DoubleGreater);
    SetDefaultChecker<std::string>(OverwriteCheckers::StringNotSame);
}

}  // namespace Vellum::Storages
