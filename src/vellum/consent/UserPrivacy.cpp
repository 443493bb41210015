/*
 * Answers privacy questions from the consent strings in the player preferences. Each call reads
 * the preferences again and nothing is cached, so a changed string shows at the next call. The
 * per-network check first asks GdprApplies, then matches provider ids against the
 * additional-consent string.
 */
#include "vellum/consent/UserPrivacy.h"

#include <optional>
#include <set>
#include <sstream>

#include "engine/prefs/PreferenceStore.h"

namespace Vellum::Consent {

namespace {
std::optional<int> ProviderId(Ads::AdNetwork network) {
    switch (network) {
        case Ads::AdNetwork::AppLovin: return 1301;
        case Ads::AdNetwork::Facebook: return 89;
        case Ads::AdNetwork::ironSource: return 2878;
        case Ads::AdNetwork::LINE: return 3214;
        case Ads::AdNetwork::EngineVendorAds: return 3234;
        default: return std::nullopt;
    }
}
}  // namespace

std::string UserPrivacy::TCString() { return engine::PlayerPrefs::GetString("IABTCF_TCString", ""); }
std::string UserPrivacy::ACString() { return engine::PlayerPrefs::GetString("IABTCF_AddtlConsent", ""); }

Ternary UserPrivacy::GdprApplies() {
    // The default of -1 sends an absent key to the same branch as an unexpected number.
    switch (engine::PlayerPrefs::GetInt("IABTCF_gdprApplies", -1)) {
        case 1: return Ternary::True;
        case 0: return Ternary::False;
        default: return Ternary::Undefined;
    }
}

std::vector<Ternary> UserPrivacy::IsConsentedWithACString(const std::vector<Ads::AdNetwork>& networks) {
    std::vector<Ternary> answers(networks.size(), Ternary::Undefined);
    if (GdprApplies() != Ternary::True) return answers;
    // "1~<id>.<id>..." or "2~<id>.<id>...~dv.<disclosed ids>": the consented providers are the part
    // after the version, up to the next "~" (read to the end, the last one would carry "~dv").
    const std::string text = ACString();
    std::set<std::string> listed;
    // Two characters or fewer can hold no id after the version and its "~", so the set stays empty
    // and networks with an id answer False.
    if (text.size() > 2) {
        std::string providers = text.substr(2);
        if (const std::size_t tilde = providers.find('~'); tilde != std::string::npos) providers.resize(tilde);
        std::istringstream parts(providers);
        for (std::string part; std::getline(parts, part, '.');) listed.insert(part);
    }
    // Answers keep the order of the request: for "2~89.1301~dv.7", Facebook (89) and LINE (3214)
    // give True and False.
    for (std::size_t i = 0; i < networks.size(); ++i) {
        if (auto id = ProviderId(networks[i]))
            answers[i] = listed.count(std::to_string(*id)) ? Ternary::True : Ternary::False;
    }
    return answers;
}

}  // namespace Vellum::Consent
