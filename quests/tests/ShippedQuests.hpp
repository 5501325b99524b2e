#pragma once
// The quest tree the game ships, as its author lays it out: the hierarchy that
// the authoring step (QwestMaker::Rebuild) turns into the quest definitions
// text resources/Quests/QwestDefinitions.json. A test checks that the shipped
// text is exactly what the step makes of this tree; with the environment
// variable QUESTS_WRITE_DEFINITIONS set to a path, it writes the text there.
#include <string>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace questtest {

// Builds the hub object with the maker, the quest container and the tree;
// returns the maker's object.
engine::GameObject& BuildShippedQuestTree(engine::Scene& scene);

}  // namespace questtest
