/*
 * Copies transform values from one hierarchy onto another. Tweak checks the set-up, resets the
 * depth counter and starts TweakingTransform at the two roots, which copies one pair through
 * CopyValues and then calls itself for children paired by name. The counter is a member shared by
 * the whole walk.
 */
#include "foundation/devtools/TransformTweaker.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::Tools::TransformTweaker, "Game.Tools.TransformTweaker", engine::Behaviour) {
    t.method("Tweak", &Game::Tools::TransformTweaker::Tweak);
}

namespace Game::Tools {

void TransformTweaker::Tweak() {
    engine::Transform* target = TargetTransform.get();
    engine::Transform* changeable = ChangeableTransform.get();
    if (!target || !changeable) {
        engine::log::warning("Not set target transform or changable transform", this);
        return;
    }
    if (!copyPosition && !copyRotation && !copyScale) {
        engine::log::warning("At least one option should be selected in 'what to copy'", this);
        return;
    }
    // The counter keeps its value between runs, so without this reset a second Tweak would stop
    // early.
    counterDepth = 0;
    TweakingTransform(*target, *changeable);
}

void TransformTweaker::TweakingTransform(engine::Transform& target, engine::Transform& changeable) {
    // The parent is copied before its children, because moving it afterwards would shift world
    // values already set on them.
    CopyValues(target, changeable);
    // With howDeep = 1 the root passes at 0 and the first matched child at 1; the counter is then
    // 2, so later pairs are copied but their children are not visited.
    if (!recursive || counterDepth > howDeep) return;
    ++counterDepth;
    for (std::size_t i = 0; i < changeable.childCount(); ++i) {
        engine::Transform& child = changeable.child(i);
        const std::string name(child.gameObject().name());
        for (std::size_t j = 0; j < target.childCount(); ++j) {
            engine::Transform& match = target.child(j);
            if (match.gameObject().name() == name) {
                TweakingTransform(match, child);
                // Only the first target child of that name is used; a changeable child without a
                // match stays unchanged.
                break;
            }
        }
    }
}

void TransformTweaker::CopyValues(const engine::Transform& target, engine::Transform& changeable) const {
    if (copyPosition) {
        if (copyLocalValue) changeable.setLocalPosition(target.localPosition());
        else changeable.setPosition(target.position());
    }
    if (copyRotation) {
        if (copyLocalValue) changeable.setLocalRotation(target.localRotation());
        else changeable.setRotation(target.rotation());
    }
    if (copyScale) changeable.setLocalScale(target.localScale());
}

void TransformTweaker::remapReferences(const engine::CloneMap& map) {
    TargetTransform = map.map(TargetTransform);
    ChangeableTransform = map.map(ChangeableTransform);
}

}  // namespace Game::Tools
