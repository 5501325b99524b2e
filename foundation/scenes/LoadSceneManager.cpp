/*
 * Runs scene switches through one shared object that Instance creates on demand. LoadScene records
 * the request in static flags, then either loads directly or lets a transition cover the screen
 * first and starts the routine LoadSceneAnimIE from that transition's callback. The routine passes
 * progress to the transition and ends the load through the EndLoad callback, whereas a Default
 * load is ended by the engine's scene-loaded event. Which of the two clears isLoading depends on
 * currentLoadType, so both flags have to be kept in step.
 */
#include "foundation/scenes/LoadSceneManager.hpp"

#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "foundation/app/DDOL.hpp"
#include "foundation/common/LoadSource.hpp"

ENGINE_REGISTER_TYPE(KX_Library::Common::LoadSceneManager, "KX_Library.Common.LoadSceneManager", engine::Behaviour) {
    t.method("RemoveAllAnimObj", &KX_Library::Common::LoadSceneManager::RemoveAllAnimObj);
    t.method("Preload", &KX_Library::Common::LoadSceneManager::Preload);
}

namespace KX_Library::Common {

engine::Event<std::string> LoadSceneManager::OnLoadSceneDone;
engine::Event<std::string> LoadSceneManager::OnSceneReady;
engine::Event<> LoadSceneManager::BeforeExitScene;
engine::Event<> LoadSceneManager::OnLoadingScene;
engine::Ref<LoadSceneManager> LoadSceneManager::_instance;
bool LoadSceneManager::isLoading = false;
LoadType LoadSceneManager::currentLoadType = LoadType::Default;

bool LoadSceneManager::IsLoading() { return isLoading; }
void LoadSceneManager::SetIsLoading(bool loading) { isLoading = loading; }
LoadType LoadSceneManager::CurrentLoadType() { return currentLoadType; }

// LastScene is not copied, so a clone starts with it empty. The copied references are the source's
// until remapReferences maps them.
LoadSceneManager::LoadSceneManager(const LoadSceneManager& other)
    : engine::Behaviour(other), setting(other.setting), animDefault(other.animDefault), listAnim(other.listAnim) {}

void LoadSceneManager::remapReferences(const engine::CloneMap& map) {
    animDefault = map.map(animDefault);
    for (auto& anim : listAnim) anim = map.map(anim);
}

LoadSceneManager* LoadSceneManager::Instance() {
    // As long as no loader exists, each call tries the set-up again and logs the error again.
    if (!_instance) Setup();
    return _instance.get();
}

void LoadSceneManager::Setup() {
    engine::GameObject* canvasTemplate = LoadSource::LoadObject<engine::GameObject>(kCanvasTemplate);
    if (!canvasTemplate) {
        engine::log::error(std::string("LoadSceneManager: there is no template '") + kCanvasTemplate +
                           "', so scenes cannot be loaded through the scene loader");
        return;
    }
    engine::World& world = canvasTemplate->world();
    engine::GameObject& copy = world.instantiate(*canvasTemplate, &DDOL::Instance().transform());
    LoadSceneManager* manager = copy.get<LoadSceneManager>();
    if (!manager) {
        engine::log::error(std::string("LoadSceneManager: the template '") + kCanvasTemplate +
                           "' has no LoadSceneManager on its root");
        // _instance stays empty on this path, so a copy left behind would be joined by another one
        // at each later call.
        world.destroy(copy);
        return;
    }
    // From here on Instance returns this loader even if the settings or the default transition
    // turn out to be missing, since Default loads need neither.
    _instance = engine::Ref<LoadSceneManager>(manager);

    manager->setting =
        engine::Ref<LoadSceneSettings>(LoadSource::LoadObject<LoadSceneSettings>(LoadSceneSettings::AssetName));
    if (!manager->setting)
        engine::log::error("LoadSceneManager: the settings asset '" + std::string(LoadSceneSettings::AssetName) +
                           "' is missing; loads run without a transition");
    manager->SettingCanvas();
    if (LoadSceneSettings* s = manager->setting.get()) {
        if (engine::GameObject* animTemplate = s->LoadSceneAnimDefault())
            manager->animDefault = engine::Ref<AnimLoadSceneBase>(manager->SpawnAnim(*animTemplate));
        else
            engine::log::error("LoadSceneManager: there is no template '" + s->loadSceneAnimDefault +
                               "' for the default transition");
    }
    engine::Engine::current().scenes().sceneLoaded.add(*manager, &LoadSceneManager::onEngineSceneLoaded);
}

void LoadSceneManager::onEngineSceneLoaded(engine::Scene& scene, engine::LoadMode) {
    // An animated load stays marked as running here because its transition has yet to uncover the
    // screen; its EndLoad callback clears the flag.
    if (currentLoadType == LoadType::Default) isLoading = false;
    SettingCanvas();
    OnLoadSceneDone.raise(std::string(scene.name()));
}

engine::Canvas* LoadSceneManager::canvas() const { return gameObject().getInChildren<engine::Canvas>(true); }

void LoadSceneManager::SettingCanvas() {
    engine::Canvas* c = canvas();
    // Without a canvas or settings the sorting order stays as it is.
    if (c && setting) c->sortingOrder = setting->orderInLayer;
}

void LoadSceneManager::FreeRAM() { engine::Engine::current().scenes().unloadUnusedAssets(); }

AnimLoadSceneBase* LoadSceneManager::LoadScene(const std::string& sceneName, const engine::GameObject* animPrefab,
                                               std::function<void()> onDone, LoadType loadSceneType) {
    isLoading = true;
    currentLoadType = loadSceneType;
    FreeRAM();
    // onDone is called only by the animated routine, so a Default load drops it.
    if (loadSceneType == LoadType::Default) {
        LoadSceneDefault(sceneName);
        return nullptr;
    }
    AnimLoadSceneBase* anim = animPrefab ? GetAnim(*animPrefab) : animDefault.get();
    if (!anim) {
        engine::log::error("LoadSceneManager: no transition to play; loading " + sceneName + " without one", this);
        // Turns the request into a Default one so that onEngineSceneLoaded clears isLoading. Left
        // as LoadSceneAnim it would stay true, because without a transition there is no EndLoad
        // callback to clear it.
        currentLoadType = LoadType::Default;
        LoadSceneDefault(sceneName);
        return nullptr;
    }
    // The callback may run after this call has returned, so it holds Ref handles instead of raw
    // pointers and asks for the loader again before starting the routine.
    engine::Ref<LoadSceneManager> self(this);
    engine::Ref<AnimLoadSceneBase> animRef(anim);
    anim->BeforeLoad(sceneName, [self, animRef, sceneName, onDone = std::move(onDone)] {
        if (LoadSceneManager* loader = self.get())
            loader->startRoutine(loader->LoadSceneAnimIE(sceneName, animRef, onDone));
    });
    return anim;
}

void LoadSceneManager::LoadSceneDefault(const std::string& sceneName) {
    BeforeExitScene.raise();
    engine::Engine::current().scenes().load(sceneName, engine::LoadMode::Single);
}

// The parameters are taken by value because a coroutine keeps such copies in its frame; references
// to the caller's strings could dangle after the first suspension.
engine::Routine LoadSceneManager::LoadSceneAnimIE(std::string sceneName, engine::Ref<AnimLoadSceneBase> anim,
                                                  std::function<void()> onDone) {
    if (anim) anim->StartLoad(sceneName);
    // Read before the load is requested, while the scene being left is still the active one.
    const std::string remembered = CurrentScene();
    BeforeExitScene.raise();
    const std::shared_ptr<engine::SceneOperation> load =
        engine::Engine::current().scenes().loadAsync(sceneName, engine::LoadMode::Single);
    // Assigned after BeforeExitScene, so listeners of that event still read the name stored by the
    // animated load before this one. It is also updated when the load could not be started.
    LastScene = remembered;
    bool halfWayArmed = true;
    if (!load) {
        // The engine has said why; uncover the screen and end the load.
        engine::log::error("LoadSceneManager: " + sceneName + " could not be loaded", this);
        // Neither onDone nor OnSceneReady is reached on this path, so a caller waiting for them
        // hears nothing of a failed load.
        if (AnimLoadSceneBase* a = anim.get()) a->EndLoad(sceneName, [] { isLoading = false; });
        else isLoading = false;
        co_return;
    }
    for (;;) {
        if (load->isDone()) {
            // Runs before EndLoad, so isLoading is still true while the caller's function works on
            // the new scene.
            if (onDone) onDone();
            // Captures the name alone, so it does not need the loader to exist when the transition
            // calls it. The flag is cleared before the event: a listener that requests the next
            // load sets it again, and clearing it afterwards would undo that.
            auto ready = [sceneName] {
                isLoading = false;
                OnSceneReady.raise(sceneName);
            };
            if (AnimLoadSceneBase* a = anim.get()) a->EndLoad(sceneName, ready);
            else ready();
            co_return;
        }
        const float progress = load->progress();
        // The handle is asked again each frame because the transition can be destroyed between
        // frames, for example by RemoveAllAnimObj. The load then carries on without it.
        if (AnimLoadSceneBase* a = anim.get()) a->UpdateLoad(progress);
        // Polls of 0.2, 0.5 and 0.6 raise the event at 0.6. A load that is done before any poll
        // shows more than 0.5 raises none, as the check for completion comes first.
        if (halfWayArmed && progress > 0.5f) {
            OnLoadingScene.raise();
            halfWayArmed = false;
        }
        co_await engine::NextFrame{};
    }
}

AnimLoadSceneBase* LoadSceneManager::GetAnim(const engine::GameObject& animPrefab) {
    if (const AnimLoadSceneBase* proto = animPrefab.get<AnimLoadSceneBase>()) {
        // Matches by the object's actual class and not by template, so two templates with the same
        // transition class share the copy spawned first. The null test has to precede typeid,
        // which throws std::bad_typeid on a dereferenced null pointer of a polymorphic class.
        for (const auto& ref : listAnim)
            if (AnimLoadSceneBase* anim = ref.get(); anim && typeid(*anim) == typeid(*proto)) return anim;
    }
    AnimLoadSceneBase* spawned = SpawnAnim(animPrefab);
    // Failed spawns are not remembered, so the next request for the same template tries again.
    if (spawned) listAnim.emplace_back(spawned);
    return spawned;
}

AnimLoadSceneBase* LoadSceneManager::SpawnAnim(const engine::GameObject& animPrefab) {
    engine::Canvas* c = canvas();
    // Without a canvas the copy goes directly under the loader's own object.
    engine::Transform& parent = c ? c->transform() : transform();
    engine::GameObject& copy = gameObject().world().instantiate(animPrefab, &parent);
    AnimLoadSceneBase* anim = copy.get<AnimLoadSceneBase>();
    if (!anim) {
        engine::log::error("Cannot spawn anim " + std::string(animPrefab.name()), this);
        return nullptr;
    }
    anim->SetupDefault();
    return anim;
}

void LoadSceneManager::RemoveAllAnimObj() {
    for (const auto& ref : listAnim)
        if (AnimLoadSceneBase* anim = ref.get()) gameObject().world().destroy(anim->gameObject());
    // With the list empty, GetAnim spawns a new copy the next time a template is requested.
    listAnim.clear();
}

std::string LoadSceneManager::CurrentScene() const {
    const engine::Scene* active = engine::Engine::current().scenes().activeScene();
    return active ? std::string(active->name()) : std::string();
}

}  // namespace KX_Library::Common
