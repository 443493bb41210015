/*
 * Checks how a settings object is filled from a JSON asset and what it falls back to when the
 * asset is absent or damaged. Instance() loads Settings/SampleSettings from the current assets
 * folder, from_json copies the fields, and Init runs once on the result. The object is kept for
 * the whole process, so ProcessResets must run before a changed asset can be seen.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "vellum/common/SettingsObject.h"
#include "vellum/common/TempAssets.h"

namespace {

struct SampleSettings : Vellum::SettingsObject<SampleSettings> {
    static constexpr std::string_view TypeName = "SampleSettings";
    int count = 3;
    std::string label = "default";
    int initWork = 0;

    void Init() override {
        // Keeps the work below from being repeated when Init is called again on an initialised
        // object; initWork counts how often it was really done.
        if (IsInitialized()) return;
        SettingsObject::Init();
        ++initWork;
    }
};

// The JSON library finds this by argument type. Absent keys leave the member defaults alone, and
// get_to throws on a wrong type. An array has no keys and would pass through unchanged, so [1, 2,
// 3] has to be refused outside this function.
void from_json(const nlohmann::ordered_json& j, SampleSettings& s) {
    if (j.contains("count")) j.at("count").get_to(s.count);
    if (j.contains("label")) j.at("label").get_to(s.label);
}

class SettingsObjectTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessResets::RunAll(); }
    void TearDown() override { engine::ProcessResets::RunAll(); }
    vellum_test::TempAssets assets;
    engine::LogCapture log{engine::LogLevel::Debug};
};

TEST_F(SettingsObjectTest, AssetContentDecidesExistsAndFieldValues) {
    struct Case {
        const char* name;
        std::optional<std::string> asset;
        // False also for a file that is there but cannot be read into the type, as the last three
        // rows show.
        bool exists;
        int count;
        std::string label;
    };
    const std::vector<Case> cases = {
        {"no asset", std::nullopt, false, 3, "default"},
        {"every field", R"({"count": 7, "label": "packed"})", true, 7, "packed"},
        {"missing field keeps default", R"({"count": 9})", true, 9, "default"},
        {"unknown field ignored", R"({"other": 1})", true, 3, "default"},
        {"malformed json", R"({"count": )", false, 3, "default"},
        {"wrong field type", R"({"count": "many"})", false, 3, "default"},
        {"not an object", R"([1, 2, 3])", false, 3, "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, each row after the first would get the object loaded for the row before
        // it.
        engine::ProcessResets::RunAll();
        // Takes the place of the fixture's folder for this row only; its destructor brings the
        // fixture's folder back.
        vellum_test::TempAssets local;
        if (c.asset) local.WriteSettings("SampleSettings", *c.asset);
        EXPECT_EQ(SampleSettings::Exists(), c.exists);
        SampleSettings& s = SampleSettings::Instance();
        EXPECT_EQ(s.count, c.count);
        EXPECT_EQ(s.label, c.label);
        EXPECT_TRUE(s.IsInitialized());
        EXPECT_EQ(s.initWork, 1);
    }
}

TEST_F(SettingsObjectTest, InstanceIsOneObjectInitialisedOnce) {
    SampleSettings& first = SampleSettings::Instance();
    SampleSettings& second = SampleSettings::Instance();
    EXPECT_EQ(&first, &second);
    first.Init();
    EXPECT_EQ(first.initWork, 1);
}

TEST_F(SettingsObjectTest, MissingAssetIsQuietAndDamagedAssetWarns) {
    SampleSettings::Instance();
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);

    // The call above has already made a default object, which has to be dropped before the damaged
    // asset is looked at.
    engine::ProcessResets::RunAll();
    assets.WriteSettings("SampleSettings", R"({"count": "many"})");
    SampleSettings::Instance();
    EXPECT_TRUE(log.Contains("Settings/SampleSettings is not a SampleSettings"));
}

}  // namespace
