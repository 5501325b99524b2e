#include <gtest/gtest.h>

#include <vector>

#include "city/FactionsManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"

using Game::BaseProfile;
using Game::FactionsManager;

namespace {

class StoredRelations : public engine::testkit::EngineTest {};

TEST_F(StoredRelations, ClearingDeletesBothArraysAndNothingElse) {
    BaseProfile::StoreArray(std::vector<int>{3, 7, 8}, "PlayerRelationsFactions");
    BaseProfile::StoreArray(std::vector<float>{-10.0f, 2.5f, 10.0f}, "PlayerRelationsValues");
    BaseProfile::StoreArray(std::vector<int>{1}, "PlayerRelationsOther");
    FactionsManager::ClearPlayerRelations();
    for (const char* key : {"PlayerRelationsFactions", "PlayerRelationsValues"}) {
        EXPECT_EQ(BaseProfile::ResolveArray<int>(key), std::nullopt) << key;
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(BaseProfile::HasKey(key + std::to_string(i))) << key << i;
    }
    EXPECT_EQ(BaseProfile::ResolveArray<int>("PlayerRelationsOther"), std::vector<int>{1});
}

TEST_F(StoredRelations, ClearingRelationsThatWereNeverStoredOnlyStoresEmptyCounts) {
    FactionsManager::ClearPlayerRelations();
    EXPECT_EQ(BaseProfile::ResolveValue("PlayerRelationsFactionsLength", -1), 0);
    EXPECT_EQ(BaseProfile::ResolveValue("PlayerRelationsValuesLength", -1), 0);
}

}  // namespace
