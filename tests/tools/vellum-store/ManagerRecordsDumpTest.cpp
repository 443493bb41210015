// What the framework's user-data, achievement and skin managers store, as the inspector shows it:
// each record decrypted under its key, in the preference file and in its mirror alike.
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Dump.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/ObjectStorage.h"
#include "vellum/storages/StorageSettings.h"
#include "vellum/user/AchievementManager.h"
#include "vellum/user/AssetsFixture.h"
#include "vellum/user/SkinManager.h"
#include "vellum/user/UserDataManager.h"

namespace {

using Json = nlohmann::ordered_json;

// Writes go through the live managers and the folder is read back by the dump alone, so the test
// also ties the dump's idea of the passwords and salts to what the storages really use.
TEST(ManagerRecordsDump, UserAchievementAndSkinRecordsAreShownDecrypted) {
    vellum_test::ExampleSettings assets;
    pigtest::FreshDataDir data;
    auto& user = Vellum::User::UserDataManager::Instance();
    user.Login();
    user.IncrementGamePlayCount(true, 3);  // unlocks TotalGames_GTE_3
    auto& skins = Vellum::User::SkinManager::Instance();
    // The group's first skin becomes both the selected and the only used one, which is why one
    // name stands in both lists below.
    ASSERT_TRUE(skins.SelectSkin(skins.GetSkinGroup("frame")->Skins[0].get()));

    const auto& settings = Vellum::Storages::StorageSettings::Instance();
    // The mirror's salt is the storage's folder name, not a setting; with any other salt its
    // entries would not decrypt.
    vellum_store::DumpCiphers ciphers{
        Vellum::Enc(settings.localPrefsPassword, settings.localPrefsSalt),
        Vellum::Enc(settings.objectStoragePassword, std::string(Vellum::Storages::ObjectStorage::DefaultDirName))};
    std::ostringstream out, err;
    ASSERT_EQ(vellum_store::Dump(data.Root().string(), ciphers, out, err), 0) << err.str();
    const Json document = Json::parse(out.str());
    for (const Json& entries : {document["preferences"]["encrypted"], document["objectStorage"]["LocalPrefsKVS"]}) {
        // A record is JSON text stored as a string value, so it needs a second parse after the
        // document's own.
        const Json record = Json::parse(entries["UserData"].get<std::string>());
        EXPECT_EQ(record["TotalGames"], 3);
        EXPECT_EQ(record["TotalLoginDays"], 1);
        EXPECT_EQ(Json::parse(entries["AchievementDataKey"].get<std::string>()),
                  (Json{{"UnlockedAchievementKeys", {"TotalGames_GTE_3"}}}));
        // An ordered_json object compares its keys in order too, so Selected must be stored ahead
        // of Used.
        EXPECT_EQ(Json::parse(entries["SkinDataKey"].get<std::string>()),
                  (Json{{"Selected", {"frame/frame_wood"}}, {"Used", {"frame/frame_wood"}}}));
    }
}

}  // namespace
