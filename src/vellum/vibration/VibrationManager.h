#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"
#include "vellum/vibration/VibrationType.h"
#include "vellum/vibration/Vibrator.h"

namespace Vellum::Vibration {

/// Which Android vibrator the manager starts with.
enum class AndroidVibratorType : std::int32_t {
    Normal = 0,
    Advanced = 1,
    /// None of the built-in ones: the game installs its own with SetVibrator.
    Others = 2,
};

/// Which iPhone vibrator an iPhone build would start with (unused by this build).
enum class iOSVibratorType : std::int32_t {
    Normal = 0,
    Advanced = 1,
    Others = 2,
};

/// The game's one call for short haptic feedback, behind a user switch remembered across runs;
/// the device's vibrator is chosen once, at Init, the best one the device supports.
class VibrationManager : public SettingsObject<VibrationManager> {
public:
    static constexpr std::string_view TypeName = "VibrationManager";
    /// The encrypted preference holding the switch.
    static constexpr std::string_view VibrationKey = "Vibration";
    using VibrationType = Vibration::VibrationType;

    /// Settings: the switch on a first run, and the vibrator to start with.
    bool enableDefault = true;
    AndroidVibratorType androidVibrator = AndroidVibratorType::Advanced;
    iOSVibratorType iosVibrator = iOSVibratorType::Advanced;

    /// Once: reads the switch and chooses the vibrator (effect-based, else plain, else generic).
    void Init() override;

    /// The switch, in memory.
    bool Enable() const { return enable; }
    void Enable(bool value) { enable = value; }
    /// Stores the switch (saved at once), then sets it.
    void SetEnable(bool value);

    /// A vibrator is installed and it is supported.
    bool IsSupported() const;
    /// Installs `vibrator` and runs its Init; warns when it is not supported. Returns whether it is.
    bool SetVibrator(std::unique_ptr<Vibrator> vibrator);
    /// Vibrates when the switch is on; false when it is off or nothing could vibrate.
    bool Vibrate(VibrationType type);
    /// Stops the vibration when the switch is on.
    void Cancel();
    /// The class name of the vibrator in use, or "None".
    std::string GetVibratorName() const;

private:
    bool Install(std::unique_ptr<Vibrator> next, bool warnWhenUnsupported);

    bool enable = true;
    std::unique_ptr<Vibrator> vibrator;
};

/// Reads the settings fields; absent ones keep their defaults, an unknown vibrator type does not read.
void from_json(const nlohmann::ordered_json& json, VibrationManager& manager);

}  // namespace Vellum::Vibration
