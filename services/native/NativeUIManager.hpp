#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// A native ad view: the widgets a screen hands to a native ad manager so that
// the manager lays a loaded native ad out in them. So far it can hide itself;
// filling its elements from an ad comes with the second ad network.
class NativeUIManager : public engine::Behaviour {
public:
    // Hides the view's object if it is shown.
    void Deactive();
};

}  // namespace Game
