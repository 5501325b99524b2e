/*
 * Puts the listener in the audio system's list on enabling and takes it out on disabling; without
 * a system both do nothing.
 */
#include "engine/audio/AudioListener.hpp"

#include "engine/audio/AudioSystem.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::AudioListener, "engine.AudioListener", engine::Behaviour) {}

void AudioListener::onEnable() {
    if (AudioSystem* system = audioOrNull()) system->addListener(*this);
}

void AudioListener::onDisable() {
    if (AudioSystem* system = audioOrNull()) system->removeListener(*this);
}

}  // namespace engine
