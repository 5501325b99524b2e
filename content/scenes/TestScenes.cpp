// The developer test scenes: each measures one engine cost or exercises one
// piece by itself, with a SceneMeasurements object that collects its figures.
// "UpdateBenchmark": 2,000 units moved by the central update.
// "SpawnStress": 10,000 copies of a template, 100 of them toggled every frame.
// "JsonCheck": the JSON re-serialisation check of three sample texts.
// "SkinGallery": the developer GUI's controls in three skins.
// "ItemRegistryDump": an item registry of three items, with the buttons that
// list and empty it.
// "LogTest": the on-screen log fed a gems line every second, with a turning
// object and a turning object on the canvas.
// "CameraDemo": the camera test dummy followed by the third-person camera and
// walking by the move axes and the sprint, aim and walk buttons, chased over a
// navigation mesh by three zombies and a cave worm, with the demo's health bar
// showing the dummy's health, the ground marker, and the score display
// counting the dead zombies and worms.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "camera/collision/CameraCollision.hpp"
#include "camera/config/CollisionConfig.hpp"
#include "camera/config/ThirdPersonConfig.hpp"
#include "camera/demo/CameraTrigger.hpp"
#include "camera/demo/CaveWorm.hpp"
#include "camera/demo/DummyPlayer.hpp"
#include "camera/demo/HealthBar.hpp"
#include "camera/demo/RTSProjector.hpp"
#include "camera/demo/Zombie.hpp"
#include "camera/demo/ZombieHUD.hpp"
#include "camera/effects/EffectManager.hpp"
#include "camera/framework/CameraInstance.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/input/ThirdPersonInput.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/modes/ThirdPersonCameraMode.hpp"
#include "city/EntityManager.hpp"
#include "content/scenes/SceneProbe.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/items/GameItemClothes.hpp"
#include "economy/testscenes/TestItemSystem.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/io/Resources.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Projector.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DevGui.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/testscenes/JsonCheck.hpp"
#include "foundation/testscenes/SceneMeasurements.hpp"
#include "foundation/testscenes/SimpleUnit.hpp"
#include "foundation/testscenes/SkinTest.hpp"
#include "foundation/testscenes/Spawner.hpp"
#include "foundation/testscenes/UpdateContainer.hpp"
#include "foundation/testscenes/UpdateManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "ui/log/InGameLogManager.hpp"
#include "ui/testscenes/TestUI.hpp"

namespace content {
namespace {

// The number of units, each a scene object of its own.
constexpr int kBenchmarkUnits = 2000;

// One container resource joins the two sides: the manager and the units all hold the same pointer,
// so the manager can reach the units through it without a reference to any of them in this
// builder.
void buildUpdateBenchmark(engine::Scene& scene) {
    scene.createObject("Measurements").addComponent<Game::SceneMeasurements>();
    Game::UpdateContainer* container =
        engine::Engine::current().resources().load<Game::UpdateContainer>("TestScenes/UpdateContainer");
    scene.createObject("UpdateManager").addComponent<Game::UpdateManager>().m_container = container;
    for (int i = 0; i < kBenchmarkUnits; ++i) {
        engine::GameObject& unit = scene.createObject("Unit");
        // The unit is inactive while the component is added and given its container, and is
        // activated only with the field set. Activating it earlier would let it go live with no
        // container to use.
        unit.setActive(false);
        unit.addComponent<Game::SimpleUnit>().m_Container = container;
        unit.setActive(true);
    }
}

void buildSpawnStress(engine::Scene& scene) {
    scene.createObject("Measurements").addComponent<Game::SceneMeasurements>();
    engine::GameObject& prefab = scene.createObject("Cube");
    // The template stays inactive, so it serves as the source for copies without being a live cube
    // itself.
    prefab.setActive(false);
    Game::Spawner& spawner = scene.createObject("Spawner").addComponent<Game::Spawner>();
    // A plain pointer: the scene owns the cube, and the spawner only refers to it.
    spawner.m_Prefab = &prefab;
}

// The builder only places the checking component beside the measurements object; the check and its
// sample texts belong to the component.
void buildJsonCheck(engine::Scene& scene) {
    scene.createObject("Measurements").addComponent<Game::SceneMeasurements>();
    scene.createObject("Test").addComponent<Game::Test>();
}

// Formats a figure with two decimals, rounded: 3.14159 gives "3.14". The buffer holds 31
// characters and the terminator, and snprintf cuts longer text instead of writing past the end.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// The cast is unchecked, so the object must really have a RectTransform. The objects passed here
// are created with the extra true argument; calling this on one made without it would be undefined
// behaviour.
engine::RectTransform& rectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

// Gives a scene its measurements object and the probe that writes to it. The builder adds its
// figures and start steps to the returned probe, and they run later, once the scene is live, so
// they must not capture the builder's locals by reference.
SceneProbe& probe(engine::Scene& scene) {
    scene.createObject("Measurements").addComponent<Game::SceneMeasurements>();
    return scene.createObject("Probe").addComponent<SceneProbe>();
}

void buildSkinGallery(engine::Scene& scene) {
    SceneProbe& p = probe(scene);
    scene.createObject("SkinTest").addComponent<Game::SkinTest>();
    // The interface system is looked up on each read, not held, and a missing one counts as "0".
    // The lambda captures nothing, so the figures below can keep their own copies of it after the
    // builder returns.
    auto count = [](engine::DevGuiControl control) {
        engine::UiSystem* ui = engine::UiSystem::find();
        return std::to_string(ui ? ui->devGui().count(control) : 0);
    };
    p.Add("windows", [count] { return count(engine::DevGuiControl::Window); });
    p.Add("toggles", [count] { return count(engine::DevGuiControl::Toggle); });
    p.Add("sliders", [count] { return count(engine::DevGuiControl::Slider); });
}

// A button under the canvas that runs `click`.
engine::GameObject& button(engine::GameObject& canvas, const char* name, engine::Vec2 at, std::function<void()> click) {
    engine::GameObject& o = canvas.createChild(name, true);
    rectOf(o).setSizeDelta({300.0f, 80.0f});
    rectOf(o).setAnchoredPosition(at);
    engine::Image& background = o.addComponent<engine::Image>();
    engine::Button& b = o.addComponent<engine::Button>();
    // The image is created first because the button refers to it as its graphic.
    b.targetGraphic = &background;
    // The function is moved into the click event, which keeps it after this call ends; whatever it
    // captures must therefore last as long as the button.
    b.onClick.add(std::move(click));
    return o;
}

// Builds three clothing items under one registry object, then two buttons that act on the tester
// component and a figure that shows the registry's size. Pressing the clearing button can thus be
// followed in the figure.
void buildItemRegistryDump(engine::Scene& scene) {
    SceneProbe& p = probe(scene);
    engine::GameObject& items = scene.createObject("Items");
    Game::ItemsManager& registry = items.addComponent<Game::ItemsManager>();
    const char* names[] = {"Jacket", "Boots", "Cap"};
    // The counter gives consecutive ids, so Jacket is 101, Boots 102 and Cap 103, and no two items
    // share one.
    int id = 101;
    for (const char* name : names) {
        Game::GameItemClothes& item = items.createChild(name).addComponent<Game::GameItemClothes>();
        item.ID = id++;
        item.ShopVariables.Name = name;
    }
    // The registry gathers its items once they are live in the loaded scene.
    const engine::Ref<Game::ItemsManager> registryRef(&registry);
    // The step runs after the builder has returned, so it holds a Ref by value and tests it before
    // use, where a captured local reference would dangle.
    p.AtStart([registryRef] {
        if (Game::ItemsManager* r = registryRef.get()) r->Init();
    });
    engine::GameObject& tester = scene.createObject("TestItemSystem");
    Game::TestItemSystem& test = tester.addComponent<Game::TestItemSystem>();
    const engine::Ref<Game::TestItemSystem> ref(&test);
    engine::GameObject& canvas = scene.createObject("UI", true);
    canvas.addComponent<engine::Canvas>();
    // The click goes through a tested Ref, so it does nothing if the tester is gone.
    button(canvas, "ShowAllItemsButton", {0.0f, 100.0f}, [ref] {
        if (Game::TestItemSystem* t = ref.get()) t->ShowAllItems();
    });
    button(canvas, "ClearAllItemsButton", {0.0f, -100.0f}, [ref] {
        if (Game::TestItemSystem* t = ref.get()) t->ClearAllItems();
    });
    // The registry is fetched through its instance on each read, and the figure is "0" when there
    // is none.
    p.Add("registered items", [] {
        Game::ItemsManager* r = Game::ItemsManager::Instance();
        return std::to_string(r ? r->Items().size() : 0);
    });
}

// Wires the log under the canvas, then a turning pair driven by one component, and adds figures
// for both. The log is built as an inactive subtree and switched on whole.
void buildLogTest(engine::Scene& scene) {
    SceneProbe& p = probe(scene);
    scene.createObject("Pools").addComponent<Game::GlobalComponent::PoolManager>();
    engine::GameObject& canvas = scene.createObject("UI", true);
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& log = canvas.createChild("Log", true);
    // The log stays inactive until the manager has its sample, panel, start position and times, so
    // it never goes live half set up.
    log.setActive(false);
    engine::GameObject& sample = log.createChild("LineSample", true);
    sample.addComponent<engine::Text>();
    // The sample line is only a pattern for the lines and is itself kept hidden, even after the
    // log is activated.
    sample.setActive(false);
    engine::GameObject& panel = log.createChild("Panel", true);
    engine::GameObject& start = panel.createChild("Start", true);
    Game::InGameLogManager& manager = log.addComponent<Game::InGameLogManager>();
    manager.TextSample = engine::Ref<engine::Text>(sample.get<engine::Text>());
    manager.InGameLogPanel = engine::Ref<engine::GameObject>(&panel);
    // The start position is an empty child of the panel, so moving the panel moves it too.
    manager.StartTextPosition = engine::Ref<engine::RectTransform>(&rectOf(start));
    manager.StartedShowTime = 0.5f;
    manager.MessageLifeTime = 2.0f;
    log.setActive(true);

    engine::GameObject& turning = scene.createObject("TurningObject");
    engine::GameObject& turningOnCanvas = canvas.createChild("TurningOnCanvas", true);
    Game::TestUI& test = scene.createObject("TestUI").addComponent<Game::TestUI>();
    // The two targets differ in their transform: the first is a plain scene object, the second a
    // child of the canvas with a RectTransform. Both have their turning switched on below.
    test.UIObject = engine::Ref<engine::Transform>(&turning.transform());
    test.UIObjectOnCanvas = engine::Ref<engine::Transform>(&turningOnCanvas.transform());
    test.work = true;
    test.rotate = true;
    test.rotateCanvas = true;

    const engine::Ref<Game::InGameLogManager> logRef(&manager);
    // The figures keep these Refs by value, since they are read long after the builder's own
    // references are gone.
    const engine::Ref<engine::GameObject> turningRef(&turning), canvasTurningRef(&turningOnCanvas);
    p.Add("log lines shown", [logRef] { return std::to_string(logRef ? logRef->ShownLines().size() : 0); });
    p.Add("log lines waiting", [logRef] { return std::to_string(logRef ? logRef->QueuedLines().size() : 0); });
    // The order of the tests matters: the manager must exist before its list is read, the list
    // must be non-empty before back() is called, and the last entry must still be set before its
    // text is taken. If one fails, the figure reads "(none)".
    p.Add("last line", [logRef] {
        return logRef && !logRef->ShownLines().empty() && logRef->ShownLines().back()
                   ? logRef->ShownLines().back()->text
                   : std::string("(none)");
    });
    // Only the z angle is shown, the turn in the screen plane, relative to the parent.
    p.Add("object angle", [turningRef] {
        return turningRef ? number(turningRef->transform().localEulerAngles().z) : std::string("(none)");
    });
    p.Add("canvas object angle", [canvasTurningRef] {
        return canvasTurningRef ? number(canvasTurningRef->transform().localEulerAngles().z) : std::string("(none)");
    });
}

// The layer number given to the demo's ground.
constexpr int kWalkableLayer = 8;

// An enemy of the kind T at `at`, with its capsule and its agent.
template <class T>
T& enemy(engine::Scene& scene, const char* name, engine::Vec3 at) {
    // T must be a component with a Health member that has a two-argument Setup; the call site
    // names T, since it cannot be deduced from the arguments.
    engine::GameObject& o = scene.createObject(name);
    // The parts are put together while the object is inactive, so the enemy goes live with its
    // collider, body, agent and health all in place.
    o.setActive(false);
    o.transform().setPosition(at);
    auto& capsule = o.addComponent<engine::CapsuleCollider>();
    capsule.setRadius(0.4f);
    capsule.setHeight(1.8f);
    // The centre is at half the height, 0.9 of 1.8, so the capsule's foot is at the object's
    // origin and an enemy placed at y = 0 stands on the ground.
    capsule.setCenter({0.0f, 0.9f, 0.0f});
    // A kinematic body is not moved by forces or gravity, so the physics does not compete with the
    // agent for the position.
    o.addComponent<engine::Rigidbody>().setIsKinematic(true);
    o.addComponent<engine::NavMeshAgent>();
    T& e = o.addComponent<T>();
    // Both health figures are 30, so the enemy starts at full health.
    e.Health.Setup(30.0f, 30.0f);
    o.setActive(true);
    return e;
}

// The order of the steps counts: the ground comes before the bake, the dummy before the camera
// that targets it, the mesh before the enemies whose agents need it, and the figures last, when
// the objects they read exist.
void buildCameraDemo(engine::Scene& scene) {
    SceneProbe& p = probe(scene);
    engine::GameObject& ground = scene.createObject("Ground");
    ground.setLayer(kWalkableLayer);
    // The box is 1 high and centred at y = -0.5, so its top is at y = 0, where the dummy and the
    // enemies stand. It reaches 30 from the centre along x and z, which takes in the enemies'
    // starting points.
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<engine::BoxCollider>().setSize({60.0f, 1.0f, 60.0f});
    scene.createObject("TriggerZone").addComponent<Game::Character::Events::CameraTrigger>();

    // The dummy walks by the keys of the third-person input: the move axes and
    // the sprint, aim and walk buttons, so a run's input script can drive it.
    engine::Input& keys = engine::Engine::current().input();
    // The input belongs to the engine and not to the scene, so these names may be there already;
    // only missing ones are registered.
    for (const char* axis : {"Horizontal", "Vertical"})
        if (!keys.axisExists(axis)) keys.registerAxis(axis);
    for (const char* key : {"Sprint", "Aim", "Walk"})
        if (!keys.buttonExists(key)) keys.registerButton(key);

    // The dummy, a damageable body that the entity registry knows as the player.
    engine::GameObject& dummy = scene.createObject("DummyPlayer");
    dummy.setTag("Player");
    dummy.addComponent<engine::Rigidbody>().setIsKinematic(true);
    dummy.addComponent<Game::Character::CharacterController::DummyPlayer>();
    // The body is the part that takes damage; the registry, the health bar and the health figure
    // below all refer to this one component.
    Game::HitEntity& body = dummy.addComponent<Game::HitEntity>();
    body.Health.Setup();  // full health, 100
    Game::EntityManager::Instance().RegisterPlayer(body);

    // The camera rig: the view camera, then the input hub, the manager and the third-person mode.
    engine::GameObject& cameraObject = scene.createObject("Camera");
    // The view camera is an object of its own, outside the camera root, and is also completed
    // before it is activated.
    cameraObject.setActive(false);
    cameraObject.transform().setPosition({0.0f, 2.0f, -4.0f});
    cameraObject.addComponent<engine::Camera>().isMain = true;
    Game::MultiCamera& view = cameraObject.addComponent<Game::MultiCamera>();
    cameraObject.addComponent<Game::CameraCollision>();
    cameraObject.addComponent<Game::CollisionConfig>();
    cameraObject.setActive(true);
    // The root comes from the camera framework, not from this scene's createObject. It is switched
    // off while its children are added, so that none of them runs before the manager is wired.
    engine::GameObject& root = Game::CameraInstance::GetCameraRoot();
    root.setActive(false);
    engine::GameObject& input = root.createChild("CameraInput");
    input.addComponent<Game::Character::Input::InputManager>();
    input.addComponent<Game::Character::Input::ThirdPersonInput>();
    engine::GameObject& managerObject = root.createChild("CameraManager");
    Game::CameraManager& cameras = managerObject.addComponent<Game::CameraManager>();
    managerObject.addComponent<Game::EffectManager>();
    engine::GameObject& third = root.createChild("ThirdPerson");
    Game::ThirdPersonCameraMode& thirdPerson = third.addComponent<Game::ThirdPersonCameraMode>();
    third.addComponent<Game::ThirdPersonConfig>();
    // The manager needs three things before the root is activated: the camera it drives, the
    // transform it follows and the mode it begins with. The mode is why the third-person object is
    // created before these lines.
    cameras.ViewCamera = engine::Ref<Game::MultiCamera>(&view);
    cameras.CameraTarget = engine::Ref<engine::Transform>(&dummy.transform());
    cameras.ActivateModeOnStart = engine::Ref<Game::CameraMode>(&thirdPerson);
    // The input hub, the manager and the mode go live together here.
    root.setActive(true);

    // The chasers, on a mesh baked from the ground.
    if (engine::Navigation* nav = engine::navigationOrNull())
        if (auto data = nav->bake(scene)) nav->addNavMesh(std::move(*data), &scene);
    // The enemies are made after the bake, so their own capsules are not there to be baked as
    // obstacles. If there is no navigation system, or the bake yields nothing, they are still
    // created, only without a mesh from this builder.
    std::vector<engine::Ref<Game::Character::Extras::EnemyAI>> enemies;
    enemies.emplace_back(&enemy<Game::Character::Extras::Zombie>(scene, "Zombie", {12.0f, 0.0f, 0.0f}));
    enemies.emplace_back(&enemy<Game::Character::Extras::Zombie>(scene, "Zombie", {-12.0f, 0.0f, 4.0f}));
    enemies.emplace_back(&enemy<Game::Character::Extras::Zombie>(scene, "Zombie", {0.0f, 0.0f, 14.0f}));
    // The worm has the same health, capsule and agent as the zombies; only the component type
    // differs. It goes in the same list, so the two enemy figures cover it too.
    enemies.emplace_back(&enemy<Game::Character::Extras::CaveWorm>(scene, "CaveWorm", {6.0f, 0.0f, -10.0f}));

    // The health bar follows the dummy's health; the marker shows where the dummy stands.
    Game::Character::Extras::HealthBar& bar =
        scene.createObject("HealthBar").addComponent<Game::Character::Extras::HealthBar>();
    bar.PosX = 0.05f;
    bar.PosY = 0.1f;
    const engine::Ref<Game::Character::Extras::HealthBar> barRef(&bar);
    const engine::Ref<Game::HitEntity> bodyRef(&body);
    // The handler ignores the event's arguments and copies the body's current health, so the bar
    // cannot drift from it by adding up damage. Both Refs are tested, as either object may be gone
    // when the event comes.
    body.DamageEvent.add([barRef, bodyRef](float, Game::HitEntity*) {
        if (barRef && bodyRef) barRef->SetHealth(bodyRef->Health.Current);
    });
    // The score display: two lines of the interface, top right.
    engine::GameObject& canvas = scene.createObject("UI", true);
    canvas.addComponent<engine::Canvas>();
    // The lambda holds the canvas by reference, which is fine because it is called only within
    // this builder and never stored.
    const auto scoreLine = [&canvas](const char* name, float y) -> engine::Text& {
        engine::GameObject& line = canvas.createChild(name, true);
        engine::RectTransform& rect = rectOf(line);
        // Anchors and pivot are all at the top right corner, so the position is an offset of the
        // line's own corner from the canvas's: -20 in x leaves a margin of 20 at the right edge on
        // any screen width.
        rect.setAnchorMin({1.0f, 1.0f});
        rect.setAnchorMax({1.0f, 1.0f});
        rect.setPivot({1.0f, 1.0f});
        rect.setSizeDelta({200.0f, 30.0f});
        rect.setAnchoredPosition({-20.0f, y});
        engine::Text& text = line.addComponent<engine::Text>();
        text.fontSize = 24;
        text.alignment = engine::TextAnchor::UpperRight;
        return text;
    };
    engine::Text& zombieLine = scoreLine("ZombieCount", -20.0f);
    // The first line starts at -20 and is 30 high, so it ends at -50; starting the second at -54
    // leaves a gap of 4.
    engine::Text& wormLine = scoreLine("WormCount", -54.0f);
    engine::GameObject& score = scene.createObject("ZombieHUD");
    // The display gets its two text lines while inactive, and is activated with both set.
    score.setActive(false);
    Game::Character::Extras::ZombieHUD& hud = score.addComponent<Game::Character::Extras::ZombieHUD>();
    hud.ZombieText = &zombieLine;
    hud.WormText = &wormLine;
    score.setActive(true);

    engine::GameObject& marker = scene.createObject("Marker");
    marker.addComponent<engine::Projector>();
    Game::Character::Extras::RTSProjector& projector = marker.addComponent<Game::Character::Extras::RTSProjector>();
    // The marker is given the dummy's position as it is at this moment of the build.
    projector.Project(dummy.transform().position(), engine::Color::white());

    const engine::Ref<engine::GameObject> dummyRef(&dummy);
    p.Add("dummy walked", [dummyRef] {
        if (!dummyRef) return std::string("(none)");
        const engine::Vec3 at = dummyRef->transform().position();
        // The height is dropped and the distance is taken from the world's origin, so this is how
        // far away the dummy is, not the length of its path: at (3, 1, 4) it reads "5.00", and
        // back at the start "0.00".
        return number(engine::Vec3{at.x, 0.0f, at.z}.magnitude());
    });
    p.Add("dummy health", [bodyRef] { return bodyRef ? number(bodyRef->Health.Current) : std::string("(none)"); });
    // This reads the bar's own value while the figure above reads the body's, so comparing the two
    // shows whether the damage handler keeps them in step.
    p.Add("health bar", [barRef] { return barRef ? number(barRef->health) : std::string("(none)"); });
    const engine::Ref<engine::Text> zombieRef(&zombieLine), wormRef(&wormLine);
    // The two lines are joined as displayed, with a comma between them; if either text is gone the
    // whole figure is "(none)".
    p.Add("score", [zombieRef, wormRef] {
        return zombieRef && wormRef ? zombieRef->text + ", " + wormRef->text : std::string("(none)");
    });
    // The mode is written as the number of its enum value. Without a manager, or with no mode
    // current, the figure is "(none)".
    p.Add("camera mode", [] {
        Game::CameraManager* m = Game::CameraManager::Instance();
        Game::CameraMode* mode = m ? m->GetCurrentCameraMode() : nullptr;
        return mode ? std::to_string(static_cast<int>(mode->Type())) : std::string("(none)");
    });
    // The figure holds its own copy of the list of Refs, so it outlives the builder; enemies that
    // are gone are skipped, not counted.
    p.Add("enemies attacking", [enemies] {
        int n = 0;
        for (const auto& e : enemies)
            if (e && e->animState == Game::Character::Extras::EnemyAI::AnimationState::Attack) ++n;
        return std::to_string(n);
    });
    p.Add("closest enemy distance", [enemies, dummyRef] {
        // The start value is larger than any distance in the scene. If no enemy or no dummy is
        // left it is never lowered, and the figure reads "1000000000.00".
        float best = 1e9f;
        for (const auto& e : enemies)
            if (e && dummyRef)
                best = std::min(best, (e->transform().position() - dummyRef->transform().position()).magnitude());
        // With the dummy at the origin and the enemies at their starting points, the distances are
        // 12, 12.65, 14 and 11.66, so the worm is closest and the figure is "11.66".
        return number(best);
    });
}

// These constants exist for their initialisers, which register each builder under its scene name
// during static initialisation. The string is the name a scene is asked for by, so it must be
// unique among the registered scenes, and a new test scene needs a line here as well as its
// builder.
const bool update = engine::SceneBuilders::add("UpdateBenchmark", buildUpdateBenchmark);
const bool spawn = engine::SceneBuilders::add("SpawnStress", buildSpawnStress);
const bool json = engine::SceneBuilders::add("JsonCheck", buildJsonCheck);
const bool skins = engine::SceneBuilders::add("SkinGallery", buildSkinGallery);
const bool items = engine::SceneBuilders::add("ItemRegistryDump", buildItemRegistryDump);
const bool logTest = engine::SceneBuilders::add("LogTest", buildLogTest);
const bool cameraDemo = engine::SceneBuilders::add("CameraDemo", buildCameraDemo);

}  // namespace
}  // namespace content
