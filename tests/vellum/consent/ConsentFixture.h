#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "platform/FakeServices.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/WallClock.h"
#include "vellum/consent/ConsentManager.h"
#include "vellum/ui/TextTableFixture.h"
#include "vellum/ui/TopDialogsManager.h"

namespace consent_test {

/// A headless world with scripted outside services, the shipped framework texts, a wall clock the
/// test moves, and a player's hand for the framework's dialogs.
class ConsentFixture {
public:
    ConsentFixture() {
        Vellum::DateTime::SetClock(&clock);
        services.locale().Set({"en_US", "en", "US"});
    }
    ~ConsentFixture() { Vellum::DateTime::SetClock(nullptr); }

    void SetRegion(const std::string& region) { services.locale().Set({"en_" + region, "en", region}); }
    Vellum::Consent::ConsentManager& consent() { return Vellum::Consent::ConsentManager::Instance(); }
    Vellum::UI::TopDialogs& dialogs() { return *Vellum::UI::TopDialogsManager::Instance().dialogs; }

    static bool Up(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
    bool IndicatorUp() { return Up(dialogs().indicatior) && Up(dialogs().background); }
    bool ConsentDialogUp() { return Up(dialogs().iconDialog); }
    bool PreConsentDialogUp() { return Up(dialogs().preCMP); }
    bool NothingUp() { return !Up(dialogs().background) && !ConsentDialogUp() && !PreConsentDialogUp(); }

    /// Presses and releases a dialog's button where a player would.
    void Press(engine::Button& button) {
        const engine::Rect r = button.gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
        world.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        world.Step(2);
    }

    vellum_ui_test::TextTableFixture texts{vellum_ui_test::ShippedTextTable()};
    // 2026-06-01 12:00 UTC, local time = UTC + 1 h.
    Vellum::ManualWallClock clock{Vellum::DateTime(2026, 6, 1, 12, 0, 0).Ticks(), 36'000'000'000LL};
    engine::testing::World world;
    platform::FakeServices services;
};

}  // namespace consent_test
