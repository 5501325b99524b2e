#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/io/JsonFields.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/damage/Faction.hpp"
#include "quests/DethType.hpp"
#include "quests/rewards/UniversalReward.hpp"
#include "world/pickups/QwestPickupType.hpp"

namespace Game {

class DrivableVehicle;
class HitEntity;
namespace GlobalComponent::Qwest {
class BaseTask;
}

// Base of the achievements kept by the game event hub: long-running goals
// that count their progress from the game events and store it in the profile
// under their name.
//
// Each game event the hub forwards arrives at the handler of the same name;
// in the base class every handler does nothing, and each kind of achievement
// overrides the ones it counts.
//
// Built so far: the progress record, its reset, store and load, and the
// handlers. Claiming (the reward and the pop-up) and the rows of the
// achievements screen come with the achievement screens.
class Achievement : public engine::Behaviour {
public:
    // The progress record, stored whole under the achievement's name.
    struct SaveLoadAchievmentStruct {
        static constexpr std::string_view TypeFullName = "Game.Achievement+SaveLoadAchievmentStruct";
        bool isDone = false;             // claimed: never receives events again
        std::int32_t achiveCounter = 0;  // progress so far
        std::int32_t achiveTarget = 0;   // goal; 0 shows no progress bar

        SaveLoadAchievmentStruct() = default;
        SaveLoadAchievmentStruct(bool complite, std::int32_t counter, std::int32_t target)
            : isDone(complite), achiveCounter(counter), achiveTarget(target) {}
        bool operator==(const SaveLoadAchievmentStruct&) const = default;

        static constexpr auto fields() {
            return std::tuple{ENGINE_FIELD(SaveLoadAchievmentStruct, isDone),
                              ENGINE_FIELD(SaveLoadAchievmentStruct, achiveCounter),
                              ENGINE_FIELD(SaveLoadAchievmentStruct, achiveTarget)};
        }
    };

    std::string achievementName = "NoNameAchievment";         // the row's title and the profile key
    std::string achievementDiscription = "NoNameAchievment";  // localisation key of the description
    SaveLoadAchievmentStruct achiveParams;
    GlobalComponent::Qwest::UniversalReward Rewards;

    // Fresh progress: not done, counter and target 0. Kinds set their goal.
    virtual void Init();
    // Stores the progress record under the achievement's name.
    virtual void SaveAchiev();
    // Reads the stored record, the current one being the default that a
    // missing or unreadable entry stores.
    virtual void LoadAchiev();

    virtual void PlayerDeadEvent(DethType type) { (void)type; }
    virtual void NpcKilledEvent(engine::Vec3 position, Faction npcFaction, HitEntity* victim, HitEntity* killer) {
        (void)position;
        (void)npcFaction;
        (void)victim;
        (void)killer;
    }
    virtual void PickedQwestItemEvent(engine::Vec3 position, GlobalComponent::Qwest::QwestPickupType pickupType,
                                      GlobalComponent::Qwest::BaseTask* relatedTask) {
        (void)position;
        (void)pickupType;
        (void)relatedTask;
    }
    virtual void PointReachedEvent(engine::Vec3 position, GlobalComponent::Qwest::BaseTask* task) {
        (void)position;
        (void)task;
    }
    virtual void PointReachedByVehicleEvent(engine::Vec3 position, GlobalComponent::Qwest::BaseTask* task,
                                            DrivableVehicle* vehicle) {
        (void)position;
        (void)task;
        (void)vehicle;
    }
    virtual void GetIntoVehicleEvent(DrivableVehicle* vehicle) { (void)vehicle; }
    virtual void GetOutVehicleEvent(DrivableVehicle* vehicle) { (void)vehicle; }
    virtual void PickUpCollectionEvent(const std::string& collectionName) { (void)collectionName; }
    virtual void GetLevelEvent(int level) { (void)level; }
    virtual void GetShopEvent() {}
    virtual void VehicleDrawingEvent(DrivableVehicle* vehicle) { (void)vehicle; }

protected:
    Achievement() = default;
    Achievement(const Achievement&) = default;
};

}  // namespace Game
