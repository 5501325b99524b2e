#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "minigames/screens/ViewGambleResult.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine

namespace Game {

// The outcome as a text with a sound: "You win <prize> money!" or the lose text.
class TextViewGambleResult : public ViewGambleResult {
    ENGINE_TYPE(TextViewGambleResult)

    engine::Ref<engine::Text> text;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Color winColor{1.0f, 0.84f, 0.0f, 1.0f};
    std::string winText;  // not used: the win text carries the prize
    std::shared_ptr<engine::AudioClip> winAudioClip;
    engine::Color loseColor{1.0f, 0.2f, 0.2f, 1.0f};
    std::string loseText;
    std::shared_ptr<engine::AudioClip> loseAudioClip;

    void ShowResult(GambleState state) override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
