// Pausing the game mutes the game sounds, and resuming unmutes them.
#include "foundation/app/GameplayUtils.hpp"
#include "world/sound/SoundManager.hpp"

namespace Game {
namespace {

void muteGameSound(bool muted) { SoundManager::instance().SetGameSoundMuted(muted); }

[[maybe_unused]] const bool registered = (GameplayUtils::SetGameSoundMuter(&muteGameSound), true);

}  // namespace
}  // namespace Game
