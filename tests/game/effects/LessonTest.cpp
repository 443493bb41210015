#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"
#include "game/effects/DestroyCanvas.h"
#include "game/effects/EffectsFixture.h"
#include "game/effects/PinchTutorial.h"
#include "game/effects/LessonSteps.h"
#include "game/text/LangLocalizer.h"

namespace {

using Step = LessonSteps::Step;
using Seen = LessonSteps::Seen;

// One frame of a lesson: what the player had done by then, and the line that must show.
struct Frame {
    Seen seen;
    Step shows;
};

TEST(LessonStepsTest, EachLineStaysUntilItsStepIsDoneOnceAndDoneStaysDone) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"in order",
         {{{}, Step::Mix},
          {{.matched = true}, Step::Paint},
          {{.matched = true, .painted = true}, Step::Painted},
          {{.matched = true, .painted = true, .doneShown = true}, Step::Done},
          {{.matched = true, .painted = true, .doneShown = true, .finished = true}, Step::Over}}},
        // The match is seen on one frame only (the mixing marks go, a palette clear brings back
        // nothing): the mix line does not come back.
        {"a match is remembered", {{{.matched = true}, Step::Paint}, {{}, Step::Paint}}},
        {"paint is remembered", {{{.matched = true, .painted = true}, Step::Painted}, {{}, Step::Painted}}},
        // Painting before the first match teaches nothing about mixing yet.
        {"painting first still asks for the mix",
         {{{.painted = true}, Step::Mix}, {{.matched = true}, Step::Painted}}},
        {"Done shows before anything was painted", {{{.matched = true, .doneShown = true}, Step::Paint}}},
        {"finished at any point ends it", {{{.finished = true}, Step::Over}, {{}, Step::Over}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LessonSteps steps;
        for (std::size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(steps.Next(c.frames[i].seen), c.frames[i].shows) << "frame " << i;
    }
}

// Every line the player reads exists in the three languages, and each is its own text.
TEST(LessonStepsTest, EveryLineIsInTheGameTextTableInAllThreeLanguages) {
    engine::testing::World world{{.freshDataDirectory = false}};
    std::vector<std::string> ids;
    for (Step s : {Step::Mix, Step::Paint, Step::Painted, Step::Done, Step::Over})
        if (const char* id = LessonSteps::TextId(s)) ids.emplace_back(id);
    ids.emplace_back("lesson.zoom");
    ASSERT_EQ(ids.size(), 4u);
    for (int language : {LangLocalizer::English, LangLocalizer::Japanese, LangLocalizer::Chinese}) {
        SCOPED_TRACE(language);
        LangLocalizer::SetRunLanguage(language);
        std::set<std::string> texts;
        for (const std::string& id : ids) {
            const std::string text = LangLocalizer::Loc(id);
            EXPECT_NE(text, id) << "missing from the table";
            EXPECT_FALSE(text.empty()) << id;
            texts.insert(text);
        }
        EXPECT_EQ(texts.size(), ids.size());
    }
}

using PinchLesson = EffectsFixture;

// The zoom card says how, and it goes once the player has zoomed, by whatever means; left alone
// it stays.
TEST_F(PinchLesson, TheZoomCardSaysHowAndGoesOnceThePlayerHasZoomed) {
    auto* card = engine::GameObject::Create("PinchTutorialCanvas");
    auto* group = card->AddComponent<engine::CanvasGroup>();
    auto* lesson = card->AddComponent<PinchTutorial>();
    lesson->text = engine::GameObject::Create("Text", &card->transform())->AddComponent<engine::UIText>();
    lesson->hint = engine::GameObject::Create("Hint", &card->transform())->AddComponent<engine::UIText>();
    card->AddComponent<DestroyCanvas>()->canvasGroup = group;
    engine::Ref<engine::GameObject> cardRef = card;
    Begin();
    EXPECT_EQ(lesson->text->text(), LangLocalizer::Loc("tutorial.zoom"));
    EXPECT_EQ(lesson->hint->text(), LangLocalizer::Loc("lesson.zoom"));

    Seconds(2.0);
    ASSERT_TRUE(cardRef) << "not zoomed yet";
    effects_->ZoomIn();
    Seconds(0.5);
    EXPECT_FALSE(cardRef);
}

}  // namespace
