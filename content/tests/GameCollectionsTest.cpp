// The collections of the game scene as it ships: every item held at its
// place, counted per set, and gone for good once taken, across a restart.
#include <gtest/gtest.h>

#include <memory>

#include "content/pickups/PickupTemplates.hpp"
#include "content/tests/ProjectEngine.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "world/pickups/CollectionPickUpsManager.hpp"
#include "world/props/ObjectRespawner.hpp"

namespace {

using Types = Game::CollectionPickUpsManager::CollectionTypes;

TEST(GameCollections, EverySetHasItsItemsHeldAndATakenOneStaysGoneAfterAReload) {
    std::unique_ptr<engine::Engine> game = content::testing::projectEngine();
    game->scenes().load("Game");
    // A few frames let the scene's components start and the items appear before anything is
    // counted.
    game->runFrames(5, 1.0f / 60.0f);
    Game::CollectionPickUpsManager* collections = Game::CollectionPickUpsManager::Instance();
    ASSERT_NE(collections, nullptr);
    ASSERT_EQ(collections->collectionRespauners.size(), 9u);
    for (Types set : Game::CollectionPickUpsManager::AllTypes) {
        EXPECT_EQ(collections->totalAmmount[set], content::pickups::kItemsPerCollection);
        EXPECT_EQ(collections->countAmmount[set], 0);
    }
    for (const auto& r : collections->collectionRespauners) {
        ASSERT_NE(r->controlledObject.get(), nullptr);
        EXPECT_TRUE(r->controlledObject->activeInHierarchy());
    }

    engine::GameObject& first = *collections->collectionRespauners[0]->controlledObject.get();
    // The held item is reported as taken directly, without moving the hero to it; entry 0 belongs
    // to the Vantrel set, whose count goes from 0 to 1.
    collections->ElementWasTaken(first);
    EXPECT_EQ(collections->countAmmount[Types::Vantrel], 1);
    // Saving has to come before the reload, because the new scene can only learn of the taken item
    // from what was stored.
    collections->SaveCollections();

    game->scenes().load("Game");
    game->runFrames(5, 1.0f / 60.0f);
    // The load replaces the scene, so the manager is fetched anew instead of being used through
    // the earlier pointer.
    collections = Game::CollectionPickUpsManager::Instance();
    ASSERT_NE(collections, nullptr);
    EXPECT_EQ(collections->countAmmount[Types::Vantrel], 1);
    // The taken item's respawner is still listed but holds nothing, while its neighbour keeps its
    // item.
    EXPECT_EQ(collections->collectionRespauners[0]->controlledObject.get(), nullptr);
    EXPECT_NE(collections->collectionRespauners[1]->controlledObject.get(), nullptr);
}

}  // namespace
