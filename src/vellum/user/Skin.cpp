/*
 * Builds and splits skin names and counts how many skins of a group are available.
 */
#include "vellum/user/Skin.h"

#include <algorithm>

namespace Vellum::User {

void Skin::SetFullName(const std::string& part) {
    Part = part;
    FullName = part + "/" + (Obj.empty() ? std::string("NULL") : Obj);
}

// Without a slash, find returns npos and the whole name comes back.
std::string Skin::GetPart(const std::string& name) { return name.substr(0, name.find('/')); }

std::string Skin::GetAchievementText() const { return Achievement ? Achievement->GetDescription() : ""; }

bool SkinGroup::ContainsNew() const {
    return std::any_of(Skins.begin(), Skins.end(), [](const auto& s) { return s && s->IsNew(); });
}

int SkinGroup::AvailableCount() const {
    // Null entries are not counted as available, yet they still count in the group size used by
    // the ratio and its text.
    return static_cast<int>(std::count_if(Skins.begin(), Skins.end(), [](const auto& s) { return s && s->IsAvailable(); }));
}

float SkinGroup::GetAvailableRatio() const {
    if (Skins.empty()) return 0.0f;
    // With 3 of 8 skins available this gives 0.375, and the text reads "3/8".
    return static_cast<float>(AvailableCount()) / static_cast<float>(Skins.size());
}

std::string SkinGroup::GetAvailableRatioText() const {
    if (Skins.empty()) return "";
    return std::to_string(AvailableCount()) + "/" + std::to_string(Skins.size());
}

}  // namespace Vellum::User
