#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Game {

// One reward row: an icon and a text.
class BonusInfoPrimitive : public engine::Behaviour {
    ENGINE_TYPE(BonusInfoPrimitive)

    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_Label;

    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    void SetLabel(const std::string& text);

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
