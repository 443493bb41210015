#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;

/// The engine's rules for calling component hooks when objects are created, (de)activated and
/// destroyed; shared by GameObject, Transform and Engine so the order is the same everywhere.
class Lifecycle {
public:
    /// Awake (once) and OnEnable for a component whose object is active in the hierarchy.
    static void Enable(Component& c);
    /// OnDisable for a component that had OnEnable, and the end of its routines.
    static void Disable(Component& c);
    /// Recomputes activeInHierarchy below `root` and runs Enable/Disable where it changed.
    static void RefreshActive(GameObject& root);
    /// Collects `root` and every descendant, parents before children.
    static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    /// Marks the object, its descendants and their components as pending destruction.
    static void MarkDestroyPending(GameObject& root);
    /// OnDisable and OnDestroy for every component below `root`; routines end.
    static void TearDown(GameObject& root);
    /// OnDisable and OnDestroy for one component.
    static void TearDown(Component& c);
    /// Deep copy for Instantiate: the whole tree is built and its references remapped before
    /// any Awake runs, so a copy never wakes up pointing at the original.
    static GameObject* Copy(const GameObject& original, Transform* parent);
    // Building blocks of Copy: no hooks run.
    static std::unique_ptr<GameObject> NewObject(const std::string& name);
    static void SetActiveFlag(GameObject& g, bool active);
    static void AttachQuietly(GameObject& g, std::unique_ptr<Component> c);
    static void AdoptQuietly(GameObject& parent, std::unique_ptr<GameObject> child);
};

}  // namespace engine
