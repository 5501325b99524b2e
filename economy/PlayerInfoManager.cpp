#include "economy/PlayerInfoManager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/host/Engine.hpp"
#include "engine/math/Integers.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "foundation/profile/BaseProfile.hpp"

namespace Game {

engine::Ref<PlayerInfoManager> PlayerInfoManager::instance;

PlayerInfoManager::InfoItem::InfoItem(int startValue, int minValue_, int maxValue_, float vipMultipler_,
                                      int changeToSave_)
    : minValue(minValue_),
      maxValue(maxValue_),
      vipMultipler(vipMultipler_),
      changeToSave(changeToSave_),
      value(startValue),
      lastSavedValue(startValue) {}

PlayerInfoManager::InfoItem PlayerInfoManager::InfoItem::CopyOf(const InfoItem& other) {
    InfoItem copy(other.value, other.minValue, other.maxValue, other.vipMultipler, other.changeToSave);
    copy.lastValueChange = 0;
    return copy;
}

void PlayerInfoManager::InfoItem::SetValue(int newValue) {
    // The difference of two 32-bit values may not fit 32 bits; the counter
    // lands on the clamped new value either way.
    const std::int64_t change = static_cast<std::int64_t>(newValue) - value;
    lastValueChange = static_cast<int>(std::clamp<std::int64_t>(change, INT32_MIN, INT32_MAX));
    value = engine::addClamped(newValue, 0, minValue, maxValue);
}

void PlayerInfoManager::InfoItem::ChangeCurrentValue(int amount, bool useVipMultipler) {
    if (useVipMultipler) {
        const PlayerInfoManager* live = Instance();
        const int vipLevel = live ? live->GetInfoValue(PlayerInfoType::VipLvL) : 0;
        amount = engine::toInt(vipMultipler * static_cast<float>(vipLevel) * static_cast<float>(amount) / 100.0f +
                               static_cast<float>(amount));
    }
    value = engine::addClamped(value, amount, minValue, maxValue);
    lastValueChange = amount;
}

PlayerInfoManager* PlayerInfoManager::Instance() { return instance.get(); }

const OrderedMap<PlayerInfoType, PlayerInfoManager::InfoItem>& PlayerInfoManager::ItemDefaultValues() {
    using P = PlayerInfoType;
    static const OrderedMap<PlayerInfoType, InfoItem> defaults{
        {P::Money, InfoItem(0, 0, MoneyMaxValue, MoneyVipMultipler, 1000)},
        {P::Gems, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
        {P::Experience, InfoItem(0, 0, UniversalMaxValue, ExpVipMultipler, 1000)},
        {P::LvL, InfoItem(1, 1, LevelMaxValue, 1, 1)},
        {P::VipLvL, InfoItem(0, 0, VipLvLmaxValue, 1, 1)},
        {P::UpgradePoints, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
        {P::AllReceivedGems, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
        {P::TotalReceivedMoney, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
        {P::TotalSpentMoney, InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0, 1000)},
        {P::TotalTimeInGame, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
        {P::TotalSpentGems, InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0, 1)},
        {P::TotalExchangedGems, InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0, 1)},
        {P::TotalTimeOnGameScene, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
        {P::TotalTimeOnMenuScene, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
        {P::TotalTimeOnShopScene, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
    };
    return defaults;
}

const std::vector<PlayerInfoType>& PlayerInfoManager::NotClearedInfo() {
    using P = PlayerInfoType;
    static const std::vector<PlayerInfoType> kept{
        P::AllReceivedGems, P::TotalReceivedMoney,   P::TotalSpentMoney,      P::TotalTimeInGame,
        P::TotalSpentGems,  P::TotalTimeOnGameScene, P::TotalTimeOnMenuScene, P::TotalTimeOnShopScene,
    };
    return kept;
}

std::string PlayerInfoManager::InfoKey(PlayerInfoType type) {
    return std::string(GlobalComponent::EnumName(type)) + std::string(SavedInfoSubstring);
}

int PlayerInfoManager::GetInfoValue(PlayerInfoType type) const {
    const InfoItem* item = InfoItems.Find(type);
    return item ? item->Value() : 0;
}

void PlayerInfoManager::InitInfoDictionary() {
    for (const auto& member : DescribeEnum(PlayerInfoType{}).members) {
        const PlayerInfoType type = member.value;
        const InfoItem* preset = ItemDefaultValues().Find(type);
        const InfoItem defaults = preset ? *preset : InfoItem();
        InfoItems.InsertOrAssign(type, InfoItem::CopyOf(defaults));
        const int stored = BaseProfile::ResolveValue<std::int32_t>(InfoKey(type), defaults.Value());
        InfoItems[type].SetValue(stored);
    }
}

void PlayerInfoManager::ClearPlayerInfo() {
    const auto& kept = NotClearedInfo();
    for (const auto& member : DescribeEnum(PlayerInfoType{}).members)
        if (std::find(kept.begin(), kept.end(), member.value) == kept.end())
            BaseProfile::ClearValue(InfoKey(member.value));
    const std::int32_t allReceivedGems =
        BaseProfile::ResolveValue<std::int32_t>(InfoKey(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue(allReceivedGems, InfoKey(PlayerInfoType::Gems));
    if (PlayerInfoManager* live = Instance()) live->InitInfoDictionary();
}

void PlayerInfoManager::onWake() {
    if (instance.alive() && instance.get() != this) {
        engine::Engine::current().world().destroy(gameObject());
        return;
    }
    instance = engine::Ref<PlayerInfoManager>(this);
    InitInfoDictionary();
    engine::Engine::current().world().markPersistent(gameObject());
}

void PlayerInfoManager::onDestroy() {
    if (instance.get() == this) instance = engine::Ref<PlayerInfoManager>();
}

}  // namespace Game
