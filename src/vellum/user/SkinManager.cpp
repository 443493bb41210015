/*
 * Turns the authored skin groups into a working catalogue and keeps the player's choice of skin.
 * Init links skins to achievements, names them and then applies the stored record. Full names tie
 * that record to the live skins, so loading and saving rely on the names being set first. The
 * IsSelected and IsUsed flags on the skins are the working state, and SaveData rebuilds the record
 * from them. SelectSkin is the path that moves the selection within a part, reports the change and
 * saves.
 */
#include "vellum/user/SkinManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/storages/JsonField.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/user/AchievementManager.h"
#include "vellum/user/AchievementWrapper.h"

namespace Vellum::User {
namespace {

using Prefs = IOUtility::LocalPrefs;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The order of steps matters: FindSkin compares full names, so LoadData has to come after the loop
// that sets them. Once isInitialized is set, a further call returns before anything is resolved or
// read again.
void SkinManager::Init() {
    if (isInitialized) return;
    SettingsObject::Init();
    auto& achievementManager = AchievementManager::Instance();
    for (auto& group : skinGroups) {
        for (auto& skin : group.Skins) {
            // An achievement already built from an inline record is kept, and its key is not
            // looked up. A skin with neither an achievement nor a key passes through with a null
            // Achievement.
            if (!skin->Achievement && !skin->achievementKey.empty()) {
                skin->Achievement = achievementManager.FindByKey(skin->achievementKey);
                // A reference to nothing must not hand the skin out for free: it waits, locked,
                // for an achievement to be connected.
                if (!skin->Achievement) {
                    engine::Log::Warning("SkinManager.Init: no achievement \"" + skin->achievementKey +
                                         "\" for a skin of \"" + group.Part + "\"; it stays locked");
                    // The empty wrapper is also what TryConnectAchievementAndSkin looks for with
                    // its cast, so this skin can still receive an achievement later.
                    skin->Achievement = std::make_shared<AchievementWrapper>();
                }
            }
            skin->SetFullName(group.Part);
        }
    }
    LoadData();
}

// The first group wins when two share a part. The pointer leads into skinGroups, so replacing or
// resizing that vector makes it invalid.
SkinGroup* SkinManager::GetSkinGroup(const std::string& part) {
    for (auto& group : skinGroups)
        if (group.Part == part) return &group;
    return nullptr;
}

bool SkinManager::ContainsNew() const {
    return std::any_of(skinGroups.begin(), skinGroups.end(), [](const SkinGroup& g) { return g.ContainsNew(); });
}

bool SkinManager::SelectSkin(Skin* skin) {
    if (!skin || !skin->IsAvailable()) return false;
    // The others are cleared by address, so a skin that merely shares the name is deselected too.
    // A skin whose part has no group is still selected, with nothing to deselect.
    if (SkinGroup* group = GetSkinGroup(skin->Part))
        for (auto& other : group->Skins)
            if (other.get() != skin) other->IsSelected = false;
    // Read before the flag is set, to tell a change from a repeat. Selecting the same skin twice
    // in a row sends the event and calls the listeners the first time, while the second call only
    // saves.
    const bool wasSelected = skin->IsSelected;
    skin->IsSelected = true;
    skin->IsUsed = true;
    if (!wasSelected) {
        Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::ChangeSkinKey(), skin->FullName);
        onChangeSkin.Invoke(*skin);
    }
    // Listeners have already run by now, so during onChangeSkin the flags are new while the stored
    // record is still the old one.
    SaveData();
    return true;
}

// Two passes are needed so that a selected skin beats a default one placed earlier. With a default
// skin first and a selected one second, the second is returned; a single pass testing both
// conditions would stop at the first.
Skin* SkinManager::GetSelectedSkin(const std::string& part) {
    SkinGroup* group = GetSkinGroup(part);
    if (!group) return nullptr;
    for (auto& skin : group->Skins)
        if (skin->IsSelected) return skin.get();
    for (auto& skin : group->Skins)
        if (skin->IsDefault()) return skin.get();
    return nullptr;
}

// The null test stands inside the loop's condition because skins without an achievement hold a
// null pointer too. Without it, a null argument would match all of those instead of giving an
// empty list.
std::vector<Skin*> SkinManager::GetSkinsWithAchievement(const AchievementBase* achievement) {
    std::vector<Skin*> found;
    for (auto& group : skinGroups)
        for (auto& skin : group.Skins)
            if (achievement && skin->Achievement.get() == achievement) found.push_back(skin.get());
    return found;
}

void SkinManager::TryConnectAchievementAndSkin(Skin& skin, std::shared_ptr<AchievementSystem::Achievement> achievement) {
    // The cast of a null pointer gives null, so a skin with no achievement at all is refused in
    // the same way as one with another kind of achievement.
    auto* wrapper = dynamic_cast<AchievementWrapper*>(skin.Achievement.get());
    if (!wrapper)
        throw std::invalid_argument("SkinManager.TryConnectAchievementAndSkin: the skin " + skin.FullName +
                                    " is not locked behind an AchievementWrapper");
    wrapper->NewAchievement = std::move(achievement);
}

engine::GameObject* SkinManager::ShowSelector() {
    if (selector) return selector.get();
    if (!skinSelectorTemplate) {
        engine::Log::Warning("SkinManager.ShowSelector: no selector template is set");
        return nullptr;
    }
    // The reference is kept so that later calls return this object instead of building a second
    // one.
    selector = engine::Ref<engine::GameObject>(skinSelectorTemplate());
    return selector.get();
}

void SkinManager::HideSelector() {
    if (engine::GameObject* shown = selector.get()) engine::Destroy(shown);
    // Cleared even when nothing was shown, so the next ShowSelector builds a new object.
    selector.reset();
}

// Flags are only switched on here, never off, so a skin the record does not name keeps the flags
// it had. When no record is returned, an empty one is used and no flag changes.
void SkinManager::LoadData() {
    data = Prefs::LoadEncryptedObject<SkinData>(std::string(SkinDataKey)).value_or(SkinData{});
    for (const std::string& name : data.Selected)
        if (Skin* skin = FindSkin(name)) skin->IsSelected = true;
    for (const std::string& name : data.Used)
        if (Skin* skin = FindSkin(name)) skin->IsUsed = true;
}

// Starts from an empty record and collects the names from the live skins. A stored name that no
// longer matches a skin therefore disappears with the first save.
void SkinManager::SaveData() {
    data = SkinData{};
    for (const auto& group : skinGroups)
        for (const auto& skin : group.Skins) {
            // Two skins can end up with the same full name; the search keeps that name from being
            // written twice.
            if (skin->IsSelected && !Contains(data.Selected, skin->FullName)) data.Selected.push_back(skin->FullName);
            if (skin->IsUsed && !Contains(data.Used, skin->FullName)) data.Used.push_back(skin->FullName);
        }
    Prefs::SaveEncryptedObject(std::string(SkinDataKey), data);
}

void SkinManager::ResetData() {
    Prefs::DeleteEncryptedKey(std::string(SkinDataKey));
    // On disk at once: a deletion kept in memory only would bring the record back after a crash.
    Prefs::Save();
    data = SkinData{};
}

// The part is taken from the full name to choose the group, and then the whole name must match
// exactly. A name whose part has no group gives nullptr.
Skin* SkinManager::FindSkin(const std::string& fullName) {
    SkinGroup* group = GetSkinGroup(Skin::GetPart(fullName));
    if (!group) return nullptr;
    for (auto& skin : group->Skins)
        if (skin->FullName == fullName) return skin.get();
    return nullptr;
}

void to_json(nlohmann::ordered_json& json, const SkinManager::SkinData& data) {
    // These field names are the stored format and must match those from_json reads; a renamed
    // field would be treated as absent in existing records.
    json = nlohmann::ordered_json{{"Selected", data.Selected}, {"Used", data.Used}};
}

void from_json(const nlohmann::ordered_json& json, SkinManager::SkinData& data) {
    Storages::RequireRecordObject(json, "SkinData");
    Storages::ReadIfPresent(json, "Selected", data.Selected);
    Storages::ReadIfPresent(json, "Used", data.Used);
}

// The groups are built in a local list and handed over at the end, so a throw halfway leaves the
// manager's groups as they were. A missing "skinGroups" keeps the current list, while an empty one
// clears it.
void from_json(const nlohmann::ordered_json& json, SkinManager& manager) {
    auto groups = json.find("skinGroups");
    if (groups == json.end()) return;
    if (!groups->is_array()) throw std::invalid_argument("\"skinGroups\" is not a list");
    std::vector<SkinGroup> read;
    for (const auto& g : *groups) {
        Storages::RequireRecordObject(g, "SkinGroup");
        SkinGroup group;
        Storages::ReadIfPresent(g, "part", group.Part);
        auto skins = g.find("skins");
        // A group without "skins" is accepted and stays empty; only a value of another kind is
        // refused.
        if (skins != g.end() && !skins->is_array()) throw std::invalid_argument("\"skins\" is not a list");
        if (skins != g.end())
            for (const auto& s : *skins) {
                Storages::RequireRecordObject(s, "Skin");
                auto skin = std::make_shared<Skin>();
                Storages::ReadIfPresent(s, "name", skin->Name);
                Storages::ReadIfPresent(s, "obj", skin->Obj);
                Storages::ReadIfPresent(s, "thumbnail", skin->Thumbnail);
                // Has to follow both reads. With no name and an obj of "Blue", the skin is named
                // "Blue".
                if (skin->Name.empty()) skin->Name = skin->Obj;
                if (auto a = s.find("achievement"); a != s.end()) {
                    // A string is only remembered here, since Init looks it up in the achievement
                    // manager. Any other value is built into an achievement at once.
                    if (a->is_string())
                        skin->achievementKey = a->get<std::string>();
                    else
                        skin->Achievement = AchievementFromJson(*a);
                }
                group.Skins.push_back(std::move(skin));
            }
        read.push_back(std::move(group));
    }
    manager.skinGroups = std::move(read);
}

}  // namespace Vellum::User
