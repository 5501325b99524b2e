#include <gtest/gtest.h>

#include "economy/GameItem.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "world/pickups/PickUpManager.hpp"

using namespace engine;
using Game::PickUpManager;

namespace {

class PickUps : public testkit::EngineTest {};

TEST_F(PickUps, AManagerThatWokeIsTheInstanceAndALaterOneReplacesIt) {
    EXPECT_FALSE(PickUpManager::Exists());
    PickUpManager& first = object("First").addComponent<PickUpManager>();
    EXPECT_EQ(&PickUpManager::Instance(), &first);
    PickUpManager& second = object("Second").addComponent<PickUpManager>();
    EXPECT_EQ(&PickUpManager::Instance(), &second);
}

TEST_F(PickUps, ReadingWithoutAManagerMakesABareOne) {
    PickUpManager& bare = PickUpManager::Instance();
    EXPECT_TRUE(PickUpManager::Exists());
    EXPECT_EQ(bare.HealthKitGameItem.get(), nullptr);
    EXPECT_EQ(bare.BodyArmorGameItem.get(), nullptr);
    EXPECT_EQ(&PickUpManager::Instance(), &bare) << "made once";
}

}  // namespace
