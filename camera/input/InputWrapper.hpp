#pragma once

namespace Game::Character::Input {

// Whether the camera framework reads the touch-control layer instead of the
// engine's device input; the input hub sets it from its MobileInput flag
// every step. (The game's own preset reads the on-screen controls either way.)
class InputWrapper {
public:
    static inline bool Mobile = false;
};

}  // namespace Game::Character::Input
