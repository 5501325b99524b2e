#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/scenes/AnimLoadSceneBase.hpp"
#include "foundation/scenes/LoadSceneSettings.hpp"

namespace engine {
class Canvas;
class GameObject;
class Scene;
}  // namespace engine

namespace KX_Library::Common {

// How a load request switches: a plain single-mode load, or one behind a transition.
enum class LoadType { Default = 0, LoadSceneAnim = 1 };

// The library's scene loader: switches to another scene at once, or behind a
// transition that covers the screen, hears the load's progress and uncovers
// it when the new scene is in. It lives on the root of the template
// "Load scene canvas", spawned under the persistent root (DDOL) on first use,
// so it survives the switches it makes.
//
// Order of one animated load: the transition's BeforeLoad completes;
// StartLoad; BeforeExitScene; the asynchronous single-mode load starts;
// UpdateLoad every frame (OnLoadingScene once, when progress first passes
// 0.5); when the load is done: onDone, EndLoad, and once EndLoad completes
// IsLoading turns false and OnSceneReady is raised. A Default load raises
// BeforeExitScene and loads; OnLoadSceneDone is then raised with IsLoading false.
// A second request while one runs starts another load (nothing guards it).
class LoadSceneManager : public engine::Behaviour {
    ENGINE_TYPE(LoadSceneManager)
    static constexpr const char* kCanvasTemplate = "Load scene canvas";

    // Every time the engine reports a scene loaded, with its name.
    static engine::Event<std::string> OnLoadSceneDone;
    // When a transition has finished uncovering the screen, with the scene's name.
    static engine::Event<std::string> OnSceneReady;
    // Just before a load starts.
    static engine::Event<> BeforeExitScene;
    // Once per animated load, when its progress first passes 0.5.
    static engine::Event<> OnLoadingScene;

    // True from a load request until the load is over.
    static bool IsLoading();
    static void SetIsLoading(bool loading);
    // The kind of the last load request.
    static LoadType CurrentLoadType();

    // The loader, set up on first use (Setup); nullptr, after an error log,
    // when the template "Load scene canvas" is missing or has no loader.
    static LoadSceneManager* Instance();
    static void Setup();

    engine::Ref<LoadSceneSettings> setting;
    // The active scene's name when the last animated load started.
    std::string LastScene;
    engine::Ref<AnimLoadSceneBase> animDefault;
    // Spawned non-default transitions, at most one per class.
    std::vector<engine::Ref<AnimLoadSceneBase>> listAnim;

    // Loads `sceneName`: Default at once; LoadSceneAnim behind the transition
    // made from `animPrefab` (the default transition when null). Returns the
    // transition in use, nullptr for a Default load. When no transition can be
    // had (the settings or template are missing) the load is made without one,
    // after an error log.
    AnimLoadSceneBase* LoadScene(const std::string& sceneName, const engine::GameObject* animPrefab = nullptr,
                                 std::function<void()> onDone = {}, LoadType loadSceneType = LoadType::LoadSceneAnim);
    // BeforeExitScene, then the single-mode load (applied at the end of the frame).
    void LoadSceneDefault(const std::string& sceneName);
    // The spawned transition of the template's class, spawning it the first time.
    AnimLoadSceneBase* GetAnim(const engine::GameObject& animPrefab);
    // A hidden copy of the template under the loader (under its canvas); nullptr with
    // "Cannot spawn anim <name>" when the copy has no transition.
    AnimLoadSceneBase* SpawnAnim(const engine::GameObject& animPrefab);
    // Destroys every spawned non-default transition; the default one stays.
    void RemoveAllAnimObj();
    // The active scene's name ("" when none).
    std::string CurrentScene() const;
    void Preload() {}

    LoadSceneManager() = default;
    LoadSceneManager(const LoadSceneManager& other);

    void remapReferences(const engine::CloneMap& map) override;

private:
    // The loader's canvas: on its object, or on a child when the object cannot
    // carry one (a template root has a plain transform).
    engine::Canvas* canvas() const;
    void SettingCanvas();
    void FreeRAM();
    void onEngineSceneLoaded(engine::Scene& scene, engine::LoadMode mode);
    engine::Routine LoadSceneAnimIE(std::string sceneName, engine::Ref<AnimLoadSceneBase> anim,
                                    std::function<void()> onDone);

    static engine::Ref<LoadSceneManager> _instance;
    static bool isLoading;
    static LoadType currentLoadType;
};

}  // namespace KX_Library::Common
