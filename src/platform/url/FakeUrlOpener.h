#pragma once
#include <mutex>
#include <vector>

#include "vellum/common/UrlOpener.h"

namespace platform::url {

/// Records the links a test's code opened.
class FakeUrlOpener : public Vellum::IUrlOpener {
public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened();

private:
    std::mutex mutex;
    std::vector<std::string> links;
};

}  // namespace platform::url
