/*
 * Supplies what a level selector needs apart from the selector itself, so that tests can build one
 * without loading a scene. The constructor makes the canvas and the star sprites first and the
 * icon template last, because the template is parented to the canvas and takes both sprites.
 * Pictures are left to each test, which fills the shared StageMaker list through SetPictures.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"
#include "game/level_select/LevelIcon.h"
#include "game/picture/StageMaker.h"

// A fresh data folder, no stars or progress (the world's process resets), a canvas and a level
// icon template of images.
class LevelSelectFixture : public ::testing::Test {
protected:
    LevelSelectFixture() {
        canvas_ = engine::CreateCanvas("Canvas")->GetComponent<engine::RectTransform>();
        okStar_ = MakeSprite("ok");
        ngStar_ = MakeSprite("ng");
        iconTemplate_ = MakeIconTemplate();
    }

    // Each call makes a new sprite on its own texture, so tests can tell pictures apart by name
    // and the two star sprites by pointer.
    static std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
        return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}, 100.0f,
                                      name);
    }
    // Pictures named st_1 ... st_n as the stage list.
    static void SetPictures(int n) {
        // The list belongs to a singleton, so an earlier case's pictures are dropped first.
        // Picture n then sits at index n - 1.
        auto& answers = StageMaker::Instance()->answers;
        answers.clear();
        for (int i = 1; i <= n; ++i) answers.push_back(MakeSprite("st_" + std::to_string(i)));
    }
    engine::UIImage* Image(const char* name, engine::RectTransform* parent) {
        return engine::CreateUIObject(name, parent)->gameObject()->AddComponent<engine::UIImage>();
    }
    LevelIcon* MakeIconTemplate() {
        auto* root = engine::CreateUIObject("LevelIcon", canvas_);
        auto* icon = root->gameObject()->AddComponent<LevelIcon>();
        auto* buttonImage = root->gameObject()->AddComponent<engine::UIImage>();
        icon->button = root->gameObject()->AddComponent<engine::Button>();
        icon->button->SetTargetGraphic(buttonImage);
        icon->levelImage = Image("Picture", root);
        icon->wakuImage = Image("Frame", root);
        icon->star1 = Image("Star1", root);
        icon->star2 = Image("Star2", root);
        icon->star3 = Image("Star3", root);
        icon->okStar = okStar_;
        icon->ngStar = ngStar_;
        // Inactive, so that the template itself is neither drawn nor tapped.
        root->gameObject()->SetActive(false);
        return icon;
    }

    // Declared first and so destroyed last: the sprites below are released while the world still
    // stands. The raw pointers own nothing.
    engine::testing::World world_;
    engine::RectTransform* canvas_;
    std::shared_ptr<engine::Sprite> okStar_, ngStar_;
    LevelIcon* iconTemplate_;
};
