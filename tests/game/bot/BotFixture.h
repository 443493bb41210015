#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "game/bot/AutoPlayer.h"

/// A fresh install running the shipped "Main" scene headless, with the auto-player at the input.
class BotFixture : public ::testing::Test {
protected:
    engine::testing::World world;
    AutoPlayer bot{world.input()};
    std::vector<AutoPlayer::LevelResult> results;

    void SetUp() override;
    /// Plays until `levels` results came in or `maxFrames` frames ran; returns whether they came.
    bool Play(int levels, int maxFrames);
    /// The results as a table, one line per level.
    std::string Table() const;
};
