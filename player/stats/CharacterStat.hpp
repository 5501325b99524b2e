#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Ref.hpp"
#include "engine/io/JsonFields.hpp"
#include "foundation/update/SlowUpdateProc.hpp"
#include "player/stats/CharacterStatDisplay.hpp"

namespace Game {

// A named, bounded float: the health of every damageable thing, the player's
// stamina, the body armour. Changes are clamped to [0, Max]; an optional
// regeneration adds RegenPerSecond each second, one physics step at a time,
// and an optional display shows the value.
//
// A copy (an instantiated owner) copies the values and the display handle but
// not the display timer, which it makes on its own first regenerating step.
class CharacterStat {
public:
    // Seconds between pushes of a regenerating value to its display.
    static constexpr int SlowUpdatePeriod = 1;

    std::string Name;
    float Max = 100.0f;
    float Current = 0.0f;
    float RegenPerSecond = 0.0f;
    engine::Ref<CharacterStatDisplay> StatDisplay;

    CharacterStat() = default;
    CharacterStat(const CharacterStat& other);
    CharacterStat& operator=(const CharacterStat& other);

    // Fills the stat: Setup(Max, Max).
    void Setup();
    // Takes max when it is above 0 and differs, then current capped at Max
    // (no lower bound here), then sets the display up with (Max, Current).
    void Setup(float current, float max);
    // Current := value clamped to [0, Max]; the display gets it.
    void Set(float value);
    // Current := Current + amount clamped to [0, Max]; the display gets the
    // value and then the change notification (a bar blinks). For hits,
    // pickups, repairs.
    void Change(float amount);
    // The same without the change notification: the quiet costs of sprinting,
    // swimming, jumping, the rope and the kick.
    void SetAmount(float amount);

    // The regeneration per physics step, computed from RegenPerSecond and the
    // fixed step the first time it is asked while 0, then kept.
    float RegenModifier();
    // Recomputes the per-step amount; call after changing RegenPerSecond.
    void UpdateRegenModifier();

    // One physics step of regeneration: nothing without regeneration; at or
    // above Max the value is set to Max; otherwise the per-step amount is
    // added (the cap waits for the next step) and the display timer is stepped,
    // so the display hears of the value once a second while the stat refills.
    void DoFixedUpdate();

    // Makes the display timer once.
    void InitSlowUpdateProc();
    // The display timer's call: pushes Current to the display.
    void SlowUpdate();

    bool HasDisplayTimer() const { return slowUpdateProc.has_value(); }

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(CharacterStat, Name), ENGINE_FIELD(CharacterStat, Max),
                          ENGINE_FIELD(CharacterStat, Current), ENGINE_FIELD(CharacterStat, RegenPerSecond)};
    }

private:
    void store(float value);
    // Refuses a value that is not a number or infinite, with a warning.
    bool usable(float value, const char* operation) const;

    float regenStore = 0.0f;  // per physics step; 0 = not computed yet
    // Held in place, so making it in the middle of play allocates nothing.
    std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
};

}  // namespace Game
