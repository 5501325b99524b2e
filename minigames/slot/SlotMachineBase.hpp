#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "minigames/frame/Gamble.hpp"
#include "minigames/slot/Slot.hpp"
#include "minigames/slot/SlotCombination.hpp"

namespace Game {

class SlotReel;

// What the on-screen and the 3D slot machine share: a spin draws one symbol
// per reel from the engine's random generator when it starts, sets the reels
// spinning towards them, and announces the outcome once, when the player
// stops it or after timeToStopRotation real seconds, whichever comes first.
class SlotMachineBase : public Gamble {
    ENGINE_TYPE(SlotMachineBase)

    // Real seconds after which the reels stop by themselves.
    int timeToStopRotation = 3;
    // The symbols any reel can land on.
    std::vector<engine::Ref<Slot>> slots;
    // The spin's outcome, one symbol per reel.
    std::vector<engine::Ref<Slot>> totalSlots;
    // The last outcome announced.
    SlotCombination combination;

    void StartGambling() override;
    bool IsPlaying() const override { return spinning_; }
    // Stops the spin now and announces it; nothing when no spin is running.
    void StopSpinning();
    // Announces the spin's outcome.
    void CheckResult();
    // The automatic stop: waits `seconds` real seconds, then announces the outcome.
    engine::Routine WaitForResults(int seconds);
    // Drops a running spin without announcing it: the mini-game was closed
    // during the spin, so its bet stays taken and nothing is paid. The reels
    // stand on their targets.
    void CancelSpin();
    void onDisable() override;

    virtual int ReelCount() const = 0;
    virtual SlotReel* ReelAt(int index) const = 0;

    void remapReferences(const engine::CloneMap& map) override;

private:
    bool spinning_ = false;
};

}  // namespace Game
