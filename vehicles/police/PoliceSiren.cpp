/*
 * Runs a police car's siren from one pool trip to the next. onWake sets up the light timer and
 * forces the off state; Init sets the clip and schedules InitDummyDriver, which starts the sound,
 * the marks and the working flag if a driver is found. Physics steps then drive the lights and a
 * routine drives the marks, until DeInit, also bound to the driver's exit event, undoes it all.
 */
#include "vehicles/police/PoliceSiren.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/GameObject.hpp"
#include "vehicles/player/DummyDriver.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PoliceSiren, "Game.PoliceSiren", engine::Behaviour) {
    // The name must match the string given to callLater and cancelCalls.
    t.method("InitDummyDriver", &Game::PoliceSiren::InitDummyDriver);
}

namespace {
void show(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (engine::GameObject* o = ref.get()) o->setActive(shown);
}
}  // namespace

void PoliceSiren::remapReferences(const engine::CloneMap& map) {
    BlueLight = map.map(BlueLight);
    RedLight = map.map(RedLight);
    BlueMark = map.map(BlueMark);
    RedMark = map.map(RedMark);
    SirenAudioSource = map.map(SirenAudioSource);
}

void PoliceSiren::onWake() {
    slowUpdateProc.emplace([this] { ChangeLight(); }, ChangeLightTime);
    // Leaves a fresh car dark even if its lights were left active in the template.
    DeInit();
}

void PoliceSiren::Init() {
    if (engine::AudioSource* siren = SirenAudioSource.get(); siren && SirenSound) siren->setClip(SirenSound);
    callLater("InitDummyDriver", DriverCheckDelay);
}

void PoliceSiren::InitDummyDriver() {
    DummyDriver* driver = gameObject().getInChildren<DummyDriver>();
    currentDummyDriver = engine::Ref<DummyDriver>(driver);
    if (!driver) return;
    driver->DummyExitEvent.add(*this, &PoliceSiren::DeInit);
    if (engine::AudioSource* siren = SirenAudioSource.get()) siren->play();
    // Stops a loop from an earlier start, so two loops do not toggle the same marks.
    stopRoutine(marks);
    marks = startRoutine(ChangeMarks());
    working = true;
}

void PoliceSiren::DeInit() {
    if (engine::AudioSource* siren = SirenAudioSource.get()) {
        siren->stop();
        siren->setClip(nullptr);
    }
    show(BlueLight, false);
    show(RedLight, false);
    show(BlueMark, false);
    show(RedMark, false);
    // The handler goes with the driver, so a later exit of that model in
    // another car does not switch this siren off.
    if (DummyDriver* driver = currentDummyDriver.get()) driver->DummyExitEvent.remove(*this, &PoliceSiren::DeInit);
    currentDummyDriver = engine::Ref<DummyDriver>();
    working = false;
    // Without this, a car switched off within the 0.2 s delay could still start its siren
    // afterwards.
    cancelCalls("InitDummyDriver");
    stopRoutine(marks);
    marks = engine::RoutineHandle();
}

void PoliceSiren::onPhysicsStep() {
    if (working && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

// Both lights follow one flag, so a change leaves exactly one of them on. DeInit does not reset
// the flag.
void PoliceSiren::ChangeLight() {
    activeRedLight = !activeRedLight;
    show(RedLight, activeRedLight);
    show(BlueLight, !activeRedLight);
}

// Endless by design: it ends only through stopRoutine.
engine::Routine PoliceSiren::ChangeMarks() {
    while (true) {
        activeRedMark = !activeRedMark;
        show(RedMark, activeRedMark);
        show(BlueMark, !activeRedMark);
        for (int i = 0; i < ChangeMarkerWaitingFrame; ++i) co_await engine::WaitEndOfFrame{};
    }
}

}  // namespace Game
