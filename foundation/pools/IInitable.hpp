#pragma once

namespace Game::GlobalComponent {

// Implemented by components of pooled templates to reset their state: Init
// runs when the object has just been taken from its pool (after it was
// activated), DeInit when it is being given back (after it was deactivated).
class IInitable {
public:
    virtual ~IInitable() = default;
    virtual void Init() = 0;
    virtual void DeInit() = 0;
};

}  // namespace Game::GlobalComponent
