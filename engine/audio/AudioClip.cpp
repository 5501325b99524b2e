/*
 * Makes clips through one factory that corrects bad numbers instead of failing, so the caller gets
 * a clip either way.
 */
#include "engine/audio/AudioClip.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::create(std::string name, float lengthSeconds, int channels, int frequency) {
    // NaN fails the >= and so lands here; isfinite is needed to catch infinity.
    if (!(lengthSeconds >= 0.0f) || !std::isfinite(lengthSeconds)) {
        log::error("AudioClip \"" + name + "\": the length must be a finite number of seconds of at least 0.");
        lengthSeconds = 0.0f;
    }
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, channels < 1 ? 1 : channels,
                                       frequency < 1 ? 44100 : frequency);
}

}  // namespace engine
