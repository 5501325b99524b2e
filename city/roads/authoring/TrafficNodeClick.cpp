/*
 * Edits the link list of the picked source node. CreateLink needs both picks and clears them on
 * success, while DeleteLink needs only the source and keeps it picked, so repeated calls remove
 * links from the end one by one.
 */
#include "city/roads/authoring/TrafficNodeClick.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::TrafficNodeClick, "Game.TrafficNodeClick", engine::Behaviour) {}

bool TrafficNodeClick::CreateLink() {
    if (!sourceNodeIsSet || !linkedNodeIsSet || !sourceNode || !linkedNode) return false;
    newLink.Link = linkedNode;
    // Only the source's side is written; RoadMapPreprocessor::CureNodes adds a missing reverse.
    sourceNode->NodeLinks.push_back(newLink);
    engine::log::info("New link added in: " + std::string(sourceNode->gameObject().name()) +
                      " to: " + std::string(linkedNode->gameObject().name()));
    // Comes after the log line, which still reads both nodes.
    ClearSources();
    return true;
}

void TrafficNodeClick::ClearSources() {
    sourceNode = nullptr;
    linkedNode = nullptr;
    sourceNodeIsSet = false;
    linkedNodeIsSet = false;
    newLink = NodeLink{};
}

void TrafficNodeClick::DeleteLink() {
    if (!sourceNodeIsSet || !sourceNode) return;
    const std::string name(sourceNode->gameObject().name());
    if (sourceNode->NodeLinks.empty()) {
        engine::log::info(name + " don't have links.");
        return;
    }
    sourceNode->NodeLinks.pop_back();
    engine::log::info("Last link in: " + name + "was been deleted.");
}

}  // namespace Game
