#pragma once
#include <memory>
#include <string>
#include <vector>

#include "vellum/user/AchievementBase.h"

namespace Vellum::User {

/// One framework skin of a part (a hat, a board, ...): its asset, thumbnail, the achievement that
/// unlocks it (none: available from the start) and whether it is selected and was ever used.
class Skin {
public:
    std::string FullName;  ///< "<part>/<asset name>", or "<part>/NULL" without an asset
    std::string Name;
    std::string Part;
    std::shared_ptr<AchievementBase> Achievement;
    std::string achievementKey;  ///< the authored reference, resolved by SkinManager::Init
    std::string Obj;             ///< the skin's asset name; empty for none
    std::string Thumbnail;       ///< image path
    bool IsSelected = false;
    bool IsUsed = false;

    void SetFullName(const std::string& part);
    /// The text of a full name before its first "/".
    static std::string GetPart(const std::string& name);
    /// The unlock achievement's description; "" for a default skin.
    std::string GetAchievementText() const;
    /// No unlock achievement.
    bool IsDefault() const { return !Achievement; }
    /// Default, or its achievement is unlocked.
    bool IsAvailable() const { return IsDefault() || Achievement->IsUnlocked(); }
    /// Available and never used.
    bool IsNew() const { return IsAvailable() && !IsUsed; }
};

/// The skins of one part.
class SkinGroup {
public:
    std::string Part;
    std::vector<std::shared_ptr<Skin>> Skins;

    bool ContainsNew() const;
    /// Available skins over all skins; 0 without skins.
    float GetAvailableRatio() const;
    /// "<available>/<all>"; "" without skins.
    std::string GetAvailableRatioText() const;

private:
    int AvailableCount() const;
};

}  // namespace Vellum::User
