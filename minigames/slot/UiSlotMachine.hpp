#pragma once
#include <vector>

#include "minigames/slot/SlotMachineBase.hpp"
#include "minigames/slot/UiReelRotation.hpp"

namespace Game {

// The slot machine with its reels on the screen.
class UiSlotMachine : public SlotMachineBase {
    ENGINE_TYPE(UiSlotMachine)

    std::vector<engine::Ref<UiReelRotation>> reels;

    int ReelCount() const override { return static_cast<int>(reels.size()); }
    SlotReel* ReelAt(int index) const override { return reels[static_cast<std::size_t>(index)].get(); }
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
