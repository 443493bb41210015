/*
 * Shows notifications through libnotify and keeps a reference to each one shown, so that CloseAll
 * can later take them off the screen. The library is set up by the first Show, and that outcome,
 * good or bad, holds for the object's life. One mutex covers set-up, showing and closing, so calls
 * from different threads take turns.
 */
#include "platform/notifications/LibnotifyDisplay.h"

#include <sys/stat.h>

#include <cstdlib>
#include <utility>

#include <libnotify/notify.h>

#include "engine/core/Log.h"

namespace platform::notifications {

LibnotifyDisplay::LibnotifyDisplay(std::string name) : appName(std::move(name)) {}

LibnotifyDisplay::~LibnotifyDisplay() {
    std::lock_guard lock(mutex);
    // Gives back the references without asking the server to close anything, unlike CloseAll.
    for (NotifyNotification* n : shown) g_object_unref(G_OBJECT(n));
    shown.clear();
    if (ready) notify_uninit();
}

bool LibnotifyDisplay::HasSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat info {};
    // With XDG_RUNTIME_DIR=/run/user/1000 this looks for /run/user/1000/bus, which must be a
    // socket; a plain file of that name does not count.
    return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool LibnotifyDisplay::ReadyLocked() {
    if (tried) return ready;
    // Set before the outcome is known, so a failure is remembered too: its reason is logged once
    // and later calls return false without another attempt.
    tried = true;
    // Checked first: without a bus the library would try to start one through the X server.
    if (!HasSessionBus()) {
        engine::Log::Info("DesktopNotifications: no session bus; notifications are only logged");
        return false;
    }
    ready = notify_init(appName.c_str());
    if (!ready) engine::Log::Warning("DesktopNotifications: the notification library did not start; notifications are only logged");
    return ready;
}

bool LibnotifyDisplay::Show(const std::string& title, const std::string& text) {
    std::lock_guard lock(mutex);
    if (!ReadyLocked()) {
        engine::Log::Info("DesktopNotifications: " + title + ": " + text);
        return false;
    }
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), "applications-games");
    // GLib wants this null on the way in. After a failure both the error and the notification are
    // ours to release.
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        engine::Log::Warning("DesktopNotifications: could not show \"" + title + "\": " +
                             (error && error->message ? error->message : "unknown error"));
        if (error) g_error_free(error);
        g_object_unref(G_OBJECT(n));
        return false;
    }
    // The list takes over the reference that notify_notification_new gave.
    shown.push_back(n);
    return true;
}

void LibnotifyDisplay::CloseAll() {
    std::lock_guard lock(mutex);
    for (NotifyNotification* n : shown) {
        // One the user dismissed already is gone from the server: that error means nothing.
        notify_notification_close(n, nullptr);
        g_object_unref(G_OBJECT(n));
    }
    shown.clear();
}

}  // namespace platform::notifications
