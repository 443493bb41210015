// The banner backdrop: its height by device, where its covers lie for each banner position, the
// ad manager showing and putting it away with the banner, and the strip a layout keeps for both.
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "vellum/ads/AdManagerFixture.h"
#include "vellum/ads/ui/BannerBackground.h"
#include "vellum/ads/ui/BannerStrip.h"

namespace {

using Vellum::Ads::AdMediationType;
using Vellum::Ads::AdPosition;
using Vellum::Ads::BannerBackground;
using Vellum::Ads::BannerStrip;
using Platform = engine::RuntimePlatform;

// The cases sit on both sides of each height limit: above 720 dp the banner takes 90 dp, above 400
// dp it takes 50 dp, and at 400 dp or less 32 dp. The result is in pixels, so 801 px at density 2
// is 400.5 dp and gives 50 x 2 = 100, while 800 px is exactly 400 dp and gives 32 x 2 = 64.
TEST(BannerBackgroundHeight, FollowsThePlatformAndTheScreenHeightInDensityIndependentPixels) {
    struct Case {
        const char* name;
        BannerBackground::Facts facts;
        int pixels;
    };
    auto android = [](int height, float density) {
        BannerBackground::Facts f;
        f.screenHeightPixels = height;
        f.density = density;
        return f;
    };
    // No screen height is set here, because these cases turn on the model and the orientation. At
    // density 3 the expected pixels come from 90, 50 and 32 dp: 270 for the iPad, 150 for the
    // upright iPhone and 96 for the one on its side.
    auto other = [](const char* model, bool portrait) {
        BannerBackground::Facts f;
        f.platform = Platform::IPhonePlayer;
        f.deviceModel = model;
        f.portrait = portrait;
        f.density = 3.0f;
        return f;
    };
    // The screen is the same as the tall phone's, so the drop from 180 to 100 px comes from this
    // flag alone: the 90 dp banner gives way to the 50 dp one.
    BannerBackground::Facts waterfall = android(1920, 2.0f);
    waterfall.realWaterfallAds = true;
    const Case cases[] = {
        // 720 dp is 1440 px at density 2: a 1920 px screen is taller, so the tall banner's 90 dp.
        {"tall Android phone", android(1920, 2.0f), 180},
        {"exactly 720 dp tall", android(1440, 2.0f), 100},
        {"just over 400 dp", android(801, 2.0f), 100},
        {"400 dp or less", android(800, 2.0f), 64},
        {"density 1, 640 px", android(640, 1.0f), 50},
        {"real ads through the waterfall", waterfall, 100},
        {"iPad", other("iPad13,4", true), 270},
        {"iPhone upright", other("iPhone14,2", true), 150},
        {"iPhone on its side", other("iPhone14,2", false), 96},
    };
    for (const Case& c : cases) EXPECT_EQ(BannerBackground::CalcBannerHeight(c.facts), c.pixels) << c.name;
}

// A 1080 x 1920 screen with 60 px outside the safe area at the bottom and 80 at the top.
class BannerBackgroundTest : public vellum_test::AdManagerFixture {
protected:
    BannerBackgroundTest() {
        world.engine().SetScreenSize(1080, 1920);
        // The rectangle is x, y, width and height, measured from the bottom: it ends at 60 + 1780
        // = 1840, which leaves 80 of the 1920 px above it.
        engine::Screen::SetSafeArea({0, 60, 1080, 1780});
    }
    // The safe area is static state that outlives the fixture, so it is put back to the empty
    // rectangle for whichever test runs next.
    ~BannerBackgroundTest() override { engine::Screen::SetSafeArea({}); }

    // Gives the image's place in screen pixels counted from the bottom edge, the same measure as
    // the safe area, so the two can be compared directly.
    static engine::Rect ScreenRectOf(const engine::Ref<engine::UIImage>& image) {
        return image->GetComponent<engine::RectTransform>()->ScreenRect();
    }
};

TEST_F(BannerBackgroundTest, ShowPaintsBothCoversInTheColourOrWhiteWhenItIsTransparent) {
    BannerBackground& backdrop = *Manager().GetBannerBackground();
    struct Case {
        engine::Color given, painted;
    };
    // Both cases share the same red, green and blue, so the zero alpha is what turns the second
    // one white. It also repaints a backdrop that is already shown.
    for (const Case& c : {Case{{0.2f, 0.4f, 0.6f, 1.0f}, {0.2f, 0.4f, 0.6f, 1.0f}},
                          Case{{0.2f, 0.4f, 0.6f, 0.0f}, engine::Color::white()}}) {
        backdrop.Show(c.given);
        EXPECT_TRUE(backdrop.IsShown());
        EXPECT_EQ(backdrop._innerCover->color(), c.painted);
        EXPECT_EQ(backdrop._outerCover->color(), c.painted);
    }
}

TEST_F(BannerBackgroundTest, CoversTheStripAtTheBannersEdgeAndTheScreenOutsideTheSafeAreaBeyondIt) {
    BannerBackground& backdrop = *Manager().GetBannerBackground();
    constexpr float band = 90.0f;  // a 1920 px screen at density 1
    struct Case {
        AdPosition position;
        float innerBottom;  // pixels from the screen's bottom edge
        bool outer;
        float outerFrom, outerTo;  // what the outer cover must span at least
    };
    // The inner cover lies inside the safe area, against the edge the banner uses. At the top it
    // starts at 1840 - 90 = 1750. Centred, it has (1780 - 90) / 2 = 845 px of the safe area below
    // it and so starts at 60 + 845 = 905.
    const Case cases[] = {
        {AdPosition::BottomCenter, 60.0f, true, 0.0f, 60.0f},
        {AdPosition::TopLeft, 1840.0f - band, true, 1840.0f, 1920.0f},
        {AdPosition::Centered, 60.0f + (1780.0f - band) / 2.0f, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        // The position belongs to the manager and is not passed to Show, so it has to be set
        // first. The step that follows lets the layout settle before the rectangles are read.
        Manager().bannerPosition = c.position;
        backdrop.Show(engine::Color::white());
        world.Step();
        const engine::Rect inner = ScreenRectOf(backdrop._innerCover);
        EXPECT_NEAR(inner.yMin(), c.innerBottom, 0.5f);
        EXPECT_NEAR(inner.height, band, 0.5f);
        EXPECT_NEAR(inner.xMin(), 0.0f, 0.5f);
        EXPECT_NEAR(inner.xMax(), 1080.0f, 0.5f);
        // A centred banner touches no edge of the safe area, so there is nothing beyond it to
        // cover and the outer cover is switched off.
        EXPECT_EQ(backdrop._outerCover->gameObject()->activeSelf(), c.outer);
        if (!c.outer) continue;
        const engine::Rect outer = ScreenRectOf(backdrop._outerCover);
        // These two are one-sided: the outer cover may reach past the edge of the screen, but it
        // must not leave part of the unsafe strip bare.
        EXPECT_LE(outer.yMin(), c.outerFrom + 0.5f);
        EXPECT_GE(outer.yMax(), c.outerTo - 0.5f);
        // The side facing the banner has to be exact, or the covers would overlap or leave a gap.
        // For a bottom banner that is the outer cover's upper side, at 60; for a top banner it is
        // the lower side, at 1840.
        EXPECT_NEAR(c.outerFrom == 0.0f ? outer.yMax() : outer.yMin(), c.outerFrom == 0.0f ? c.outerTo : c.outerFrom,
                    0.5f)
            << "it starts at the safe area's edge";
    }
}

TEST_F(BannerBackgroundTest, LaysItselfOutAgainWhenTheScreenChangesSize) {
    BannerBackground& backdrop = *Manager().GetBannerBackground();
    // Without insets the band can take the whole width, so the right edge is checked against the
    // plain screen width.
    engine::Screen::SetSafeArea({});
    backdrop.Show(engine::Color::white());
    // Show is not called again after this, so the new layout has to come from the backdrop
    // noticing the size by itself during the step. At density 1 the height is 640 dp, between the
    // limits of 400 and 720.
    world.engine().SetScreenSize(600, 640);
    world.Step();
    const engine::Rect inner = ScreenRectOf(backdrop._innerCover);
    EXPECT_NEAR(inner.height, 50.0f, 0.5f) << "a 640 px screen gets the 50 dp band";
    EXPECT_NEAR(inner.xMax(), 600.0f, 0.5f);
}

// The manager shows the backdrop with the banner only for an adapter that asks for it, hides it
// with the banner and makes a new one after the banner was destroyed.
class BannerBackgroundByAdapterTest : public BannerBackgroundTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BannerBackgroundByAdapterTest, TheManagerShowsItWithTheBannerOnlyWhenTheAdapterAsks) {
    const bool asks = GetParam();
    adapter->ShouldShowVellumCommonBannerBackground = asks;
    AdManager& m = Manager();
    m.bannerBackgroundColor = {0.9f, 0.8f, 0.7f, 1.0f};
    Ready();
    ASSERT_EQ(adapter->CountOf("LoadBanner"), 1);
    adapter->EmitBannerLoadedEvent("bn-unit");
    Frame();
    // The object is looked up by name because GetBannerBackground hands out a backdrop even when
    // no banner was loaded, as the tests above rely on. Asking the manager here would not tell
    // whether the banner brought it up.
    ASSERT_EQ(engine::Find(BannerBackground::ObjectName) != nullptr, asks);
    if (!asks) return;
    EXPECT_TRUE(m.GetBannerBackground()->IsShown());
    EXPECT_EQ(m.GetBannerBackground()->_innerCover->color(), m.bannerBackgroundColor);
    m.HideBanner();
    EXPECT_FALSE(m.GetBannerBackground()->IsShown());
    // This reference is kept to follow the old object: it turns false once that object is
    // destroyed, which the step after DestroyBanner gives time for.
    engine::Ref<BannerBackground> old = m.GetBannerBackground();
    m.DestroyBanner();
    world.Step();
    EXPECT_FALSE(old) << "destroyed with the banner";
    EXPECT_NE(m.GetBannerBackground(), nullptr) << "made again for the next banner";
}

INSTANTIATE_TEST_SUITE_P(Adapters, BannerBackgroundByAdapterTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("AsksForIt") : std::string("DoesNotAsk");
                         });

TEST_F(BannerBackgroundTest, TheStripIsKeptOnlyWhileRealBannersAreInUse) {
    struct Case {
        const char* name;
        bool available, usesBanner, development;
        AdPosition position;
        BannerStrip::Room room;
    };
    const Case cases[] = {
        {"release, banner at the bottom", true, true, false, AdPosition::BottomCenter, {90 + 60, 0}},
        {"release, banner at the top", true, true, false, AdPosition::TopRight, {0, 90 + 80}},
        {"centred banner: reserved, but no edge to keep", true, true, false, AdPosition::Centered, {}},
        {"no banner", true, false, false, AdPosition::BottomCenter, {}},
        {"ads switched off", false, true, false, AdPosition::BottomCenter, {}},
        {"development build: dummy ads, no banner drawn", true, true, true, AdPosition::BottomCenter, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetDebugBuild(c.development);
        AdManager& m = Manager();
        m.isAvailable = c.available;
        m.usesBanner = c.usesBanner;
        m.bannerPosition = c.position;
        // The position plays no part in whether the strip is reserved. A centred banner therefore
        // counts as reserved although its room is zero at both edges.
        EXPECT_EQ(BannerStrip::IsReserved(), c.available && c.usesBanner && !c.development);
        const BannerStrip::Room room = BannerStrip::ReservedRoom();
        // Both edges are compared in each case, so a bottom banner must keep 90 + 60 = 150 px
        // below and nothing above, and a top one 90 + 80 = 170 px above and nothing below.
        EXPECT_EQ(room.bottom, c.room.bottom);
        EXPECT_EQ(room.top, c.room.top);
    }
    // The last case leaves the static development flag on. The loop checks with EXPECT, which
    // carries on after a failure, so this line is still reached; an ASSERT there would return
    // early and leave the flag set for later tests.
    engine::Application::SetDebugBuild(false);
}

}  // namespace
