#pragma once
#include "engine/scene/Behaviour.hpp"

namespace engine {

// What an element asks of the layout group it is in. A size below 0 is not
// set and leaves it to the element's group or graphic.
class LayoutElement : public Behaviour {
    ENGINE_TYPE(LayoutElement)
    // Left out of its parent's layout group altogether.
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace engine
