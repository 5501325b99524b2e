/*
 * Runs the light as a back-and-forth walk over LightAndObjects, timed by the game clock. onWake
 * prepares the times and must come before onEnable, which works out the position in the cycle and
 * lights that colour. From then on each physics step compares the clock with lastSignalChangeTime
 * plus currentSignalLength, and NextSignal either moves one entry on or turns round at an end.
 */
#include "city/traffic/TrafficLight.hpp"

#include <cmath>

#include "engine/host/Engine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::TrafficLight, "Game.TrafficLight", engine::Behaviour) {}

float TrafficLight::now() { return engine::Engine::current().time().now(); }

const TrafficLight::LightObjects* TrafficLight::entry(TrafficLightColor color) const {
    for (const LightObjects& e : LightAndObjects)
        if (e.TrafficLight == color) return &e;
    return nullptr;
}

// Halves the end times in place, so it must run only once per light. Times 10, 2, 10 become 5, 2,
// 5 and cycleTime is 12: each end colour shows for 5 s before the turn and 5 s after it.
void TrafficLight::onWake() {
    if (!LightAndObjects.empty()) {
        LightAndObjects.front().ActiveTime /= 2.0f;
        if (LightAndObjects.size() > 1) LightAndObjects.back().ActiveTime /= 2.0f;
    }
    cycleTime = 0.0f;
    for (const LightObjects& e : LightAndObjects) {
        cycleTime += e.ActiveTime;
        for (const engine::Ref<engine::GameObject>& o : e.Objects)
            if (o) o->setActive(false);
    }
}

TrafficLight::CurrentColor TrafficLight::CalculateCurrentColor(float phase, bool evenCycle) const {
    CurrentColor current;
    current.up = RedFirst ? evenCycle : !evenCycle;
    const int count = static_cast<int>(LightAndObjects.size());
    float start = 0.0f;
    for (int k = 0; k < count; ++k) {
        // Phase 6 over times 5, 2, 5 falls in the second entry, which began at 5, so 2 - (6 - 5) =
        // 1 s remains. If rounding puts the phase past all entries, the last one visited stands.
        const LightObjects& e = LightAndObjects[static_cast<std::size_t>(current.up ? k : count - 1 - k)];
        current.color = e.TrafficLight;
        current.remaining = e.ActiveTime - (phase - start);
        if (phase >= start && phase < start + e.ActiveTime) break;
        start += e.ActiveTime;
    }
    return current;
}

void TrafficLight::onEnable() {
    if (LightAndObjects.empty() || cycleTime <= 0.0f) return;  // nothing to cycle through
    const float t = now();
    const float phase = std::fmod(t, cycleTime);
    const bool even = static_cast<long long>(std::floor(t / cycleTime)) % 2 == 0;
    const CurrentColor current = CalculateCurrentColor(phase, even);
    redPhase = current.up;
    ActivateLight(current.color);
    // Must follow ActivateLight, which sets the length to the colour's full time.
    currentSignalLength = current.remaining;
}

float TrafficLight::SetLightObjectsStatus(TrafficLightColor color, bool on) {
    const LightObjects* e = entry(color);
    if (!e || e->Objects.empty()) return 0.0f;
    for (const engine::Ref<engine::GameObject>& o : e->Objects)
        if (o) o->setActive(on);
    return e->ActiveTime;
}

void TrafficLight::ActivateLight(TrafficLightColor color) {
    // Off comes before on, so lighting the colour that is already current leaves its objects on.
    if (currentTrafficLight != TrafficLightColor::None) SetLightObjectsStatus(currentTrafficLight, false);
    currentSignalLength = SetLightObjectsStatus(color, true);
    currentTrafficLight = color;
    lastSignalChangeTime = now();
}

// Colour values double as entry indexes, which is why the entries must be in colour order. Green
// running up gives 3, past the end, and NextSignal turns round.
int TrafficLight::CalculateNextLightIndex() const {
    return static_cast<int>(currentTrafficLight) + (redPhase ? 1 : -1);
}

void TrafficLight::NextSignal() {
    const int next = CalculateNextLightIndex();
    if (next >= 0 && next < static_cast<int>(LightAndObjects.size())) {
        ActivateLight(static_cast<TrafficLightColor>(next));
        return;
    }
    // The end turn: the end colour stays for its whole time once more (not
    // just what was left of it when the light was enabled mid-colour, which
    // would put the light out of step with the others).
    redPhase = !redPhase;
    lastSignalChangeTime = now();
    if (const LightObjects* e = entry(currentTrafficLight)) currentSignalLength = e->ActiveTime;
}

void TrafficLight::onPhysicsStep() {
    if (LightAndObjects.empty()) return;
    if (now() >= lastSignalChangeTime + currentSignalLength) NextSignal();
}

void TrafficLight::remapReferences(const engine::CloneMap& map) {
    for (LightObjects& e : LightAndObjects)
        for (engine::Ref<engine::GameObject>& o : e.Objects) o = map.map(o);
}

}  // namespace Game
