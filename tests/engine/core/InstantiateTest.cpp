/*
 * Checks what engine::Instantiate copies and what it leaves out. Two small component types are the
 * subjects: one is cloneable and remaps its reference, the other derives from plain Component and
 * is dropped from the copy. Both tests build their objects inside a testing World, clone one of
 * them and then inspect the result.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

namespace {

// Points at another object; after a copy it must point at that object's copy when the target
// was copied too.
struct Pointer : engine::Cloneable<Pointer> {
    engine::Ref<engine::GameObject> target;
    int value = 0;
    // False on an original whose target is assigned after AddComponent has already run Awake, so a
    // true value in a copy can only come from the copy's own Awake.
    bool awokeWithTarget = false;
    void Awake() override { awokeWithTarget = static_cast<bool>(target); }
    void RemapReferences(const engine::CloneMap& map) override { target = map.Remap(target); }
};

struct NotCopyable : engine::Component {};

TEST(Instantiate, DeepCopiesChildrenComponentsAndInternalReferences) {
    engine::testing::World world;
    auto* outside = engine::GameObject::Create("outside");
    auto* root = engine::GameObject::Create("root");
    root->SetLayer(9);
    root->transform().SetLocalPosition({1, 2, 3});
    auto* child = engine::GameObject::Create("child", &root->transform());
    child->SetActive(false);
    auto* toChild = root->AddComponent<Pointer>();
    toChild->target = child;
    toChild->value = 7;
    // The target lies outside the cloned tree, so the clone map must hand the same object back.
    child->AddComponent<Pointer>()->target = outside;

    auto* copy = engine::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "root(Clone)");
    EXPECT_EQ(copy->layer(), 9);
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vector3{1, 2, 3}));
    ASSERT_EQ(copy->transform().childCount(), 1);
    auto* copiedChild = copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copiedChild->name(), "child");
    EXPECT_FALSE(copiedChild->activeSelf());

    auto* p = copy->GetComponent<Pointer>();
    ASSERT_NE(p, toChild);
    EXPECT_EQ(p->value, 7);
    EXPECT_EQ(p->target.get(), copiedChild) << "inside the copy: points at the copy";
    EXPECT_TRUE(p->awokeWithTarget) << "references are remapped before Awake";
    EXPECT_EQ(copiedChild->GetComponent<Pointer>()->target.get(), outside) << "outside the copy: unchanged";
    EXPECT_EQ(toChild->target.get(), child) << "the original is untouched";
}

TEST(Instantiate, UnderAParentAndSkippingUncopyableComponents) {
    // Declared before the world so that it is still there when teardown makes the probe write to
    // it.
    std::vector<std::string> j;
    engine::testing::World world;
    auto* parent = engine::GameObject::Create("parent");
    auto* original = engine::GameObject::Create("o");
    original->AddComponent<NotCopyable>();
    original->AddComponent<enginetest::Probe>(&j, "o");
    // Drops the original's own Awake and OnEnable. The cloned probe keeps the name "o" and the
    // journal pointer, so what follows comes from the copy.
    j.clear();
    auto* copy = engine::Instantiate(original, &parent->transform());
    EXPECT_EQ(copy->parentObject(), parent);
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
    EXPECT_EQ(j, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
    EXPECT_EQ(engine::Instantiate(static_cast<const engine::GameObject*>(nullptr)), nullptr);
}

}  // namespace
