#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.hpp"

namespace engine {

class AudioClip;

// The clips the game can ask for by name (resources that would be sound files).
// Content fills it in code or from a manifest: a JSON object mapping clip names
// to their lengths in seconds, e.g. {"Footstep1": 0.42, "Explosion": 2.1}.
class AudioClipLibrary {
public:
    // Adds the clip under its name, replacing one of the same name; a clip
    // without a name is refused (error log, false).
    bool add(std::shared_ptr<AudioClip> clip);
    // Makes and adds a clip; nullptr when refused.
    std::shared_ptr<AudioClip> add(std::string name, float lengthSeconds);
    // nullptr when no clip has that name.
    std::shared_ptr<AudioClip> find(std::string_view name) const;
    // Names, sorted.
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }

    // Adds every member of the manifest whose value is a number of seconds of
    // at least 0; other members are warned about and skipped, as is a manifest
    // that is not an object (`source` names it in the log). Returns how many
    // clips were added.
    int loadManifest(const Json& manifest, std::string_view source = "audio manifest");

private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
