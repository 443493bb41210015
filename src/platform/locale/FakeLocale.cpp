/*
 * Holds one scripted locale behind a mutex: Set replaces all three strings together, each query
 * copies one, and nothing checks that they agree with each other.
 */
#include "platform/locale/FakeLocale.h"

#include <utility>

namespace platform::locale {

void FakeLocale::Set(Facts value) {
    std::lock_guard lock(mutex);
    facts = std::move(value);
}

std::string FakeLocale::LocaleId() {
    std::lock_guard lock(mutex);
    return facts.localeId;
}

std::string FakeLocale::Language() {
    std::lock_guard lock(mutex);
    return facts.language;
}

std::string FakeLocale::Region() {
    std::lock_guard lock(mutex);
    return facts.region;
}

}  // namespace platform::locale
