#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"

namespace engine {

// A sound as the audio model knows it: a name and a length. Headless there are
// no samples; playback is a position moving through the length.
class AudioClip : public Object {
public:
    // A length that is negative or not finite is refused with an error log and
    // stored as 0. channels and frequency below 1 count as 1 and 44100.
    static std::shared_ptr<AudioClip> create(std::string name, float lengthSeconds, int channels = 1,
                                             int frequency = 44100);

    std::string_view name() const override { return name_; }
    // Seconds at pitch 1.
    float length() const { return length_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames: length * frequency, truncated.
    long long samples() const { return static_cast<long long>(static_cast<double>(length_) * frequency_); }

    // Use create(); public for make_shared.
    AudioClip(std::string name, float length, int channels, int frequency)
        : name_(std::move(name)), length_(length), channels_(channels), frequency_(frequency) {}

private:
    std::string name_;
    float length_ = 0.0f;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace engine
