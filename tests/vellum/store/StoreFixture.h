#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "platform/FakeServices.h"
#include "vellum/analytics/RecordingAdapter.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/WallClock.h"
#include "vellum/ui/TextTableFixture.h"
#include "vellum/ui/TopDialogsManager.h"

namespace store_test {

/// A headless world with scripted outside services (the URL opener records the links), the
/// shipped framework texts, a wall clock the test moves and a recorder of analytics events.
/// Display name, version and package identifier come back after the test.
class StoreFixture {
public:
    StoreFixture() {
        Vellum::DateTime::SetClock(&clock);
        services.locale().Set({"en_US", "en", "US"});
    }
    ~StoreFixture() {
        Vellum::DateTime::SetClock(nullptr);
        engine::Application::SetProductName("");
        engine::Application::SetVersion("");
        engine::Application::SetIdentifier(identifier);
        engine::Application::SetDebugBuild(false);
    }

    Vellum::UI::TopDialogs& dialogs() { return *Vellum::UI::TopDialogsManager::Instance().dialogs; }
    static bool Up(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

    /// A settings asset of the framework (Settings/<type>.json) in the test's assets folder.
    void WriteSettings(const std::string& typeName, const std::string& json) {
        const std::filesystem::path folder = std::filesystem::path(engine::Application::assetsPath()) / "Settings";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / (typeName + ".json")) << json;
    }
    /// A press and release in the middle of a dialog part, where a player would tap it.
    void TapOn(engine::GameObject& part) {
        const engine::Rect r = part.GetComponent<engine::RectTransform>()->ScreenRect();
        world.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        world.Step(2);
    }
    /// The backdrop, well away from the dialog in the middle.
    void TapBackdrop() {
        world.Tap({20, 20});
        world.Step(2);
    }
    void AdvanceHours(double hours) { clock.AdvanceTicks(Vellum::TimeSpan::FromHours(hours).Ticks()); }

    const std::string identifier = engine::Application::identifier();
    vellum_ui_test::TextTableFixture texts{vellum_ui_test::ShippedTextTable()};
    // 2026-06-01 12:00 UTC, local time = UTC + 1 h.
    Vellum::ManualWallClock clock{Vellum::DateTime(2026, 6, 1, 12, 0, 0).Ticks(), 36'000'000'000LL};
    // The services go before the world: the world's resets drop the managers that refer to them.
    platform::FakeServices services;
    engine::testing::World world;
    std::shared_ptr<vellum_test::RecordingAdapter> events = vellum_test::RecordingAdapter::AddToManager();
};

}  // namespace store_test
