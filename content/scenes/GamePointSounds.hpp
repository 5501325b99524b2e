#pragma once

namespace engine {
class Scene;
}

namespace content {

// The game scene's point-sound manager: one stand-in clip for every kind of
// one-shot the game plays by position (blasts, hits, kicks, landings, the
// rope shot...), through two inactive templates with an audio source.
void addGamePointSounds(engine::Scene& scene);

}  // namespace content
