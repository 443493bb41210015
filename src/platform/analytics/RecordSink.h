#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/analytics/RecordItem.h"

namespace platform::analytics {

/// Where the services' stand-ins put what they would transmit: files on the desktop, memory in tests.
/// Add is called from any thread and must return quickly.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    /// One item of the service named `service` ("analytics", "social", ...).
    virtual void Add(std::string_view service, RecordItem item) = 0;
};

/// Where the stand-ins read the UTC time an item is stamped with.
using UtcClock = std::function<std::chrono::system_clock::time_point()>;

/// One service's side of a sink: its name and its clock, so each stand-in records in one call.
class ServiceRecorder {
public:
    ServiceRecorder(std::shared_ptr<RecordSink> sink, std::string service, UtcClock clock = {})
        : sink_(std::move(sink)), service_(std::move(service)), clock_(std::move(clock)) {}

    /// Stamps the item with the clock's time and hands it on.
    void Record(std::string kind, std::string name, TypedParams params = {}) const {
        if (!sink_) return;
        const auto now = clock_ ? clock_() : std::chrono::system_clock::now();
        sink_->Add(service_, RecordItem{now, std::move(kind), std::move(name), std::move(params)});
    }
    const std::string& Service() const { return service_; }

private:
    std::shared_ptr<RecordSink> sink_;
    std::string service_;
    UtcClock clock_;
};

}  // namespace platform::analytics
