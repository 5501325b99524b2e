#pragma once

namespace engine {
class GameObject;
}

namespace Game {

// Converts networks authored before NodeLinks existed: every Node under
// `root` (inactive ones included) gains one NodeLink of spacer width 0 for
// each node of its older Links list. The traffic manager's ProblemFixer.
void ProblemFixer(engine::GameObject& root);

}  // namespace Game
