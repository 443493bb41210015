#pragma once
#include <mutex>
#include <string>

#include "vellum/common/LocaleInfo.h"

namespace platform::locale {

/// A scripted locale for tests: answers what the test last set (all "" at first).
class FakeLocale : public Vellum::ILocaleInfo {
public:
    /// Everything the fake tells.
    struct Facts {
        std::string localeId;
        std::string language;
        std::string region;
    };
    void Set(Facts value);

    std::string LocaleId() override;
    std::string Language() override;
    std::string Region() override;

private:
    std::mutex mutex;
    Facts facts;  // guarded by mutex
};

}  // namespace platform::locale
