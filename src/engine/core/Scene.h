#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A set of root objects loaded together; the engine keeps the active scene and the scene of
/// objects that survive loads.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class Lifecycle;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

/// The loaded scenes: the active scene first, then the objects that survive loads.
std::vector<Scene*> LoadedScenes();

/// Scene builders by name, and the request to load one (carried out at the end of the frame).
class SceneManager {
public:
    using Builder = std::function<void()>;
    /// Registers the function that fills a fresh scene of this name (it creates the objects).
    static void RegisterScene(const std::string& name, Builder builder);
    /// Replaces the active scene at the end of the frame; an unknown name is a logged error and
    /// no change.
    static void LoadScene(const std::string& name);
    static Scene* GetActiveScene();
    static bool IsRegistered(const std::string& name);
};

}  // namespace engine
