#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/app/Application.h"
#include "engine/core/ProcessResets.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/text/LangLocalizer.h"

// A fresh preference file, the locale variables under the test's control and the process statics
// (the localizer's among them) as at a process start; everything is put back afterwards.
class LanguageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kLocaleVars) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        engine::Application::ClearSystemLanguageOverride();
        std::string pattern = (std::filesystem::temp_directory_path() / "pig-texts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        prefsFile_ = (dir_ / "prefs.json").string();
        engine::PlayerPrefs::Open(prefsFile_);
        SetLocale("en_US.UTF-8");
        engine::ProcessResets::RunAll();
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kLocaleVars[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kLocaleVars[i]);
        }
        engine::ProcessResets::RunAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Only LANG set, as on a plain desktop session.
    static void SetLocale(const std::string& lang) {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", lang.c_str(), 1);
    }

    // What a new process sees: the process statics reset and the preference file read again.
    void RestartProcess() {
        engine::ProcessResets::RunAll();
        engine::PlayerPrefs::Open(prefsFile_);
    }

    static constexpr const char* kLocaleVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
    std::filesystem::path dir_;
    std::string prefsFile_;
};
