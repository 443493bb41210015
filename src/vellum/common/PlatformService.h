#pragma once
#include <memory>
#include <mutex>
#include <utility>

namespace Vellum {

/// The one installed implementation of an outside service the framework declares (Interface),
/// shared by every thread: the app installs the desktop one at start, a test a scripted fake.
/// While none is installed, callers get StandIn, which answers safely (no network, unknown facts).
template <class Interface, class StandIn>
class PlatformService {
public:
    /// The installed implementation, else the built-in fallback. Callers hold it for the length of their
    /// call, so an Install meanwhile never pulls it from under them.
    static std::shared_ptr<Interface> Current() {
        Slot& slot = TheSlot();
        std::lock_guard lock(slot.mutex);
        if (slot.installed) return slot.installed;
        return slot.standIn;
    }

    /// Replaces the installed implementation; nullptr brings the fallback back. The one replaced
    /// is released here unless a caller still holds it.
    static void Install(std::shared_ptr<Interface> implementation) {
        Slot& slot = TheSlot();
        std::shared_ptr<Interface> previous;
        {
            std::lock_guard lock(slot.mutex);
            previous = std::exchange(slot.installed, std::move(implementation));
        }
        // Released outside the lock: its destructor may wait for work that asks for Current().
        previous.reset();
    }

    /// Whether an implementation is installed (the fallback answers otherwise).
    static bool IsInstalled() {
        Slot& slot = TheSlot();
        std::lock_guard lock(slot.mutex);
        return slot.installed != nullptr;
    }

private:
    struct Slot {
        std::mutex mutex;
        std::shared_ptr<Interface> installed;
        const std::shared_ptr<Interface> standIn = std::make_shared<StandIn>();
    };
    static Slot& TheSlot() {
        static Slot slot;
        return slot;
    }
};

}  // namespace Vellum
