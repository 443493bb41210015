/*
 * Checks what a renderer shares with others and what it owns. A MeshRenderer exposes its current
 * material through sharedMaterial() and swaps in a private copy when material() is first asked
 * for, while Instantiate carries the current material, sprite, tint and order over to the new
 * object. Tests that create GameObjects do so while a testing::World is alive.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Sprite.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"

namespace engine {
namespace {

TEST(MeshRendererMaterial, SharedUntilARendererAsksForItsOwn) {
    testing::World world;
    auto red = std::make_shared<Material>(Color::red(), "red");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(red);
    rb->SetSharedMaterial(red);

    red->color = Color::blue();
    EXPECT_EQ(rb->sharedMaterial()->color, Color::blue()) << "one shared material, seen by both";

    // material() makes the copy here and installs it as ra's current one, so sharedMaterial()
    // below already gives the green copy while red stays blue.
    ra->material().color = Color::green();
    EXPECT_EQ(ra->sharedMaterial()->color, Color::green());
    EXPECT_EQ(red->color, Color::blue()) << "the private copy leaves the shared one alone";
    EXPECT_EQ(ra->material().name(), "red");
    Material* own = &ra->material();
    EXPECT_EQ(&ra->material(), own) << "asking again gives the same private copy";

    // A copied object shares the original's current material until it asks for its own.
    GameObject* copy = Instantiate(a);
    auto* rc = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->sharedMaterial().get(), own);
    // rc still points at ra's private copy before this call, so treating that copy as rc's own
    // would turn ra white too.
    rc->material().color = Color::white();
    EXPECT_EQ(ra->material().color, Color::green()) << "the copy's change must not reach the original";

    MeshRenderer bare;
    EXPECT_EQ(bare.material().color, Color::white()) << "no material: a default one is made";
}

TEST(MeshRendererMaterial, MainTextureMayBeARenderTarget) {
    Material m;
    auto target = std::make_shared<RenderTexture>(8, 8);
    m.mainTexture = target;
    // Read before the write, so before + 1 shows that SetPixel and MarkChanged together advance
    // the revision by exactly one.
    const auto before = m.mainTexture->revision();
    target->contents().SetPixel(0, 0, Color::red());
    target->MarkChanged();
    EXPECT_EQ(m.mainTexture->revision(), before + 1);
    EXPECT_EQ(m.mainTexture->pixels().GetPixel(0, 0), Color::red());
}

TEST(SpriteRendererCopy, InstantiateKeepsSpriteColourAndOrder) {
    testing::World world;
    auto texture = std::make_shared<Texture2D>(16, 16);
    GameObject* g = GameObject::Create("frame");
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(texture, {0, 0, 16, 16});
    // Differs from opaque white only in alpha, so a copy that lost alpha would fail.
    r->color = Color(1, 1, 1, 0);
    r->sortingOrder = 3;
    auto* copy = Instantiate(g)->GetComponent<SpriteRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sprite, r->sprite) << "sprites are shared, not duplicated";
    EXPECT_EQ(copy->color, r->color);
    EXPECT_EQ(copy->sortingOrder, 3);
}

}  // namespace
}  // namespace engine
