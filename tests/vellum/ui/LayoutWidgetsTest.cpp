// The layout helpers of the UI kit: gauge, safe area, uniform scaler, named layouts, rect edges.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "vellum/ui/DisplayMetricsUtil.h"
#include "vellum/ui/Gauge.h"
#include "vellum/ui/RectTransformScaler.h"
#include "vellum/ui/RectTransformValuesContainer.h"
#include "vellum/ui/SafeAreaBounds.h"
#include "vellum/ui/UIExtensions.h"

namespace {

using engine::Vector2;
using namespace Vellum::UI;

// Checks the helpers that size, scale and place UI rects, each against numbers that can be worked
// out by hand. Most tests create rects centred on a shared canvas, set a component's inputs, apply
// it, and read back the rect's size, anchors or scale. Several run a table of cases through one
// loop, where later rows either get a fresh rect or overwrite every input. The safe area and
// density tests also depend on the engine's screen values.
class UIKitLayout : public ::testing::Test {
protected:
    // Without a parent the rect goes under the canvas root; its anchor and pivot are at the centre
    // until a test changes them.
    engine::RectTransform* Rect(const char* name, Vector2 size, engine::RectTransform* parent = nullptr) {
        auto* rt = engine::CreateUIObject(name, parent ? parent : root);
        engine::Place(rt, {0.5f, 0.5f}, {0, 0}, size);
        return rt;
    }
    engine::testing::World world;
    engine::RectTransform* root = engine::CreateCanvas()->GetComponent<engine::RectTransform>();
};

TEST_F(UIKitLayout, GaugeClampsTheRatioAndSizesOnlyAnEdgePivotedBar) {
    auto* frame = Rect("frame", {600, 40});
    struct Case {
        Vector2 pivot;
        float ratio;
        Vector2 size;  // expected bar size
    };
    // The frame is 600 x 40. A pivot on the left or right edge sizes the width, so 0.25 gives 150;
    // one on the bottom edge sizes the height, so 0.5 gives 20. A centred pivot leaves the bar
    // alone, and at the corner the horizontal edge wins, so only the width drops to 0. Ratios 1.5
    // and -1 count as 1 and 0.
    for (const Case& c : std::vector<Case>{{{0, 0.5f}, 1.5f, {600, 10}},
                                           {{1, 0.5f}, 0.25f, {150, 10}},
                                           {{0.5f, 0}, 0.5f, {10, 20}},
                                           {{0.5f, 0.5f}, 0.5f, {10, 10}},
                                           {{0, 0}, -1.0f, {0, 10}}}) {
        auto* bar = Rect("bar", {10, 10}, frame);
        bar->SetPivot(c.pivot);
        // Each round adds another gauge to the same frame, with its own bar, and the checks read
        // the newest one.
        auto* gauge = frame->gameObject()->AddComponent<Gauge>();
        gauge->bar = bar;
        gauge->SetRatio(c.ratio);
        EXPECT_EQ(bar->sizeDelta(), c.size) << "pivot " << c.pivot.x << "," << c.pivot.y;
        EXPECT_GE(gauge->GetRatio(), 0.0f);
        EXPECT_LE(gauge->GetRatio(), 1.0f);
    }
}

TEST_F(UIKitLayout, SafeAreaKeepsAnchorsOnAFullScreenAndClampsUnderANotchFromTheFirstAnchors) {
    auto* rt = Rect("panel", {0, 0});
    // The full-stretch anchors are set before the component exists, because it keeps the first
    // anchors it sees as the base for later fits.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    auto* bounds = rt->gameObject()->AddComponent<SafeAreaBounds>();
    engine::Screen::SetSize(1000, 2000);
    bounds->ApplySafeArea();
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));

    engine::Screen::SetSafeArea({0, 0, 1000, 1900});  // a 100-pixel notch at the top
    bounds->ApplySafeArea();
    // 1900 of 2000 pixels are left below the notch, so the top anchor becomes 0.95 while the
    // bottom one stays at 0.
    EXPECT_FLOAT_EQ(rt->anchorMax().y, 0.95f);
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));

    // Fitting again starts from the anchors first seen, not from the clamped ones.
    engine::Screen::SetSafeArea({});
    bounds->ApplySafeArea();
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
}

TEST_F(UIKitLayout, ScalerFollowsTheTighterAxisWithinItsMode) {
    struct Case {
        RectTransformScaler::ScaleMode mode;
        Vector2 size;
        float scale;
    };
    using Mode = RectTransformScaler::ScaleMode;
    // The scale is the smaller of width / 200 and height / 200, then held to the mode. 400 x 900
    // gives 2, which ShrinkOnly caps at 1; 100 x 900 gives 0.5, which ExpandOnly raises to 1; 300
    // x 150 takes 0.75 from its height, not 1.5 from its width.
    for (const Case& c : std::vector<Case>{{Mode::ShrinkOnly, {400, 900}, 1.0f},
                                           {Mode::ShrinkOnly, {100, 900}, 0.5f},
                                           {Mode::ExpandOnly, {100, 900}, 1.0f},
                                           {Mode::ExpandOnly, {400, 900}, 2.0f},
                                           {Mode::ExpandAndShrink, {300, 150}, 0.75f}}) {
        auto* rt = Rect("scaled", c.size);
        auto* scaler = rt->gameObject()->AddComponent<RectTransformScaler>();
        scaler->prefferedSize[0] = 200;
        scaler->prefferedSize[1] = 200;
        scaler->scaleMode = c.mode;
        scaler->Apply();
        EXPECT_FLOAT_EQ(rt->transform().localScale().x, c.scale) << c.size.x << "x" << c.size.y;
        // Only the plane of the UI is scaled; depth keeps its factor of 1.
        EXPECT_FLOAT_EQ(rt->transform().localScale().z, 1.0f);
    }
}

TEST_F(UIKitLayout, ScalerReactsWhenItsRectChangesAndTakesTheCurrentSizeAsPreferred) {
    auto* rt = Rect("scaled", {300, 200});
    auto* scaler = rt->gameObject()->AddComponent<RectTransformScaler>();
    // The preferred size becomes 300 x 200, so the first step finds nothing to scale.
    scaler->SetPreferredSizeWithCurrentSize();
    EXPECT_EQ(scaler->prefferedSize[0], 300);
    world.Step();
    EXPECT_FLOAT_EQ(rt->transform().localScale().x, 1.0f);
    rt->SetSizeDelta({150, 200});
    // Apply is not called: the step alone must pick up the new size. The width gives 150 / 300 =
    // 0.5 and the height 1, and the smaller one counts.
    world.Step();
    EXPECT_FLOAT_EQ(rt->transform().localScale().x, 0.5f);
}

TEST_F(UIKitLayout, NamedLayoutsSnapshotAndRestoreEveryRectAndRefuseUnknownOnes) {
    auto* a = Rect("a", {100, 50});
    auto* b = Rect("b", {30, 30});
    auto* container = root->gameObject()->AddComponent<RectTranformValuesContainer>();
    // Values are matched to rects by their place in this list, so its order has to stay the same
    // between taking a layout and applying it.
    container->rects = {a, b};
    // The return value is the new layout's index, which ApplyRectTransform accepts as well as a
    // name.
    EXPECT_EQ(container->AddCurrentRectTransformValues(), 0);
    container->list[0].name = "Mobile";
    // From here on the rects differ from layout 0 in size, pivot, position and scale, so restoring
    // it has to write all four.
    a->SetSizeDelta({500, 500});
    a->SetPivot({0, 1});
    b->SetAnchoredPosition({70, -20});
    b->transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(container->AddCurrentRectTransformValues(), 1);
    // A layout that was not renamed is called after its index.
    EXPECT_EQ(container->list[1].name, "Element 1");

    EXPECT_TRUE(container->ApplyRectTransform("Mobile"));
    EXPECT_EQ(a->sizeDelta(), Vector2(100, 50));
    EXPECT_EQ(a->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(b->anchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
    EXPECT_TRUE(container->ApplyRectTransform(1));
    EXPECT_EQ(a->sizeDelta(), Vector2(500, 500));
    EXPECT_EQ(b->anchoredPosition(), Vector2(70, -20));

    // Two layouts exist, so 2 is the first index past the end. A refused call leaves the rects as
    // layout 1 set them, which the last two checks build on.
    EXPECT_FALSE(container->ApplyRectTransform(2));
    EXPECT_FALSE(container->ApplyRectTransform(-1));
    EXPECT_FALSE(container->ApplyRectTransform("Tablet"));
    // A layout with fewer values than rects writes only the ones it has.
    container->list[0].RemoveAt(1);
    EXPECT_TRUE(container->ApplyRectTransform(0));
    EXPECT_EQ(a->sizeDelta(), Vector2(100, 50));
    // The second rect lost its entry in layout 0 and therefore keeps the position from layout 1.
    EXPECT_EQ(b->anchoredPosition(), Vector2(70, -20));
}

TEST_F(UIKitLayout, EdgesOfPivotsAndAnchors) {
    auto* rt = Rect("r", {10, 10});
    struct Case {
        Vector2 pivot, anchorMin, anchorMax;
        HorizontalEdge hPivot, hAnchor;
        VerticalEdge vPivot, vAnchor;
    };
    // Equal anchors at 0, 0.5 or 1 name one edge, a 0 to 1 pair means Stretch, and other values
    // are Custom. On the vertical axis these helpers name 0 Top and 1 Bottom. The last row mixes
    // both: x from 0.2 to 0.4 is Custom, while y at 1 on both anchors is Bottom.
    for (const Case& c : std::vector<Case>{
             {{0, 0}, {0, 0}, {0, 0}, HorizontalEdge::Left, HorizontalEdge::Left, VerticalEdge::Top, VerticalEdge::Top},
             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, HorizontalEdge::Center, HorizontalEdge::Center,
              VerticalEdge::Middle, VerticalEdge::Middle},
             {{1, 1}, {0, 0}, {1, 1}, HorizontalEdge::Right, HorizontalEdge::Stretch, VerticalEdge::Bottom,
              VerticalEdge::Stretch},
             {{0.3f, 0.7f}, {0.2f, 1}, {0.4f, 1}, HorizontalEdge::Custom, HorizontalEdge::Custom, VerticalEdge::Custom,
              VerticalEdge::Bottom}}) {
        rt->SetPivot(c.pivot);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        EXPECT_EQ(UIExtensions::GetHorizontalPivot(*rt), c.hPivot);
        EXPECT_EQ(UIExtensions::GetVerticalPivot(*rt), c.vPivot);
        EXPECT_EQ(UIExtensions::GetHorizontalAnchor(*rt), c.hAnchor);
        EXPECT_EQ(UIExtensions::GetVerticalAnchor(*rt), c.vAnchor);
    }
}

TEST_F(UIKitLayout, OffsetsMoveOneCornerAndKeepTheOther) {
    auto* rt = Rect("r", {100, 40});
    // With the pivot at the lower-left corner and position 0, the rect spans (0, 0) to (100, 40)
    // as seen from its anchor.
    rt->SetPivot({0, 0});
    UIExtensions::SetOffsetMax(*rt, {150, 60});
    EXPECT_EQ(UIExtensions::GetOffsetMin(*rt), Vector2(0, 0));
    EXPECT_EQ(rt->sizeDelta(), Vector2(150, 60));
    UIExtensions::SetOffsetMin(*rt, {50, 10});
    EXPECT_EQ(UIExtensions::GetOffsetMax(*rt), Vector2(150, 60));
    // The upper corner stays at (150, 60), so moving the lower one to (50, 10) leaves 100 x 50.
    EXPECT_EQ(rt->sizeDelta(), Vector2(100, 50));
}

TEST_F(UIKitLayout, RadialCutsStartAtTheTopAndTheCentredOneTurnsByHalfTheAmount) {
    auto* image = Rect("ring", {100, 100})->gameObject()->AddComponent<engine::UIImage>();
    UIExtensions::CutOffRadial360Centerized(*image, 0.25f);
    EXPECT_EQ(image->fillMethod(), engine::FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin(), engine::FillOrigin::Top);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    // A quarter of the circle is 90 degrees, and turning by half of that centres the cut on the
    // starting direction.
    EXPECT_NEAR(image->transform().localEulerAngles().z, 45.0f, 1e-3f);
    UIExtensions::CutOffRadial360Top(*image, 2.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    // The earlier 45 degrees must be undone, so this helper resets the rotation as well as
    // clamping the amount to 1.
    EXPECT_NEAR(image->transform().localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(UIKitLayout, DensityConvertsBothWaysWithTheHalfPixelBias) {
    // The engine reports 160 dpi: density 1.
    EXPECT_FLOAT_EQ(DisplayMetricsUtil::Density(), 1.0f);
    // 10 x 1 + 0.5 is 10.5, which the integer overload truncates to 10 and the float overload
    // returns as it is. PxToDp takes the half off again.
    EXPECT_EQ(DisplayMetricsUtil::DpToPx(10), 10);
    EXPECT_FLOAT_EQ(DisplayMetricsUtil::DpToPx(10.0f), 10.5f);
    EXPECT_FLOAT_EQ(DisplayMetricsUtil::PxToDp(10.5f), 10.0f);
    EXPECT_EQ(DisplayMetricsUtil::WidthPixels(), engine::Screen::width());
}

}  // namespace
