#pragma once

namespace engine {
class Transform;
}

namespace Game::GlobalComponent {

class Utils {
public:
    // Copies the local position, rotation and scale of `ethalon` onto
    // `subject`, then pairs each child i of the reference with the subject's
    // child i when that has the same name, else with the subject's direct child
    // of that name, and recurses into each pair. Children without a match are
    // skipped. The car logic restores an animated rig from a reference copy so.
    static void CopyTransforms(const engine::Transform& ethalon, engine::Transform& subject);
};

}  // namespace Game::GlobalComponent
