#pragma once
// A small game scene for the player's tests: the hero body, the player and
// interaction managers, the pickup manager with the health-kit and
// armour-plate items, and helpers for the stocks of both.
#include <gtest/gtest.h>

#include <vector>

#include "economy/GameItem.hpp"
#include "economy/ShopManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerEquipmentItemDisplay.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/damage/BodyArmorManager.hpp"
#include "player/stats/CharacterStatDisplay.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/pickups/PickUpManager.hpp"

namespace playertest {

// A display that records what it is told (the armour slider in these tests).
class RecordingDisplay : public Game::CharacterStatDisplay {
public:
    std::vector<float> drawn;
    void UpdateDisplayValue() override { drawn.push_back(current); }
    void OnChanged(float) override {}
};

// Every stock announcement, in order.
struct Announcements {
    struct Entry {
        int id;
        int amount;
    };
    std::vector<Entry> entries;
    engine::ListenerId token;
    Announcements() {
        token = Game::PlayerEquipmentItemDisplay::OnAmountChanged.add([this](Game::GameItem* item, int amount) {
            entries.push_back({item ? item->ID : 0, amount});
        });
    }
    ~Announcements() { Game::PlayerEquipmentItemDisplay::OnAmountChanged.remove(token); }
};

class PlayerScene : public engine::testkit::EngineTest {
protected:
    static constexpr int kKitId = 501;
    static constexpr int kPlateId = 502;

    // The hero (100 health), then the managers that find him.
    void buildPlayerScene() {
        engine::GameObject& body = object("Hero");
        body.setTag("Player");
        player = &body.addComponent<Game::Player>();
        player->Health.Setup(100.0f, 100.0f);
        engine::GameObject& managers = object("Managers");
        playerManager = &managers.addComponent<Game::PlayerManager>();
        interactions = &managers.addComponent<Game::PlayerInteractionsManager>();
        engine::GameObject& items = object("Items");
        kit = &items.addComponent<Game::GameItemHealth>();
        kit->ID = kKitId;
        kit->Type = Game::ItemsTypes::HealthKit;
        plate = &items.addComponent<Game::GameItemBodyArmor>();
        plate->ID = kPlateId;
        plate->Type = Game::ItemsTypes::BodyArmor;
        plate->ShopVariables.gemPrice = true;  // the two stocks live in different tables
        pickups = &object("Pickups").addComponent<Game::PickUpManager>();
        pickups->HealthKitGameItem = engine::Ref<Game::GameItem>(kit);
        pickups->BodyArmorGameItem = engine::Ref<Game::GameItem>(plate);
    }

    // The armour manager with a slider, built inactive so that scene data
    // (the stored value, the slider) is in place before it wakes.
    Game::BodyArmorManager& addArmour(float stored, bool sliderShown = false) {
        Game::BaseProfile::StoreValue(stored, "BodyArmor");
        engine::GameObject& o = object("Armour");
        o.setActive(false);
        armour = &o.addComponent<Game::BodyArmorManager>();
        engine::GameObject& bar = object("ArmourSlider");
        slider = &bar.addComponent<RecordingDisplay>();
        bar.setActive(sliderShown);
        armour->BodyArmor.StatDisplay = engine::Ref<Game::CharacterStatDisplay>(slider);
        o.setActive(true);
        return *armour;
    }

    void setKits(int n) { Game::Shop::ShopManager::SetBIValue(kKitId, n, false); }
    void setPlates(int n) { Game::Shop::ShopManager::SetBIValue(kPlateId, n, true); }
    int kits() const { return Game::Shop::ShopManager::GetBIValue(kKitId, false); }
    int plates() const { return Game::Shop::ShopManager::GetBIValue(kPlateId, true); }
    bool sliderShown() const { return slider->gameObject().activeSelf(); }

    Game::Player* player = nullptr;
    Game::PlayerManager* playerManager = nullptr;
    Game::PlayerInteractionsManager* interactions = nullptr;
    Game::GameItemHealth* kit = nullptr;
    Game::GameItemBodyArmor* plate = nullptr;
    Game::PickUpManager* pickups = nullptr;
    Game::BodyArmorManager* armour = nullptr;
    RecordingDisplay* slider = nullptr;
};

}  // namespace playertest
