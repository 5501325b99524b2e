/*
 * Pays a quest's money or gems and its experience, and logs each payment in the game. GiveReward
 * reads the VIP level once, uses it for the log texts, then changes the counter or passes the
 * experience to the level manager. A missing manager is logged as an error and does not stop the
 * rest of the reward.
 */
#include "quests/rewards/UniversalReward.hpp"

#include <cstdint>

#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Log.hpp"
#include "foundation/profile/AnnotatedJson.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/profile/BrelmTypes.hpp"
#include "player/stats/LevelManager.hpp"
#include "ui/log/InGameLogManager.hpp"

namespace Game::GlobalComponent::Qwest {
namespace {

void logLine(MessageType type, const std::string& text) {
    // Without a log manager the line is dropped and the payment goes on.
    if (InGameLogManager::InstanceExist()) InGameLogManager::Instance().RegisterNewMessage(type, text);
}

// The counters' own change path: the change (with the VIP bonus when asked)
// is clamped into the counter's range, then stored once it has grown by the
// counter's step since the last store, as every other change of the counters.
void storeIfGrown(PlayerInfoType type, PlayerInfoManager::InfoItem& item) {
    // With a step of 100 and 500 last saved, 599 is not stored yet and 600 is. The 64-bit
    // subtraction keeps the difference from overflowing.
    if (static_cast<std::int64_t>(item.Value()) - item.lastSavedValue >= item.changeToSave) {
        BaseProfile::StoreValue(static_cast<std::int32_t>(item.Value()), PlayerInfoManager::InfoKey(type));
        item.lastSavedValue = item.Value();
    }
}

}  // namespace

std::string UniversalReward::AmountText(int amount, int vipLevel, float vipMultipler) {
    std::string text = std::to_string(amount);
    if (vipLevel > 0) {
        // The multiplier is a percentage per VIP level: amount 200 at level 2 with multiplier 10
        // gives 10 * 2 * 200 / 100 = 40 extra. At level 0 the text is the bare amount.
        const float extra = vipMultipler * static_cast<float>(vipLevel) * static_cast<float>(amount) / 100.0f;
        text += " + " + FormatGeneralNumber(static_cast<double>(extra), 7);
    }
    return text;
}

void UniversalReward::GiveReward() const {
    PlayerInfoManager* counters = PlayerInfoManager::Instance();
    const int vipLevel = counters ? counters->GetInfoValue(PlayerInfoType::VipLvL) : 0;
    const auto multiplier = [&](PlayerInfoType type) {
        // A missing manager or counter gives a multiplier of 0, so the text can still be built.
        const PlayerInfoManager::InfoItem* item = counters ? counters->InfoItems.Find(type) : nullptr;
        return item ? item->vipMultipler : 0.0f;
    };

    if (MoneyReward > 0) {
        const PlayerInfoType type = RewardInGems ? PlayerInfoType::Gems : PlayerInfoType::Money;
        logLine(RewardInGems ? MessageType::Gems : MessageType::Money,
                AmountText(MoneyReward, vipLevel, multiplier(PlayerInfoType::Money)));
        if (!counters) {
            engine::log::error("UniversalReward: PlayerInfoManager is not initialized; the money is not paid");
        } else {
            PlayerInfoManager::InfoItem& item = counters->InfoItems[type];
            item.ChangeCurrentValue(MoneyReward, !RewardInGems);
            // Must follow the change, since it compares the new value with the last saved one.
            storeIfGrown(type, item);
        }
    }
    if (ExperienceReward > 0) {
        // The text is built before the experience is added but logged after it, so it follows
        // anything AddExperience itself may log.
        const std::string text = AmountText(ExperienceReward, vipLevel, multiplier(PlayerInfoType::Experience));
        if (LevelManager* levels = LevelManager::Instance()) levels->AddExperience(ExperienceReward, true);
        else engine::log::error("UniversalReward: LevelManager is not initialized; the experience is not paid");
        logLine(MessageType::Experience, text);
    }
}

bool UniversalReward::IsHaveReward() const {
    // Zero and negative amounts count as no reward, the same limits that GiveReward applies; a
    // relation reward counts by being present, whatever it holds.
    return MoneyReward > 0 || ExperienceReward > 0 || !RelationRewards.empty();
}

}  // namespace Game::GlobalComponent::Qwest
