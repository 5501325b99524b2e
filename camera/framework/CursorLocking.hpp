#pragma once

namespace Game {

// Whether the cursor is locked to the game (mouse look). Kept on the
// engine's input, which the camera input reads.
class CursorLocking {
public:
    // False without an engine.
    static bool IsLocked();
    static void SetIsLocked(bool locked);
};

}  // namespace Game
