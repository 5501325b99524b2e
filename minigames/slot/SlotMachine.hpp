#pragma once
#include <vector>

#include "minigames/slot/ReelRotation.hpp"
#include "minigames/slot/SlotMachineBase.hpp"

namespace Game {

// The slot machine with its reels in the 3D scene.
class SlotMachine : public SlotMachineBase {
    ENGINE_TYPE(SlotMachine)

    std::vector<engine::Ref<ReelRotation>> reels;

    int ReelCount() const override { return static_cast<int>(reels.size()); }
    SlotReel* ReelAt(int index) const override { return reels[static_cast<std::size_t>(index)].get(); }
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
