#pragma once
#include <cstdio>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// What a run's trace says about the game at one moment: the simulated time,
// the frame, the active scene and the hero: where he is and faces, his
// movement state, his health and the weapon in his hand.
std::string traceLine(const engine::Engine& game);

// Writes traceLine once every simulated second (whenever the game's scaled
// clock passes a whole second; a frame passing several writes one line).
class RunTrace {
public:
    explicit RunTrace(std::FILE* out) : out_(out) {}

    void afterFrame(const engine::Engine& game);

private:
    std::FILE* out_;
    long long lastSecond_ = 0;
};

}  // namespace app
