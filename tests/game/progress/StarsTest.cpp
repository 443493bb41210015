/*
 * Checks the stars table and its text form, "name:count" entries joined by commas. Parse and
 * Format are tested on plain text; the table tests go through the stored "StarStats" preference,
 * where Init loads once, EarnStar updates and saves, and Clear lets the next Init read again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/World.h"
#include "game/progress/Stars.h"

namespace {

TEST(StarStatsText, ParseSkipsMalformedEntries) {
    struct Case {
        const char* text;
        Stars::Table table;
    };
    // A bad entry is dropped alone and its neighbours survive. Spaces, trailing letters, a second
    // colon and numbers too large for the type all count as bad, and of two entries with one name
    // the first wins.
    const std::vector<Case> cases = {
        {"", {}},
        {"st_haert:3", {{"st_haert", 3}}},
        {"st_haert:3,st_apple:1", {{"st_haert", 3}, {"st_apple", 1}}},
        {"a:1,bad,c:x,:2,d:3:4,e:,f: 3,g:2x,h:2", {{"a", 1}, {"h", 2}}},
        {",,a:1,", {{"a", 1}}},
        {"a:1,a:3", {{"a", 1}}},
        {"a:99999999999999999999,b:2", {{"b", 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Stars::Parse(c.text), c.table) << c.text;
}

TEST(StarStatsText, FormatRoundTrips) {
    // The names are not in alphabetical order, so this also proves the table keeps the order of
    // the text.
    for (std::string text : {"", "st_haert:3", "st_sun:2,st_apple:1,st_fish:3"})
        EXPECT_EQ(Stars::Format(Stars::Parse(text)), text);
}

class StarsTable : public ::testing::Test {
protected:
    engine::testing::World world;  // its process resets empty the table
};

TEST_F(StarsTable, NothingStoredMeansZeroStars) {
    Stars::Init();
    EXPECT_EQ(Stars::GetStarCount("st_haert"), 0);
}

TEST_F(StarsTable, LoadsOnceAndSavesOnlyWellFormedEntries) {
    engine::PlayerPrefs::SetString("StarStats", "st_haert:3,garbage,st_sun:x,st_apple:2");
    Stars::Init();
    engine::PlayerPrefs::SetString("StarStats", "st_haert:1");
    Stars::Init();  // already loaded: the stored text is not read again
    EXPECT_EQ(Stars::GetStarCount("st_haert"), 3);
    EXPECT_EQ(Stars::GetStarCount("st_apple"), 2);
    EXPECT_EQ(Stars::GetStarCount("st_sun"), 0);

    Stars::EarnStar(std::string("st_haert"), 2);  // a lower result replaces a better one, in place
    Stars::EarnStar(std::string("st_fish"), 1);
    // EarnStar has saved without a call to Save; the new name goes last, and the two malformed
    // entries are gone.
    EXPECT_EQ(engine::PlayerPrefs::GetString("StarStats"), "st_haert:2,st_apple:2,st_fish:1");
}

TEST_F(StarsTable, ClearForgetsTableAndReloadsFromStorage) {
    Stars::Init();
    Stars::EarnStar(std::string("st_haert"), 3);
    // Storage must be emptied before Init, which would otherwise read the three stars back.
    engine::PlayerPrefs::DeleteAll();
    Stars::Clear();
    Stars::Init();
    EXPECT_EQ(Stars::GetStarCount("st_haert"), 0);
    Stars::Save();
    EXPECT_EQ(engine::PlayerPrefs::GetString("StarStats", "none"), "");
}

}  // namespace
