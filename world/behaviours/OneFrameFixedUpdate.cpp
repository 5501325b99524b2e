/*
 * Compares the engine's frame number with the one last stored, so calls in frames 7, 7, 8 return
 * false, true, false with counts 1, 2, 1.
 */
#include "world/behaviours/OneFrameFixedUpdate.hpp"

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"

namespace Game {

int OneFrameFixedUpdate::currentFrame() {
    // The frame count wraps as a 32-bit integer would.
    return static_cast<int>(static_cast<std::uint32_t>(engine::Engine::current().time().frame()));
}

bool OneFrameFixedUpdate::IsSameFrameCountFrame() {
    const int frame = currentFrame();
    if (frame == _prevFrame) {
        ++_fixedCounts;
        return true;
    }
    _fixedCounts = 1;
    _prevFrame = frame;
    return false;
}

// Stores nothing, so it stays false in a new frame until IsSameFrameCountFrame has run there.
bool OneFrameFixedUpdate::IsSameFrame() const { return currentFrame() == _prevFrame; }

}  // namespace Game
