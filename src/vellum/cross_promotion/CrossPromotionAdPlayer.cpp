/*
 * Shows one promoted app at a time: Play takes the next entry from CrossPromotionAdManager, fills
 * in the title, wires the button and starts the clip. The rest happens in callbacks, a tap running
 * Clicked and the clip's callback running ShownFirstFrame. Both work on copies made in Play, so
 * they do not depend on the manager's list staying unchanged. In debug builds they only log the
 * address, with no page opened, no impression request and no analytics event.
 */
#include "vellum/cross_promotion/CrossPromotionAdPlayer.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/common/UrlOpener.h"
#include "vellum/common/WebTextRequest.h"
#include "vellum/cross_promotion/CrossPromotionAdManager.h"
#include "vellum/cross_promotion/CrossPromotionLinks.h"
#include "vellum/cross_promotion/ImpressionRequest.h"

namespace Vellum::CrossPromotion {
namespace {

using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;

// What a tap or a shown clip reports, copied out of the manager's list when Play runs.
struct Shown {
    std::string title;
    std::string appIdentifier;
    std::string clipName;
};

// Looks the child up on first use and again for as long as nothing was found, so a child added
// later is still picked up. The result is null when the path or the component is missing, and
// callers must check for it.
template <class T>
T* FindOnce(engine::Ref<T>& cache, const engine::Component& owner, const char* path) {
    if (!cache) {
        if (engine::Transform* child = owner.transform().Find(path)) cache = child->gameObject()->GetComponent<T>();
    }
    return cache.get();
}

void Clicked(const Shown& app, const std::string& url) {
    engine::Log::Info("cross-promotion-ad for " + app.title + " clicked");
    if (engine::Application::isDebugBuild()) {
        engine::Log::Info("skipped sending request for " + url);
        return;
    }
    // Authored links are web pages (the tracking service forwards to the store); nothing else is
    // handed to the system's opener.
    if (IsHttpUrl(url))
        UrlOpener::Current()->Open(url);
    else
        engine::Log::Warning("cross-promotion-ad for " + app.title + ": not opening " + NotHttpUrlError(url));
    // The click event is sent even when the address was refused above; only a debug build skips
    // it.
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::ClickCrossPromotionAdKey(), app.appIdentifier,
                                           app.clipName);
}

void ShownFirstFrame(const Shown& app, const CrossPromotionAdSetting& setting, const std::string& impressionLink) {
    engine::Log::Info("cross-promotion-ad for " + app.title + " shown");
    // Without an impression link there is no request and no start event either.
    if (impressionLink.empty()) return;
    // The advertising id known now, which may have arrived since Play.
    const std::string url =
        AddLinkParameters(impressionLink, setting, CrossPromotionAdManager::Instance().DeviceData());
    if (engine::Application::isDebugBuild()) {
        engine::Log::Info("skipped sending request for " + url);
        return;
    }
    // The request goes out before the event, and both are reached only with a link and outside
    // debug builds.
    SendImpressionRequest(url);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartCrossPromotionAdKey(), app.appIdentifier,
                                           app.clipName);
}

}  // namespace

std::string ClipName(const CrossPromotionAdSetting& setting) {
    // An entry without a clip reports an empty clip name to analytics.
    return setting.VideoClip ? setting.VideoClip->name() : std::string();
}

engine::Button* CrossPromotionAdPlayer::AdButton() { return FindOnce(button, *this, ButtonPath); }
UIVideoPlayer* CrossPromotionAdPlayer::VideoPlayer() { return FindOnce(video, *this, VideoPath); }
engine::UIText* CrossPromotionAdPlayer::TitleLabel() { return FindOnce(title, *this, TitlePath); }

// Adds the group when the object has none, so Show and Hide can use the result without a null
// check.
engine::CanvasGroup* CrossPromotionAdPlayer::Group() {
    auto* group = GetComponent<engine::CanvasGroup>();
    return group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
}

void CrossPromotionAdPlayer::Start() {
    if (playOnStart) Play();
}

void CrossPromotionAdPlayer::Show() {
    gameObject()->SetActive(true);
    engine::CanvasGroup* group = Group();
    group->SetAlpha(1.0f);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
}

// The object stays active and is only made transparent and untouchable; Show reverses all three
// settings.
void CrossPromotionAdPlayer::Hide() {
    engine::CanvasGroup* group = Group();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

// A missing group counts as fully visible. This const check does not go through Group, which would
// add one.
bool CrossPromotionAdPlayer::IsShown() const {
    const auto* group = GetComponent<engine::CanvasGroup>();
    return gameObject()->activeInHierarchy() && (!group || group->alpha() > 0.0f);
}

void CrossPromotionAdPlayer::Play() {
    // Showing comes first, and the empty-list branch below hides the ad again.
    Show();
    const CrossPromotionAdSetting* next = CrossPromotionAdManager::Instance().GetNextAvailableCrossPromotionAdSetting();
    if (!next) {
        engine::Log::Warning("no cross-promotion-ad available");
        Hide();
        return;
    }
    // Copied because the pointer leads into the manager's list and is valid only until that list
    // is rebuilt, while the callbacks below can run later.
    const CrossPromotionAdSetting setting = *next;
    const Shown app{setting.AppTitleText, setting.AppIdentifier, ClipName(setting)};
    if (engine::UIText* label = TitleLabel()) label->SetText(setting.AppTitleText);
    const TrackingLinks links = ChooseLinks(setting);

    if (engine::Button* target = AdButton()) {
        // Play can run repeatedly on the same button; without this, one tap would also open the
        // links of ads shown before. It also leaves the button without an action when the new
        // entry has no click link.
        target->onClick.RemoveAllListeners();
        if (!links.click.empty()) {
            // The click address is fixed here with the advertising id known now, unlike the
            // impression address, which is completed when the clip is shown.
            const std::string url =
                AddLinkParameters(links.click, setting, CrossPromotionAdManager::Instance().DeviceData());
            target->onClick.AddListener([app, url] { Clicked(app, url); });
        }
    }
    // Without a video child nothing plays and no impression is reported, but the title and the
    // button still work.
    if (UIVideoPlayer* player = VideoPlayer())
        player->Play(setting.VideoClip,
                     [app, setting, impression = links.impression] { ShownFirstFrame(app, setting, impression); });
}

}  // namespace Vellum::CrossPromotion
