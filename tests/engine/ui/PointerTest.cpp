// Pointer queries and dispatch: what the pointer hits, and when buttons click.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"

namespace {

using engine::Vector2;

// A canvas at reference size: a back panel and a front panel overlapping at (540, 960).
class UIPointer : public ::testing::Test {
protected:
    // Back covers x 240..840, y 660..1260 and front covers x 440..840, y 760..1160. Front is
    // created after back under the same parent, which puts it on top; the expected hit orders
    // depend on that.
    UIPointer() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        root = engine::CreateCanvas()->GetComponent<engine::RectTransform>();
        back = Image("back", {540, 960}, {600, 600});
        front = Image("front", {640, 960}, {400, 400});
    }
    // The anchor is the parent's lower-left corner, so `centre` counts from there and not from the
    // screen's corner. A null parent means the canvas root.
    engine::UIImage* Image(const char* name, Vector2 centre, Vector2 size, engine::RectTransform* parent = nullptr) {
        auto* rt = engine::CreateUIObject(name, parent ? parent : root);
        engine::Place(rt, {0, 0}, centre, size);
        return rt->gameObject()->AddComponent<engine::UIImage>();
    }
    // Keeps the order RaycastAll returns, so comparing the names also checks which object is on
    // top.
    static std::vector<std::string> Names(Vector2 p) {
        std::vector<std::string> out;
        for (auto& h : engine::EventSystem::RaycastAll(p)) out.push_back(h.gameObject->name());
        return out;
    }

    // Built before the constructor body runs, so the world already exists when the first object is
    // created.
    engine::testing::World world;
    engine::RectTransform* root;
    engine::UIImage* back;
    engine::UIImage* front;
};

TEST_F(UIPointer, RaycastAllListsHitsTopmostFirstAndSkipsWhatCannotBeHit) {
    EXPECT_EQ(Names({540, 960}), (std::vector<std::string>{"front", "back"}));
    // x 300 is inside back (from 240) but left of front (from 440).
    EXPECT_EQ(Names({300, 960}), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(Names({50, 50}).empty());
    front->SetRaycastTarget(false);
    EXPECT_EQ(Names({540, 960}), (std::vector<std::string>{"back"}));
    // Made a target again first, so that only the inactive state can explain the next miss.
    front->SetRaycastTarget(true);
    front->gameObject()->SetActive(false);
    EXPECT_EQ(Names({540, 960}), (std::vector<std::string>{"back"}));
}

TEST_F(UIPointer, HigherSortingOrderCanvasComesFirst) {
    // The popup shares the point (540, 960) with front and back, so its canvas's sorting order of
    // 10 has to put it ahead of both.
    auto* overlay = engine::CreateCanvas("Overlay", 10)->GetComponent<engine::RectTransform>();
    Image("popup", {540, 960}, {100, 100}, overlay);
    EXPECT_EQ(Names({540, 960}).front(), "popup");
}

TEST_F(UIPointer, GroupsThatDoNotBlockRaycastsLetThePointerThroughAndNestedOnesInherit) {
    auto* group = front->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* inner = Image("inner", {200, 200}, {50, 50}, front->rectTransform());  // child of front, at (640, 960)
    (void)inner;
    group->SetBlocksRaycasts(false);
    // Inner has no group of its own; it drops out because it takes the setting from the group on
    // its parent, front.
    EXPECT_EQ(Names({640, 960}), (std::vector<std::string>{"back"}));
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    auto hits = engine::EventSystem::RaycastAll({640, 960});
    ASSERT_EQ(hits.size(), 3u);  // still hit: not interactable is not invisible
    EXPECT_EQ(hits[0].gameObject->name(), "inner");
    EXPECT_FALSE(hits[0].interactable);
    EXPECT_FALSE(hits[1].interactable);
    // The third hit is back, which lies outside the group and so stays interactable.
    EXPECT_TRUE(hits[2].interactable);
}

TEST_F(UIPointer, MasksClipHitsToTheirRect) {
    back->gameObject()->AddComponent<engine::RectMask>();
    // Back spans x 240..840, y 660..1260; spill x 540..940 around y 700, past back's right edge.
    auto* spill = Image("spill", {500, 40}, {400, 60}, back->rectTransform());
    (void)spill;
    // y 700 is below front's lower edge at 760, so front plays no part here. x 760 is inside both
    // spill and back.
    EXPECT_EQ(Names({760, 700}), (std::vector<std::string>{"spill", "back"}));
    // x 860 is within spill's 540..940 but past the mask's right edge at 840.
    EXPECT_EQ(Names({860, 700}), (std::vector<std::string>{})) << "spill's rect, outside the mask";
}

TEST_F(UIPointer, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    auto* button = front->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    struct Case {
        const char* what;
        Vector2 press, release;
        bool buttonInteractable, groupInteractable;
        int clicks;
    } cases[] = {
        {"press and release inside", {640, 960}, {650, 950}, true, true, 1},
        {"released outside", {640, 960}, {100, 100}, true, true, 0},
        {"pressed outside, released inside", {100, 100}, {640, 960}, true, true, 0},
        {"button not interactable", {640, 960}, {640, 960}, false, true, 0},
        {"group above not interactable", {640, 960}, {640, 960}, true, false, 0},
    };
    // The group sits on back and front is moved under it, so the last case disables the button
    // through an ancestor and not through its own flag.
    auto* group = back->gameObject()->AddComponent<engine::CanvasGroup>();
    front->rectTransform()->transform().SetParent(&back->rectTransform()->transform(), true);
    // Placed again because the position now counts from back's corner at (240, 660): 240 + 400 =
    // 640 and 660 + 300 = 960, the same screen spot as before.
    engine::Place(front->rectTransform(), {0, 0}, {400, 300}, {400, 400});  // back's local: centre (640, 960)
    for (const Case& c : cases) {
        clicks = 0;
        // Both flags are set for every case, so nothing carries over from the one before.
        button->SetInteractable(c.buttonInteractable);
        group->SetInteractable(c.groupInteractable);
        world.Press(c.press);
        // Press, move and release each get a frame of their own, so the event system meets them as
        // separate states.
        world.Step();
        world.Move(c.release);
        world.Step();
        world.Release(c.release);
        world.Step(2);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(UIPointer, ButtonTintsWhilePressedAndInsideAndWhenDisabled) {
    auto* button = front->gameObject()->AddComponent<engine::Button>();
    world.Step();
    EXPECT_EQ(front->tint(), button->colors().normalColor);
    world.Press({640, 960});
    world.Step();
    EXPECT_EQ(front->tint(), button->colors().pressedColor);
    // The pointer is still held down here; only its position has changed.
    world.Move({100, 100});
    world.Step();
    EXPECT_EQ(front->tint(), button->colors().normalColor) << "dragged off: no longer looks pressed";
    // Released before the button is disabled, so the last check sees the disabled colour without a
    // press in progress.
    world.Release({100, 100});
    world.Step();
    button->SetInteractable(false);
    world.Step();
    EXPECT_EQ(front->tint(), button->colors().disabledColor);
}

}  // namespace
