// The camera manager: registering the modes, switching with the blend,
// forwarding the frame, and its services (target, status, stacked cameras,
// the frustum test).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "camera/manager/MultiCamerasConfig.hpp"
#include "camera/tests/CameraSceneFixture.hpp"
#include "engine/core/Error.hpp"
#include "engine/testing/MathAssertions.hpp"

using namespace Game;
using engine::LogLevel;
using engine::Vec3;
using engine::testkit::nearVec;

namespace {

// A mode that records the manager's calls, for the order of activation.
class RecordingMode : public CameraMode {
public:
    // Decides under which type the manager files the mode, so it has to be set before the rig
    // wakes. Two modes left at this default collide.
    CameraManager::Type kind = CameraManager::Type::ThirdPerson;
    // Several modes can share one list, which puts their calls into a single order. While it is
    // null nothing is recorded.
    std::vector<std::string>* calls = nullptr;

    CameraManager::Type Type() const override { return kind; }
    void Init() override {
        CameraMode::Init();
        // Notes whether the object is already active, because the manager is expected to run Init
        // before it switches the object on and OnActivate after that.
        note(gameObject().activeSelf() ? "Init (active)" : "Init");
    }
    void OnActivate() override { note(gameObject().activeSelf() ? "OnActivate (active)" : "OnActivate"); }
    void OnDeactivate() override { note("OnDeactivate"); }
    void SetCameraTarget(engine::Transform* value) override {
        // The base still has to store the target; the override just adds the record.
        CameraMode::SetCameraTarget(value);
        note("SetCameraTarget");
    }
    void Reset() override { note("Reset"); }
    void PostUpdate() override { note("PostUpdate"); }

private:
    void note(const std::string& call) {
        // The object's name comes first, so that entries from two modes in one list can be told
        // apart.
        if (calls) calls->push_back(std::string(gameObject().name()) + " " + call);
    }
};

class CameraManagerTest : public cameratest::CameraScene {};

}  // namespace

TEST_F(CameraManagerTest, WakeRegistersTheSiblingModesAndStartsTheStartingModeWithoutABlend) {
    engine::GameObject& hero = makeHero();
    cameratest::Rig rig = buildRig(&hero.transform());
    EXPECT_EQ(CameraManager::Instance(), rig.manager);
    EXPECT_EQ(rig.manager->GetCurrentCameraMode(), rig.thirdPerson);
    EXPECT_FALSE(rig.manager->InTransition());
    EXPECT_TRUE(rig.thirdPerson->gameObject().activeSelf());
    for (CameraMode* idle : std::vector<CameraMode*>{rig.vehicle, rig.fly, rig.dead, rig.empty}) {
        EXPECT_FALSE(idle->gameObject().activeSelf()) << idle->gameObject().name();
        // An idle mode is switched off but stays registered, and can still be looked up by its
        // type.
        EXPECT_EQ(&rig.manager->GetCameraModeByType(idle->Type()), idle);
    }
    // The starting mode has received the manager's target without any frame having run.
    EXPECT_EQ(rig.thirdPerson->Target(), &hero.transform());
    frame();
    EXPECT_TRUE(rig.hub->IsValid) << "the manager steps the input hub every frame";
    EXPECT_TRUE(rig.hub->GetInput(Character::Input::InputType::Rotate).Valid);
}

TEST_F(CameraManagerTest, ATypeWithoutAModeRaisesTheNamedError) {
    engine::GameObject& hero = makeHero();
    cameratest::Rig rig = buildRig(&hero.transform());
    // Caught by hand because the text matters here as well as the type; it is compared letter for
    // letter.
    try {
        rig.manager->GetCameraModeByType(CameraManager::Type::RTS);
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "Camera Manager not contains moode for 'RTS' mode type.");
    }
    EXPECT_THROW(rig.manager->SetMode(CameraManager::Type::Shop, false), engine::Error);
    EXPECT_THROW(rig.manager->SetDefaultConfiguration(CameraManager::Type::Orbit, "Tank"), engine::Error);
    // A switch that fails must leave the running mode in place, so the lookup has to fail before
    // anything is deactivated.
    EXPECT_EQ(rig.manager->GetCurrentCameraMode(), rig.thirdPerson);
}

TEST_F(CameraManagerTest, AMissingTargetIsReplacedByADummyWithAWarning) {
    cameratest::Rig rig = buildRig(nullptr);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Empty CameraTarget! Creating dummy one..."));
    ASSERT_NE(rig.manager->CameraTarget.get(), nullptr);
    EXPECT_EQ(rig.manager->CameraTarget->gameObject().name(), "DummyTarget");
    // The mode must hold the dummy itself and not the empty reference the manager began with.
    EXPECT_EQ(rig.thirdPerson->Target(), rig.manager->CameraTarget.get());
    frames(5);
    EXPECT_EQ(log.count(LogLevel::Exception), 0u);
}

TEST_F(CameraManagerTest, ASwitchDeactivatesTheOldModeAndActivatesTheNewInOrder) {
    engine::GameObject& hero = makeHero();
    std::vector<std::string> calls;
    engine::GameObject& root = object("Rig");
    // Keeps the rig asleep while it is put together. The manager wakes when the root is switched
    // on, and by then the camera, the target, the starting mode and both types must be set.
    root.setActive(false);
    engine::GameObject& cameraObject = root.createChild("Camera");
    cameraObject.addComponent<engine::Camera>();
    MultiCamera& camera = cameraObject.addComponent<MultiCamera>();
    CameraManager& manager = root.createChild("Manager").addComponent<CameraManager>();
    RecordingMode& first = root.createChild("First").addComponent<RecordingMode>();
    RecordingMode& second = root.createChild("Second").addComponent<RecordingMode>();
    second.kind = CameraManager::Type::Dead;
    first.calls = second.calls = &calls;
    manager.ViewCamera = engine::Ref<MultiCamera>(camera);
    manager.CameraTarget = engine::Ref<engine::Transform>(hero.transform());
    manager.ActivateModeOnStart = engine::Ref<CameraMode>(first);
    root.setActive(true);
    // The target comes first, then Init on the still inactive object, then OnActivate once it is
    // active, and Reset last. The second mode is missing from the list because it was not started.
    EXPECT_EQ(calls, (std::vector<std::string>{"First SetCameraTarget", "First Init", "First OnActivate (active)",
                                               "First Reset"}));

    calls.clear();
    // Although a fast blend is requested, asking for the current mode returns it before any state
    // is touched: no calls, no flag and no transition.
    EXPECT_EQ(manager.SetMode(&first, true), &first);
    EXPECT_TRUE(calls.empty()) << "the current mode again changes nothing";
    EXPECT_FALSE(manager.FastTranslation);
    EXPECT_FALSE(manager.InTransition());

    EXPECT_EQ(manager.SetMode(CameraManager::Type::Dead, true), &second);
    // The old mode is let go before the new one is prepared, so the two are not active together.
    EXPECT_EQ(calls, (std::vector<std::string>{"First OnDeactivate", "Second SetCameraTarget", "Second Init",
                                               "Second OnActivate (active)", "Second Reset"}));
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_TRUE(manager.FastTranslation);
    EXPECT_TRUE(manager.InTransition());
    // The fast flag selects the pair 0.2 and 0.5; the normal blend below uses 0.5 and 1.0.
    EXPECT_FLOAT_EQ(manager.TransitionSpeed(), 0.2f);
    EXPECT_FLOAT_EQ(manager.TransitionTimeMax(), 0.5f);
    // Goes back to the mode the rig started with, by the normal blend, even though the last switch
    // was a fast one.
    manager.ResetCameraMode();
    EXPECT_EQ(manager.GetCurrentCameraMode(), &first);
    EXPECT_FALSE(manager.FastTranslation);
    EXPECT_FLOAT_EQ(manager.TransitionSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(manager.TransitionTimeMax(), 1.0f);

    // SetMode(none) leaves no current mode; the forwarding then does nothing.
    calls.clear();
    // The cast selects the overload that takes a mode pointer. The current mode is still
    // deactivated, but nothing follows it.
    EXPECT_EQ(manager.SetMode(static_cast<CameraMode*>(nullptr), false), nullptr);
    frames(3);
    // Three frames without a single PostUpdate show that there is no mode left to forward to.
    EXPECT_EQ(calls, (std::vector<std::string>{"First OnDeactivate"}));
}

TEST_F(CameraManagerTest, TwoModesOfOneTypeFailTheWakeUp) {
    engine::GameObject& root = object("Rig");
    root.setActive(false);
    root.createChild("Camera").addComponent<MultiCamera>();
    CameraManager& manager = root.createChild("Manager").addComponent<CameraManager>();
    // Both modes keep the default type, so the second registration meets a key that is already
    // taken.
    root.createChild("A").addComponent<RecordingMode>();
    root.createChild("B").addComponent<RecordingMode>();
    root.setActive(true);
    // The error is raised during the wake-up and ends in the log, so the test itself carries on.
    // No mode has become current by then.
    EXPECT_TRUE(log.hasContaining(LogLevel::Exception, "An item with the same key has already been added"));
    EXPECT_EQ(manager.GetCurrentCameraMode(), nullptr);
}

TEST_F(CameraManagerTest, TheBlendCarriesTheCameraFromTheOldPoseIntoTheNewModeWithoutAJump) {
    engine::GameObject& hero = makeHero();
    cameratest::Rig rig = buildRig(&hero.transform());
    // Lets the follow motion settle, so that movement after the switch comes from the blend.
    seconds(3.0f);
    const Vec3 before = rig.camera->transform().position();
    int finished = 0;
    rig.manager->RegisterTransitionCallback([&] { ++finished; });

    // Without a blend the dead camera would stand at 2 m at a 50 degree pitch at once.
    rig.manager->SetMode(CameraManager::Type::Dead, false);
    frame();
    const Vec3 first = rig.camera->transform().position();
    // A single frame may move the camera by less than 0.1 m. Jumping straight to the dead mode's
    // placement would go well beyond that.
    EXPECT_LT(engine::distance(first, before), 0.1f) << "the first frame stays close to the old pose";
    EXPECT_TRUE(rig.manager->InTransition());

    // Starts at 0.02 because one frame of the blend has already run.
    float elapsed = 0.02f;
    // The 2 s limit ends the loop if the blend does not converge; the check after it then fails
    // instead of the test hanging.
    while (rig.manager->InTransition() && elapsed < 2.0f) {
        frame();
        elapsed += 0.02f;
    }
    EXPECT_FALSE(rig.manager->InTransition());
    EXPECT_LE(elapsed, 1.1f) << "a normal blend is forced to converge within its 1 s maximum";
    // The callback belongs to the end of the blend. The five further frames make sure it is not
    // called again while no blend is running.
    EXPECT_EQ(finished, 1);
    frames(5);
    EXPECT_EQ(finished, 1);
    // Settled on the dead camera's own placement: 50 degrees down at the activation distance.
    EXPECT_NEAR(cameratest::elevationOf(rig.camera->transform().forward()), -50.0f, 0.1f);
}

TEST_F(CameraManagerTest, AFastBlendEndsWithinHalfASecond) {
    engine::GameObject& hero = makeHero();
    cameratest::Rig rig = buildRig(&hero.transform());
    seconds(3.0f);
    rig.manager->SetMode(CameraManager::Type::Dead, true);
    float elapsed = 0.0f;
    while (rig.manager->InTransition() && elapsed < 2.0f) {
        frame();
        elapsed += 0.02f;
    }
    // The fast blend's limit is 0.5 s; the rest leaves room for three frames of 0.02 s.
    EXPECT_LE(elapsed, 0.56f);
}

TEST_F(CameraManagerTest, APausedGameSkipsTheModesAfterFrameUpdate) {
    engine::GameObject& hero = makeHero();
    cameratest::Rig rig = buildRig(&hero.transform());
    seconds(3.0f);
    const engine::Quat still = rig.camera->transform().rotation();
    // With the time scale at zero frames still run, and the stick is held over, so a mode that
    // went on updating would turn the camera.
    engine.time().setScale(0.0f);
    setAxis("Horizontal_R", 0.5f);
    frames(5);
    EXPECT_TRUE(engine::testkit::sameRotation(rig.camera->transform().rotation(), still));
    engine.time().setScale(1.0f);
    frames(2);
    // The stick is still held, so the view turns as soon as time runs again. This proves that the
    // input was live during the pause and that the pause alone held the camera.
    EXPECT_FALSE(engine::testkit::sameRotation(rig.camera->transform().rotation(), still, 1.0f));
}

TEST_F(CameraManagerTest, SettingTheTargetMakesTheCurrentModeFollowIt) {
    engine::GameObject& hero = makeHero();
    cameratest::Rig rig = buildRig(&hero.transform());
    seconds(1.0f);
    engine::GameObject& other = object("Ragdoll");
    other.transform().setPosition({10.0f, 0.0f, 10.0f});
    rig.manager->SetCameraTarget(&other.transform());
    // The current mode gets the new target within the call, before the next frame.
    EXPECT_EQ(rig.thirdPerson->Target(), &other.transform());
    seconds(4.0f);
    // The camera looks along +z, so 2 m behind a target at z = 10 is z = 8.
    EXPECT_TRUE(nearVec(rig.camera->transform().position(), {10.0f, 0.0f, 8.0f}, 0.05f)) << "2 m behind the new target";
}

TEST_F(CameraManagerTest, StatusDefaultConfigurationAndFrustum) {
    engine::GameObject& hero = makeHero();
    cameratest::Rig rig = buildRig(&hero.transform());
    seconds(3.0f);
    // The camera stands 2 m behind the hero, looking along +z.
    EXPECT_TRUE(rig.manager->IsInCameraFrustrum({0.0f, 0.0f, 20.0f}));
    EXPECT_FALSE(rig.manager->IsInCameraFrustrum({0.0f, 0.0f, -20.0f}));
    // This point lies ahead of the camera but far off to the side, so testing depth alone would
    // wrongly accept it.
    EXPECT_FALSE(rig.manager->IsInCameraFrustrum({500.0f, 0.0f, 5.0f}));

    // The status is the active state of the camera's object, so the change shows at once.
    rig.manager->SetCameraStatus(false);
    EXPECT_FALSE(rig.camera->gameObject().activeSelf());
    rig.manager->SetCameraStatus(true);
    EXPECT_TRUE(rig.camera->gameObject().activeSelf());

    // The manager passes the name to the idle mode, which merely stores it. The configuration
    // takes it over when the mode is activated, hence the check after the switch.
    rig.manager->SetDefaultConfiguration(CameraManager::Type::ThirdPersonVehicle, "Tank");
    EXPECT_EQ(rig.vehicle->DefaultConfiguration, "Tank");
    rig.manager->SetMode(CameraManager::Type::ThirdPersonVehicle, true);
    EXPECT_EQ(rig.carConfig->GetCurrentMode(), "Tank");
}

TEST_F(CameraManagerTest, TheStackConfigurationFollowsTheTwoCamerasFlag) {
    engine::GameObject& hero = makeHero();
    cameratest::Rig rig = buildRig(&hero.transform());
    engine::GameObject& far = rig.camera->gameObject().createChild("Far");
    // The extra camera joins the main one on the stack, which makes two that can be active.
    rig.camera->stackCameras.emplace_back(&far.addComponent<engine::Camera>());
    MultiCamerasConfig one, two;
    two.CamerasNumber = 2;
    // One entry for each camera in the configuration: two here, a single one below.
    two.camerasFarClipPlans = {0.3f, 0.7f};
    one.camerasFarClipPlans = {1.0f};
    rig.manager->TwoCamerasConfig = engine::Ref<MultiCamerasConfig>(two);
    rig.manager->OneCameraConfig = engine::Ref<MultiCamerasConfig>(one);
    rig.manager->SetMultiCamerasConfig(true);
    // The flag picks which of the two configurations is applied, and the camera count follows
    // within the call.
    EXPECT_EQ(rig.camera->ActiveCamerasNumber(), 2);
    rig.manager->SetMultiCamerasConfig(false);
    EXPECT_EQ(rig.camera->ActiveCamerasNumber(), 1);
}

TEST_F(CameraManagerTest, ABlendWithNoTimeEndsAtOnceWithoutNaN) {
    engine::GameObject& hero = makeHero();
    cameratest::Rig rig = buildRig(&hero.transform());
    seconds(2.0f);
    // With both the time and the speed at zero, any ratio taken against them would divide by zero.
    rig.manager->NormalTransitionTimeMax = 0.0f;
    rig.manager->NormalTransitionSpeed = 0.0f;
    rig.manager->SetMode(CameraManager::Type::Dead, false);
    // A few frames are enough: with no time to fill, the blend must end without waiting for the
    // speed to carry it there.
    frames(3);
    EXPECT_FALSE(rig.manager->InTransition());
    const Vec3 p = rig.camera->transform().position();
    const engine::Quat q = rig.camera->transform().rotation();
    // A NaN spreads through each later calculation with the pose, so every component of the
    // position and rotation is checked, and the field of view too. The test for finite values
    // rejects infinities as well.
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, rig.camera->fieldOfView()}) EXPECT_TRUE(std::isfinite(v));
}
