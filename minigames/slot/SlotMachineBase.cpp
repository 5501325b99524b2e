/*
 * Runs a spin from the draw to the announcement. StartGambling fixes the outcome in totalSlots
 * while it starts the reels, so their movement has no say in the result. StopSpinning and the
 * timed routine both end in CheckResult, while CancelSpin ends the spin without it. spinning_
 * marks the time in which a stop or a cancel has any effect.
 */
#include "minigames/slot/SlotMachineBase.hpp"

#include "engine/math/Random.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "minigames/slot/SlotReel.hpp"

ENGINE_REGISTER_TYPE(Game::SlotMachineBase, "Game.SlotMachineBase", Game::Gamble) {
    t.method("StopSpinning", &Game::SlotMachineBase::StopSpinning);
}

namespace Game {

void SlotMachineBase::StartGambling() {
    totalSlots.clear();
    totalSlots.reserve(static_cast<std::size_t>(ReelCount()));
    for (int i = 0; i < ReelCount(); ++i) {
        const int r = engine::Random::global().range(0, static_cast<int>(slots.size()));
        // With no symbols to draw from, the target is null, yet totalSlots still gets one entry
        // per reel.
        Slot* symbol = slots.empty() ? nullptr : slots[static_cast<std::size_t>(r)].get();
        totalSlots.emplace_back(symbol);
        if (SlotReel* reel = ReelAt(i)) reel->Rotate(symbol);
    }
    spinning_ = true;
    startRoutine(WaitForResults(timeToStopRotation));
}

void SlotMachineBase::StopSpinning() {
    if (!spinning_) return;
    // Ends the pending timed wait, which would otherwise announce the same spin a second time.
    stopAllRoutines();
    for (int i = 0; i < ReelCount(); ++i)
        if (SlotReel* reel = ReelAt(i)) reel->StopRotation();
    CheckResult();
}

void SlotMachineBase::CancelSpin() {
    if (!spinning_) return;
    spinning_ = false;
    stopAllRoutines();
    for (int i = 0; i < ReelCount(); ++i)
        if (SlotReel* reel = ReelAt(i)) reel->StopRotation();
}

void SlotMachineBase::onDisable() { CancelSpin(); }

void SlotMachineBase::CheckResult() {
    // Cleared before the announcement, so code that reacts to the outcome already sees IsPlaying()
    // as false.
    spinning_ = false;
    combination = SlotCombination(totalSlots);
    DefineCombination(combination);
}

engine::Routine SlotMachineBase::WaitForResults(int seconds) {
    co_await engine::WaitRealSeconds{static_cast<float>(seconds)};
    CheckResult();
}

void SlotMachineBase::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<Slot>& slot : slots) slot = map.map(slot);
    for (engine::Ref<Slot>& slot : totalSlots) slot = map.map(slot);
}

}  // namespace Game
