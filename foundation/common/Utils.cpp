#include "foundation/common/Utils.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Game::GlobalComponent {

void Utils::CopyTransforms(const engine::Transform& ethalon, engine::Transform& subject) {
    subject.setLocalPosition(ethalon.localPosition());
    subject.setLocalRotation(ethalon.localRotation());
    subject.setLocalScale(ethalon.localScale());
    for (std::size_t i = 0; i < ethalon.childCount(); ++i) {
        const engine::Transform& reference = ethalon.child(i);
        engine::Transform* match = nullptr;
        if (i < subject.childCount() && subject.child(i).gameObject().name() == reference.gameObject().name())
            match = &subject.child(i);
        else if (engine::GameObject* named = subject.gameObject().findChild(reference.gameObject().name()))
            match = &named->transform();
        if (match) CopyTransforms(reference, *match);
    }
}

}  // namespace Game::GlobalComponent
