/*
 * Keeps the on/off switch and the one vibrator in use, and forwards calls to it while the switch
 * is on. Init loads the switch, then tries vibrators in order until one reports support. The
 * settings read from JSON steer that choice, so they must be in place before it is made.
 */
#include "vellum/vibration/VibrationManager.h"

#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"
#include "vellum/common/TypeName.h"
#include "vellum/storages/JsonField.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/vibration/AndroidVibrator.h"
#include "vellum/vibration/AndroidVibratorAdvanced.h"

namespace Vellum::Vibration {

void VibrationManager::Init() {
    if (isInitialized) return;
    SettingsObject::Init();
    enable = IOUtility::LocalPrefs::LoadEncryptedBool(std::string(VibrationKey), enableDefault);
    // Others leaves the choice to the game (SetVibrator); until then nothing vibrates.
    if (androidVibrator == AndroidVibratorType::Others) return;
    // Tried without a warning, since the plain vibrator is still to come.
    if (androidVibrator == AndroidVibratorType::Advanced && Install(std::make_unique<AndroidVibratorAdvanced>(), false))
        return;
    if (Install(std::make_unique<AndroidVibrator>(), true)) return;
    // The generic vibrator's Init reports support whatever the device, so the chain ends with one
    // installed.
    Install(std::make_unique<Vibrator>(), true);
}

void VibrationManager::SetEnable(bool value) {
    // Saved first: if saving throws, the switch in memory keeps its old value.
    IOUtility::LocalPrefs::SaveEncryptedBool(std::string(VibrationKey), value);
    enable = value;
}

bool VibrationManager::IsSupported() const { return vibrator && vibrator->IsSupported(); }

bool VibrationManager::SetVibrator(std::unique_ptr<Vibrator> next) { return Install(std::move(next), true); }

bool VibrationManager::Install(std::unique_ptr<Vibrator> next, bool warnWhenUnsupported) {
    // The old vibrator is dropped before the new one is tried, and an unsupported one stays
    // installed until replaced. Passing null leaves none.
    vibrator = std::move(next);
    if (!vibrator) return false;
    vibrator->Init();
    if (!vibrator->IsSupported() && warnWhenUnsupported)
        engine::Log::Warning("The vibrator is not supported: " + GetVibratorName());
    return vibrator->IsSupported();
}

bool VibrationManager::Vibrate(VibrationType type) {
    if (!enable || !vibrator) return false;
    return vibrator->Vibrate(type);
}

void VibrationManager::Cancel() {
    if (enable && vibrator) vibrator->Cancel();
}

std::string VibrationManager::GetVibratorName() const {
    if (!vibrator) return "None";
    // typeid on a reference to a polymorphic object names the actual class, such as
    // AndroidVibrator, not Vibrator.
    const Vibrator& current = *vibrator;
    return SimpleTypeName(typeid(current));
}

namespace {

// The vibrator types are chosen by number in the asset; a number outside them would pick nothing
// the manager knows.
template <class Enum>
void ReadVibratorType(const nlohmann::ordered_json& json, const char* name, Enum& field) {
    auto it = json.find(name);
    if (it == json.end()) return;
    const auto value = Storages::ReadField<std::int32_t>(*it, name);
    // Others must stay the highest enumerator: with it at 2, the values 0 to 2 are accepted and −1
    // or 3 throws.
    if (value < 0 || value > static_cast<std::int32_t>(Enum::Others))
        throw Storages::DamagedRecordError(std::string("field \"") + name + "\" is not a vibrator type");
    field = static_cast<Enum>(value);
}

}  // namespace

void from_json(const nlohmann::ordered_json& json, VibrationManager& manager) {
    Storages::ReadIfPresent(json, "enableDefault", manager.enableDefault);
    ReadVibratorType(json, "androidVibrator", manager.androidVibrator);
    ReadVibratorType(json, "iosVibrator", manager.iosVibrator);
}

}  // namespace Vellum::Vibration
