#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "vellum/common/Event.h"
#include "vellum/common/SettingsObject.h"
#include "vellum/user/Skin.h"
#include "vellum/user/achievement_system/Achievement.h"

namespace Vellum::User {

/// The authored catalogue of framework skins by part, some locked behind achievements; keeps one
/// selected skin per part and which skins were ever used, stored encrypted under "SkinDataKey".
/// Main thread only.
class SkinManager : public SettingsObject<SkinManager> {
public:
    static constexpr std::string_view TypeName = "SkinManager";
    static constexpr std::string_view SkinDataKey = "SkinDataKey";

    /// The stored part: full names of the selected and of the used skins.
    struct SkinData {
        std::vector<std::string> Selected;
        std::vector<std::string> Used;
    };

    /// Builds the selector screen; none means the game shows no framework selector.
    std::function<engine::GameObject*()> skinSelectorTemplate;
    /// Raised with the newly selected skin.
    Event<Skin&> onChangeSkin;
    /// Authored in the settings asset.
    std::vector<SkinGroup> skinGroups;

    /// Once: resolves the skins' achievements in the achievement manager, names every skin after
    /// its group's part, reads the stored selection.
    void Init() override;
    std::vector<SkinGroup>& GetSkinGroups() { return skinGroups; }
    void SetSkinGroups(std::vector<SkinGroup> groups) { skinGroups = std::move(groups); }
    /// The group of part, or nullptr.
    SkinGroup* GetSkinGroup(const std::string& part);
    bool ContainsNew() const;
    /// Selects an available skin (the group's others deselected), marks it used; when it was not
    /// selected before, sends "skin_change" and raises onChangeSkin. Saves. False for none or an
    /// unavailable skin.
    bool SelectSkin(Skin* skin);
    /// The group's selected skin, else its first default one; nullptr when neither exists.
    Skin* GetSelectedSkin(const std::string& part);
    /// Every skin whose unlock achievement is that very record, in group and skin order.
    std::vector<Skin*> GetSkinsWithAchievement(const AchievementBase* achievement);
    /// Connects a key-value-store achievement to a skin locked behind an AchievementWrapper;
    /// std::invalid_argument for a skin whose achievement is not a wrapper.
    void TryConnectAchievementAndSkin(Skin& skin, std::shared_ptr<AchievementSystem::Achievement> achievement);

    /// Builds the selector through skinSelectorTemplate (once); nullptr, logged, without one.
    engine::GameObject* ShowSelector();
    void HideSelector();
    /// The selector shown, or nullptr.
    engine::GameObject* GetSelector() const { return selector.get(); }

    /// Marks selected and used the skins the stored names give (unknown names are ignored).
    void LoadData();
    void SaveData();
    /// Deletes the stored selection and starts an empty one.
    void ResetData();

    const SkinData& Data() const { return data; }

private:
    Skin* FindSkin(const std::string& fullName);

    engine::Ref<engine::GameObject> selector;
    SkinData data;
};

void to_json(nlohmann::ordered_json& json, const SkinManager::SkinData& data);
void from_json(const nlohmann::ordered_json& json, SkinManager::SkinData& data);
/// Reads "skinGroups": [{"part", "skins": [{"name", "obj", "thumbnail", "achievement"}]}], where
/// "achievement" is the key of an achievement of the AchievementManager asset or an inline
/// achievement record (AchievementFromJson).
void from_json(const nlohmann::ordered_json& json, SkinManager& manager);

}  // namespace Vellum::User
