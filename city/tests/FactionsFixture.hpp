#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "city/FactionsManager.hpp"
#include "city/RelationManager.hpp"
#include "engine/core/Ref.hpp"
#include "engine/testing/EngineFixture.hpp"

namespace citytest {

using Game::Faction;
using Game::Relations;

// A scene's faction service over relation tables owned by the test. The
// pair table marks Civilian and Military Friendly with the police (Military
// twice) and Gang Hostile to them.
class Factions : public engine::testkit::EngineTest {
protected:
    Factions() {
        tables.m_DefaultNPCRelations.m_Details.items = std::vector<Game::NpcRelations>{
            {Faction::Civilian, Faction::Police, Relations::Friendly},
            {Faction::Police, Faction::Military, Relations::Friendly},
            {Faction::Gang, Faction::Police, Relations::Hostile},
            {Faction::Military, Faction::Police, Relations::Friendly},
        };
        tables.m_DefaultPlayerRaltions.m_Details.items = std::vector<Game::PlayerRelations>{
            {Faction::Gang, -10.0f},
            {Faction::Mafia, -4.0f},
        };
        tables.onEnable();
    }

    // The manager, woken with the test's tables.
    Game::FactionsManager& start() {
        engine::GameObject& o = object("Factions");
        o.setActive(false);
        Game::FactionsManager& m = o.addComponent<Game::FactionsManager>();
        m.m_RelationManager = engine::Ref<Game::RelationManager>(&tables);
        o.setActive(true);
        return m;
    }

    float value(Faction faction) { return Game::FactionsManager::Instance().GetPlayerRelationsValue(faction); }

    Game::RelationManager tables;
};

}  // namespace citytest
