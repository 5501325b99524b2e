#pragma once
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace Game {

// A tab button of the upgrade screen (the template the screen copies per group).
class StatGroupButton : public engine::Behaviour {
    ENGINE_TYPE(StatGroupButton)

    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Image> m_Background;

    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
