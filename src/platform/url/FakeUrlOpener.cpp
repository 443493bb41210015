/*
 * Keeps each link in call order under a mutex and reports success without opening anything.
 */
#include "platform/url/FakeUrlOpener.h"

namespace platform::url {

bool FakeUrlOpener::Open(const std::string& link) {
    std::lock_guard lock(mutex);
    links.push_back(link);
    return true;
}

std::vector<std::string> FakeUrlOpener::opened() {
    std::lock_guard lock(mutex);
    return links;
}

}  // namespace platform::url
