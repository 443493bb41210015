#pragma once
#include <string_view>

// STAND-IN for the analytics services settings, until the work that builds them replaces this
// file and the call in RuntimeInitializer.cpp. Only the demo-package test that start-up needs.
namespace Vellum::Analytics {

/// Stand-in for the analytics services settings (see above).
class AnalyticsServices {
public:
    static constexpr std::string_view DemoBundleId = "com.quillmoth.demo";
    /// Whether the app's identifier is the framework's demo package or one of its variants.
    static bool IsDemoBundleId();
};

}  // namespace Vellum::Analytics
