/*
 * Checks that a WeaponNameList value is written to and read from profile JSON by member name,
 * together with its type name, so renaming a member would make stored values unreadable under the
 * old name.
 */
#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/profile/BrelmSerializier.hpp"
#include "player/damage/WeaponNameList.hpp"

using Game::WeaponNameList;
using Game::GlobalComponent::BrelmSerializier;

namespace {

class WeaponNames : public engine::testkit::EngineTest {};

TEST_F(WeaponNames, AWeaponModelIsStoredByItsMemberName) {
    // Known by name from start-up, before this run wrote one.
    const auto read =
        BrelmSerializier::TryJSONDeserialize(R"({"$content":"PlasmaBlades","$type":"Game.WeaponNameList"})");
    // Reading comes before any writing on purpose: the type must be found by name without a value
    // having been serialized first.
    ASSERT_TRUE(read.value.Is<WeaponNameList>());
    EXPECT_EQ(*read.value.As<WeaponNameList>(), WeaponNameList::PlasmaBlades);
    EXPECT_EQ(BrelmSerializier::JSONSerialize(WeaponNameList::SuperKick),
              R"({"$content":"SuperKick","$type":"Game.WeaponNameList"})");
    EXPECT_EQ(Game::GlobalComponent::EnumName(WeaponNameList::Ak74), "Ak74");
    EXPECT_EQ(Game::GlobalComponent::EnumFromName<WeaponNameList>("FLASH"), WeaponNameList::FLASH);
    // Names match by exact case; an unknown one gives an empty result, not a default member.
    EXPECT_EQ(Game::GlobalComponent::EnumFromName<WeaponNameList>("flash"), std::nullopt);
}

}  // namespace
