// Content rules of the game's ammunition items. A reserve of rounds is kept
// as its item's bought count in the money table whatever the item's
// currency, so an ammunition item sold for gems would credit one table and
// keep its reserve in the other: every ammunition item is priced in money.
#include <gtest/gtest.h>

#include <string>

#include "content/items/GameItems.hpp"
#include "economy/items/GameItemAmmo.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/testing/EngineFixture.hpp"

namespace {

class AmmoItemsContent : public engine::testkit::EngineTest {};

TEST_F(AmmoItemsContent, EveryAmmunitionItemIsPricedInMoney) {
    engine::GameObject& controls = object("Controls");
    engine::GameObject& items = content::items::buildGameItems(*scene, controls);
    int count = 0;
    for (const Game::GameItemAmmo* i : items.getAllInChildren<Game::GameItemAmmo>(true)) {
        SCOPED_TRACE(std::string(i->gameObject().name()));
        ++count;
        EXPECT_FALSE(i->ShopVariables.gemPrice);
        EXPECT_GT(i->ShopVariables.price, 0);
    }
    EXPECT_GT(count, 0) << "the registry holds the ammunition items";
}

}  // namespace
