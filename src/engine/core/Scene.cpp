/*
 * Forwards scene registration, loading and queries to the current engine. With no current engine,
 * requests are dropped silently and queries give an empty list, null or false.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defined here because destroying the unique_ptr roots needs the complete GameObject, which the
// header only forward declares.
Scene::~Scene() = default;

std::vector<Scene*> LoadedScenes() {
    Engine* e = Engine::Current();
    return e ? e->loadedScenes() : std::vector<Scene*>{};
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    if (Engine* e = Engine::Current()) e->RegisterScene(name, std::move(builder));
}

void SceneManager::LoadScene(const std::string& name) {
    if (Engine* e = Engine::Current()) e->LoadScene(name);
}

Scene* SceneManager::GetActiveScene() {
    Engine* e = Engine::Current();
    return e ? &e->activeScene() : nullptr;
}

bool SceneManager::IsRegistered(const std::string& name) {
    Engine* e = Engine::Current();
    return e && e->IsSceneRegistered(name);
}

}  // namespace engine
