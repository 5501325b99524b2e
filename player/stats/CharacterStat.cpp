/*
 * Keeps a bounded value and passes its changes to an optional display. Set, Change and SetAmount
 * share one path: refuse non-finite input, clamp in store, then tell the display. Regeneration
 * takes another path: DoFixedUpdate adds a cached per-step amount directly and leaves the display
 * to a timer made on first need.
 */
#include "player/stats/CharacterStat.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"

namespace Game {

// The timer is left out because its callback holds the address of the stat that made it; a copied
// one would push the other stat's value.
CharacterStat::CharacterStat(const CharacterStat& other)
    : Name(other.Name),
      Max(other.Max),
      Current(other.Current),
      RegenPerSecond(other.RegenPerSecond),
      StatDisplay(other.StatDisplay),
      regenStore(other.regenStore) {}

CharacterStat& CharacterStat::operator=(const CharacterStat& other) {
    // Without this test, assigning a stat to itself would drop its timer.
    if (this == &other) return *this;
    Name = other.Name;
    Max = other.Max;
    Current = other.Current;
    RegenPerSecond = other.RegenPerSecond;
    StatDisplay = other.StatDisplay;
    regenStore = other.regenStore;
    slowUpdateProc.reset();
    return *this;
}

// NaN fails both comparisons in store, so without this check it would pass the clamp and stay in
// Current.
bool CharacterStat::usable(float value, const char* operation) const {
    if (std::isfinite(value)) return true;
    engine::log::warning(std::string("CharacterStat ") + Name + ": " + operation +
                         " with a value that is not a finite number is ignored");
    return false;
}

void CharacterStat::Setup() { Setup(Max, Max); }

void CharacterStat::Setup(float current, float max) {
    // Max is taken first because current is capped against it: Setup(150, 120) ends with both at
    // 120.
    if (max > 0.0f && max != Max) Max = max;
    if (usable(current, "Setup")) Current = std::min(current, Max);
    if (CharacterStatDisplay* display = StatDisplay.get()) display->Setup(Max, Current);
}

// With Max 100, 90 plus 25 is stored as 100, and 20 minus 30 as 0.
void CharacterStat::store(float value) {
    Current = value;
    if (Current > Max || Current < 0.0f) Current = std::max(std::min(Current, Max), 0.0f);
}

void CharacterStat::Set(float value) {
    if (!usable(value, "Set")) return;
    store(value);
    if (CharacterStatDisplay* display = StatDisplay.get()) display->SetCurrent(Current);
}

void CharacterStat::Change(float amount) {
    if (!usable(amount, "Change")) return;
    store(Current + amount);
    if (CharacterStatDisplay* display = StatDisplay.get()) {
        display->SetCurrent(Current);
        // The display hears the requested amount, not the part that fitted: at 95 of 100,
        // Change(20) reports 100 and then 20.
        display->OnChanged(amount);
    }
}

void CharacterStat::SetAmount(float amount) {
    if (!usable(amount, "SetAmount")) return;
    store(Current + amount);
    if (CharacterStatDisplay* display = StatDisplay.get()) display->SetCurrent(Current);
}

float CharacterStat::RegenModifier() {
    // 0 doubles as "not computed", so a stat without regeneration recomputes it on each call.
    if (regenStore == 0.0f) UpdateRegenModifier();
    return regenStore;
}

void CharacterStat::UpdateRegenModifier() {
    // 5 per second at a fixed step of 0.02 gives 0.1 per step.
    regenStore = RegenPerSecond * engine::Engine::current().time().fixedStep();
}

void CharacterStat::DoFixedUpdate() {
    const float r = RegenModifier();
    if (r == 0.0f) return;
    InitSlowUpdateProc();
    if (Current >= Max) {
        Current = Max;
        return;
    }
    // Not clamped here: 99.95 plus 0.1 stands at 100.05 until the next step sets it to Max 100.
    Current = Current + r;
    // Stepped after the addition so that a push carries the new value; the timer exists because
    // InitSlowUpdateProc ran above.
    slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterStat::InitSlowUpdateProc() {
    if (slowUpdateProc) return;
    // The callback captures this, which ties the timer to this very object.
    slowUpdateProc.emplace([this] { SlowUpdate(); }, static_cast<float>(SlowUpdatePeriod));
}

void CharacterStat::SlowUpdate() {
    if (CharacterStatDisplay* display = StatDisplay.get()) display->SetCurrent(Current);
}

}  // namespace Game
