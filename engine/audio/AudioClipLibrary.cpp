/*
 * Keeps clips in a map keyed by their own names, filled one at a time or from a JSON manifest.
 * Every path ends in the add that takes a clip, which rejects null and nameless ones. Ownership is
 * shared, so a clip replaced here lives on wherever else it is held.
 */
#include "engine/audio/AudioClipLibrary.hpp"

#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

namespace engine {

bool AudioClipLibrary::add(std::shared_ptr<AudioClip> clip) {
    if (!clip || clip->name().empty()) {
        log::error("AudioClipLibrary: a clip needs a name.");
        return false;
    }
    // std::move is only a cast: the assignment empties clip after the key has been built from its
    // name.
    clips_[std::string(clip->name())] = std::move(clip);
    return true;
}

std::shared_ptr<AudioClip> AudioClipLibrary::add(std::string name, float lengthSeconds) {
    std::shared_ptr<AudioClip> clip = AudioClip::create(std::move(name), lengthSeconds);
    return add(clip) ? clip : nullptr;
}

std::shared_ptr<AudioClip> AudioClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClipLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

int AudioClipLibrary::loadManifest(const Json& manifest, std::string_view source) {
    if (!manifest.is_object()) {
        log::warning(std::string(source) + ": an audio manifest must be a JSON object of clip lengths.");
        return 0;
    }
    int added = 0;
    for (const auto& [name, value] : manifest.items()) {
        // The type test comes first and guards the conversions after it, which run only for
        // numbers.
        const bool valid = value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0.0;
        if (!valid || name.empty()) {
            log::warning(std::string(source) + ": skipped the clip \"" + name +
                         "\": its value must be a length in seconds of at least 0.");
            continue;
        }
        if (add(name, value.get<float>())) ++added;
    }
    return added;
}

}  // namespace engine
