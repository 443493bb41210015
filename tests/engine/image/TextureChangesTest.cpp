// What a texture can tell a renderer about the texels changed since an upload it made.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/Texture2D.h"

namespace engine {
namespace {

// Two unknown answers match, and so do two empty rectangles wherever they lie, since an empty one
// means "nothing changed" and its position carries no meaning.
bool Same(const std::optional<TexelRect>& a, const std::optional<TexelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height) ||
           (a->empty() && b->empty());
}

TEST(TextureChanges, PartialAppliesAddUpUntilAWholeOne) {
    // Each apply: a rect, or none for a whole Apply().
    using Step = std::optional<TexelRect>;
    // The revision starts at 0 and each apply adds one, so since = 1 means "after the first
    // apply". A want of nullopt means the change is unknown and the whole image must be taken; an
    // empty rect means nothing changed. In the union row, x spans 2..6 and 10..12 and y spans 3..8
    // and 1..3, which gives {2, 1, 10, 7}.
    struct Case {
        const char* what;
        std::vector<Step> applies;
        std::uint64_t since;
        std::optional<TexelRect> want;
    } cases[] = {
        {"nothing after the asked revision", {std::nullopt}, 1, TexelRect{}},
        {"one stamp", {std::nullopt, TexelRect{2, 3, 4, 5}}, 1, TexelRect{2, 3, 4, 5}},
        {"two stamps make their union",
         {std::nullopt, TexelRect{2, 3, 4, 5}, TexelRect{10, 1, 2, 2}},
         1,
         TexelRect{2, 1, 10, 7}},
        {"only the stamps after the revision",
         {std::nullopt, TexelRect{2, 3, 4, 5}, TexelRect{10, 1, 2, 2}},
         2,
         TexelRect{10, 1, 2, 2}},
        {"a whole apply in between", {TexelRect{2, 3, 4, 5}, std::nullopt, TexelRect{10, 1, 2, 2}}, 1, std::nullopt},
        {"after the whole apply it is known again",
         {TexelRect{2, 3, 4, 5}, std::nullopt, TexelRect{10, 1, 2, 2}},
         2,
         TexelRect{10, 1, 2, 2}},
        {"clipped to the image", {std::nullopt, TexelRect{-3, 14, 6, 6}}, 1, TexelRect{0, 14, 3, 2}},
        {"never applied whole: from the start", {TexelRect{1, 1, 1, 1}}, 0, TexelRect{1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Texture2D t(16, 16);
        for (const Step& a : c.applies) a ? t.Apply(*a) : t.Apply();
        EXPECT_TRUE(Same(t.ChangedSince(c.since), c.want)) << c.what;
    }
}

TEST(TextureChanges, TooManyStampsSinceAnUploadMeanUnknown) {
    Texture2D t(16, 16);
    t.Apply();
    // The remainder keeps every stamp inside the 16-texel width, so none is clipped away to
    // nothing.
    for (int i = 0; i < 40; ++i) t.Apply(TexelRect{i % 16, 0, 1, 1});
    EXPECT_FALSE(t.ChangedSince(1)) << "the oldest stamps are forgotten";
    // Five recent stamps must still be remembered, while the 40 since revision 1 must not.
    EXPECT_TRUE(t.ChangedSince(t.revision() - 5));
}

}  // namespace
}  // namespace engine
