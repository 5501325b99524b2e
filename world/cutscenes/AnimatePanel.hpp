#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "world/cutscenes/Cutscene.hpp"

namespace engine {
class Image;
}

namespace Game {

// Tints the cutscene panel from StartColor toward EndColor, faster the longer
// it runs, and ends after TimeOut seconds.
class AnimatePanel : public Cutscene {
    ENGINE_TYPE(AnimatePanel)

public:
    engine::Color StartColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color EndColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color CurrentColor{};
    float TimeOut = 1.0f;
    float Speed = 1.0f;
    float timer = 0.0f;
    engine::Ref<engine::Image> img;

    AnimatePanel() = default;
    AnimatePanel(const AnimatePanel&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    void StartScene() override;
    // The panel's image becomes fully transparent black.
    void EndScene(bool isCheck) override;
    void onUpdate() override;
};

}  // namespace Game
