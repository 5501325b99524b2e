#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// A traffic light at a crossing. It steps through its colours Red, Yellow,
// Green, Yellow, Red ... and switches on the objects of the lit colour
// (lamps, and invisible boxes on the "TrafficPseudoObstacles" layer across
// the lanes that stop approaching traffic cars) and off those of the one
// before. The end colours are lit for half their time before each turn and
// half after it.
//
// The phase comes from the game clock, so lights of the same timings stay
// in step wherever and whenever they were enabled, and two lights with
// opposite RedFirst show opposite colours (Red against Green).
class TrafficLight : public engine::Behaviour {
    ENGINE_TYPE(TrafficLight)

public:
    enum class TrafficLightColor { None = -1, Red = 0, Yellow = 1, Green = 2 };

    // A colour's time and the objects lit with it.
    struct LightObjects {
        TrafficLightColor TrafficLight = TrafficLightColor::Red;
        float ActiveTime = 0.0f;  // s
        std::vector<engine::Ref<engine::GameObject>> Objects;
    };

    static constexpr std::string_view TrafficObstaclesLayerName = "TrafficPseudoObstacles";
    // Editor drawing.
    static inline bool IsDebug = false;

    // Which way the cycle runs in even half-cycles: up (Red toward Green) when set.
    bool RedFirst = false;
    // One entry per colour, in colour order Red, Yellow, Green.
    std::vector<LightObjects> LightAndObjects;

    // The running state: when the lit colour came on and for how long it
    // stays, whether the cycle runs up, and the length of a half-cycle.
    float lastSignalChangeTime = 0.0f;
    TrafficLightColor currentTrafficLight = TrafficLightColor::Red;
    float currentSignalLength = 0.0f;
    bool redPhase = false;
    float cycleTime = 0.0f;
    // Display colours of the editor drawing.
    std::map<TrafficLightColor, engine::Color> colorsByType{
        {TrafficLightColor::Red, {1.0f, 0.0f, 0.0f, 1.0f}},
        {TrafficLightColor::Yellow, {1.0f, 0.92156863f, 0.015686275f, 1.0f}},
        {TrafficLightColor::Green, {0.0f, 1.0f, 0.0f, 1.0f}}};

    TrafficLight() = default;
    TrafficLight(const TrafficLight&) = default;

    // Where the cycle stands at `phase` seconds into a half-cycle.
    struct CurrentColor {
        TrafficLightColor color = TrafficLightColor::None;
        float remaining = 0.0f;  // s until the colour changes
        bool up = true;          // the cycle runs toward the last entry
    };
    CurrentColor CalculateCurrentColor(float phase, bool evenCycle) const;

    // Lights `color` now (its objects on, the previous colour's off) for its ActiveTime.
    void ActivateLight(TrafficLightColor color);
    // Switches the objects of `color` on or off; returns the colour's
    // ActiveTime (0 for a colour without an entry or without objects).
    float SetLightObjectsStatus(TrafficLightColor color, bool on);
    // The next colour in the running direction, or the end turn (the lit
    // colour stays for another period and the direction reverses).
    void NextSignal();
    // The colour value after the current one in the running direction
    // (may be past either end).
    int CalculateNextLightIndex() const;

    void onWake() override;
    void onEnable() override;
    void onPhysicsStep() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    const LightObjects* entry(TrafficLightColor color) const;
    static float now();
};

}  // namespace Game
