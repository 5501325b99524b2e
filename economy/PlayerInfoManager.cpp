/*
 * Holds the player's counters in memory, clamps them to their ranges and mirrors them to the
 * profile. A change goes through SetInfoValue or ChangeInfoValue to the counter, then to
 * CallChangeEvents, which stores the value if it has grown by its save step and tells the
 * listeners. Two of those listeners are the manager's own and feed the lifetime totals for gems
 * and money. One instance lives across scenes: it loads the counters when it wakes and writes all
 * of them when a counter scene unloads, the app pauses or it quits.
 */
#include "economy/PlayerInfoManager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Integers.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "foundation/profile/BaseProfile.hpp"

namespace Game {
namespace {

// A float amount truncated toward zero and held inside the int range: a bonus
// that pushes a huge gain past 2^31 must stay a huge gain, not wrap to the
// most negative int.
int truncSaturated(float amount) {
    // Only NaN differs from itself; converting it to int would be undefined.
    if (amount != amount) return 0;
    // The bound is 2^31, because the largest int has no exact float and would round up to it. The
    // lower bound -2^31 is exact in both types, so it passes the strict test below and converts as
    // it is.
    if (amount >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (amount < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(amount);
}

int saturated(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The scenes whose life the counters follow.
bool isCounterScene(std::string_view name) { return name == "Game" || name == "Menu"; }

}  // namespace

// ---- InfoItem -----------------------------------------------------------------

PlayerInfoManager::InfoItem::InfoItem(int startValue, int minValue_, int maxValue_, float vipMultipler_,
                                      int changeToSave_)
    : minValue(minValue_),
      maxValue(maxValue_),
      vipMultipler(vipMultipler_),
      changeToSave(changeToSave_),
      value(startValue),
      lastSavedValue(startValue) {}

// The constructor also sets the last saved value to the copied value, so a copy starts with no
// unsaved gain, whatever the source had pending.
PlayerInfoManager::InfoItem PlayerInfoManager::InfoItem::CopyOf(const InfoItem& other) {
    InfoItem copy(other.value, other.minValue, other.maxValue, other.vipMultipler, other.changeToSave);
    copy.lastValueChange = 0;
    return copy;
}

void PlayerInfoManager::InfoItem::SetValue(int newValue) {
    // The difference of two 32-bit values may not fit 32 bits; the counter
    // lands on the clamped new value either way.
    lastValueChange = saturated(static_cast<std::int64_t>(newValue) - value);
    // Must follow the line above, which needs the old value. Adding 0 leaves a plain clamp to the
    // counter's range.
    value = engine::addClamped(newValue, 0, minValue, maxValue);
}

void PlayerInfoManager::InfoItem::ChangeCurrentValue(int amount, bool useVipMultipler) {
    if (useVipMultipler) {
        const PlayerInfoManager* live = Instance();
        const int vipLevel = live ? live->GetInfoValue(PlayerInfoType::VipLvL) : 0;
        // The multiplier is a percentage per VIP level: with multiplier 10, level 2 and amount
        // 1000 the bonus is 10 * 2 * 1000 / 100 = 200, so 1200 is added. At level 0, or with no
        // live manager, the amount stays as it was.
        amount = truncSaturated(vipMultipler * static_cast<float>(vipLevel) * static_cast<float>(amount) / 100.0f +
                                static_cast<float>(amount));
    }
    value = engine::addClamped(value, amount, minValue, maxValue);
    // Records the amount with its bonus but before the clamp, so it can exceed what the counter
    // really moved by.
    lastValueChange = amount;
}

bool PlayerInfoManager::InfoItem::AvaibleToSave() const {
    // Widened to 64 bits because the spent totals reach below zero and the difference could
    // overflow. With a step of 1000 and 5000 last saved, 5999 waits and 6000 is stored. A drop
    // gives a negative difference and so waits for SaveAllInfoValues.
    return static_cast<std::int64_t>(value) - lastSavedValue >= changeToSave;
}

// ---- OnInfoValueChanged ---------------------------------------------------------

void PlayerInfoManager::OnInfoValueChanged::Call(int newValue) const {
    if (entries_.empty()) return;
    // A listener may subscribe or unsubscribe others: walk the list as it was.
    const std::vector<std::shared_ptr<engine::Event<int>>> snapshot = entries_;
    // The snapshot shares ownership of the entries, so one removed from the list during the walk
    // stays valid until the loop ends.
    for (const auto& entry : snapshot) entry->raise(newValue);
}

std::size_t PlayerInfoManager::OnInfoValueChanged::Count() const {
    std::size_t n = 0;
    for (const auto& entry : entries_) n += entry->count();
    return n;
}

// ---- tables -------------------------------------------------------------------

PlayerInfoManager* PlayerInfoManager::Instance() { return instance.get(); }

// For callers that take the manager for granted, such as the static properties below; Instance
// leaves the null check to its caller.
PlayerInfoManager& PlayerInfoManager::Live() { return instance.require(); }

const OrderedMap<PlayerInfoType, PlayerInfoManager::InfoItem>& PlayerInfoManager::ItemDefaultValues() {
    using P = PlayerInfoType;
    // The arguments are start value, minimum, maximum, VIP multiplier and save step. The level
    // starts at 1 and cannot fall below it; the spent and exchanged totals may go negative.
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
    // AllReceivedGems has to stay in this list: ClearPlayerInfo refills the gems from it after the
    // clearing.
    static const std::vector<PlayerInfoType> kept{
        P::AllReceivedGems, P::TotalReceivedMoney,   P::TotalSpentMoney,      P::TotalTimeInGame,
        P::TotalSpentGems,  P::TotalTimeOnGameScene, P::TotalTimeOnMenuScene, P::TotalTimeOnShopScene,
    };
    return kept;
}

std::string PlayerInfoManager::InfoKey(PlayerInfoType type) {
    // The enumerator's name is part of the profile key, so renaming an enumerator cuts its counter
    // off from the value already stored.
    return std::string(GlobalComponent::EnumName(type)) + std::string(SavedInfoSubstring);
}

// ---- static counter properties ------------------------------------------------

#define PLAYER_INFO_PROPERTY(Name, Type)                                                \
    int PlayerInfoManager::Name() { return Live().GetInfoValue(PlayerInfoType::Type); } \
    void PlayerInfoManager::Set##Name(int value) { Live().SetInfoValue(PlayerInfoType::Type, value); }

// Each line defines a getter and a Set function. The first argument names the functions and the
// second the counter, and they can differ: Level reads LvL.
PLAYER_INFO_PROPERTY(Money, Money)
PLAYER_INFO_PROPERTY(Gems, Gems)
PLAYER_INFO_PROPERTY(AllRecievedGems, AllReceivedGems)
PLAYER_INFO_PROPERTY(Experience, Experience)
PLAYER_INFO_PROPERTY(Level, LvL)
PLAYER_INFO_PROPERTY(VipLevel, VipLvL)
PLAYER_INFO_PROPERTY(UpgradePoints, UpgradePoints)
PLAYER_INFO_PROPERTY(TotalReceivedMoney, TotalReceivedMoney)
PLAYER_INFO_PROPERTY(TotalSpentMoney, TotalSpentMoney)
PLAYER_INFO_PROPERTY(TotalTimeInGame, TotalTimeInGame)
PLAYER_INFO_PROPERTY(TotalTimeOnGameScene, TotalTimeOnGameScene)
PLAYER_INFO_PROPERTY(TotalTimeOnMenuScene, TotalTimeOnMenuScene)
PLAYER_INFO_PROPERTY(TotalTimeOnShopScene, TotalTimeOnShopScene)
PLAYER_INFO_PROPERTY(TotalSpentGems, TotalSpentGems)
PLAYER_INFO_PROPERTY(TotalExchangedGems, TotalExchangedGems)

#undef PLAYER_INFO_PROPERTY

// ---- instance operations ------------------------------------------------------

int PlayerInfoManager::GetInfoValue(PlayerInfoType type) const {
    const InfoItem* item = InfoItems.Find(type);
    return item ? item->Value() : 0;
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType type, int value) {
    InfoItem* item = InfoItems.Find(type);
    if (!item) {
        engine::log::error("PlayerInfoManager: no counter " + std::to_string(static_cast<int>(type)) +
                               " is loaded; the value " + std::to_string(value) + " is not set",
                           this);
        return;
    }
    item->SetValue(value);
    // Passes only the type: the listeners are given the value read back from the counter, which is
    // the clamped one.
    CallChangeEvents(type);
}

void PlayerInfoManager::ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler) {
    InfoItem* item = InfoItems.Find(type);
    if (!item) {
        engine::log::error("PlayerInfoManager: no counter " + std::to_string(static_cast<int>(type)) +
                               " is loaded; the change by " + std::to_string(amount) + " is dropped",
                           this);
        return;
    }
    item->ChangeCurrentValue(amount, useVipMultipler);
    CallChangeEvents(type);
}

int PlayerInfoManager::GetMaxValue(PlayerInfoType type) const {
    const InfoItem* item = InfoItems.Find(type);
    return item ? item->GetMaxValue() : 0;
}

float PlayerInfoManager::GetVipMult(PlayerInfoType type) const {
    return GetVipMult(type, GetInfoValue(PlayerInfoType::VipLvL));
}

float PlayerInfoManager::GetVipMult(PlayerInfoType type, int vipLevel) const {
    const InfoItem* item = InfoItems.Find(type);
    // The result is a percentage: multiplier 10 at level 3 gives 30.
    return item ? item->GetVipMult() * static_cast<float>(vipLevel) : 0.0f;
}

int PlayerInfoManager::GetVipAmount(PlayerInfoType type, int amount) const {
    // The bonus alone, without the base amount: 30 percent of 200 gives 60.
    return truncSaturated(GetVipMult(type) * static_cast<float>(amount) / 100.0f);
}

void PlayerInfoManager::AddToCounter(PlayerInfoType type, int amount) {
    // Summed in 64 bits, then set like any other change, so the total is clamped, stored by its
    // step and announced. If the counter is not loaded, the read gives 0 and SetInfoValue logs the
    // error and drops the sum.
    SetInfoValue(type, saturated(static_cast<std::int64_t>(GetInfoValue(type)) + amount));
}

void PlayerInfoManager::AddSpendMoney(int amount) { AddToCounter(PlayerInfoType::TotalSpentMoney, amount); }

void PlayerInfoManager::AddSpendGems(int amount) { AddToCounter(PlayerInfoType::TotalSpentGems, amount); }

void PlayerInfoManager::AddExchangedGems(int amount) { AddToCounter(PlayerInfoType::TotalExchangedGems, amount); }

void PlayerInfoManager::CallChangeEvents(PlayerInfoType type) {
    // Storing comes before the listeners, which may change counters themselves: the gems and money
    // listeners re-enter here for their totals.
    SaveItemInfoValue(type);
    if (const OnInfoValueChanged* listeners = infoEvents.Find(type)) listeners->Call(GetInfoValue(type));
}

void PlayerInfoManager::SaveItemInfoValue(PlayerInfoType type) {
    InfoItem* item = InfoItems.Find(type);
    if (!item || !item->AvaibleToSave()) return;
    BaseProfile::StoreValue(static_cast<std::int32_t>(item->Value()), InfoKey(type));
    // Called only after the value has gone to the profile, so that the next gain is measured from
    // a stored value.
    item->OnValueSave();
}

void PlayerInfoManager::SaveAllInfoValues() {
    // A duplicate manager never becomes the registered one, so it cannot write its own counters
    // over the live ones.
    if (instance.get() != this) return;
    for (const auto& [type, item] : InfoItems)
        BaseProfile::StoreValue(static_cast<std::int32_t>(item.Value()), InfoKey(type));
}

void PlayerInfoManager::InitInfoDictionary() {
    // Walks the enumeration, not the table of defaults, so a type without a preset still gets a
    // counter, built from a default InfoItem.
    for (const auto& member : DescribeEnum(PlayerInfoType{}).members) {
        const PlayerInfoType type = member.value;
        const InfoItem* preset = ItemDefaultValues().Find(type);
        const InfoItem defaults = preset ? *preset : InfoItem();
        InfoItems.InsertOrAssign(type, InfoItem::CopyOf(defaults));
        // A key absent from the profile yields the default, which is how a first run starts.
        const int stored = BaseProfile::ResolveValue<std::int32_t>(InfoKey(type), defaults.Value());
        InfoItem& item = InfoItems[type];
        // Set on the item directly, without CallChangeEvents: loading must not count as income, or
        // each start would add the whole balance to the received totals.
        item.SetValue(stored);
        if (item.Value() != stored)
            engine::log::warning("PlayerInfoManager: the stored " + InfoKey(type) + " (" + std::to_string(stored) +
                                     ") is outside [" + std::to_string(item.minValue) + ", " +
                                     std::to_string(item.maxValue) + "]; it reads as " + std::to_string(item.Value()),
                                 this);
    }
}

void PlayerInfoManager::ClearPlayerInfo() {
    const auto& kept = NotClearedInfo();
    for (const auto& member : DescribeEnum(PlayerInfoType{}).members)
        if (std::find(kept.begin(), kept.end(), member.value) == kept.end())
            BaseProfile::ClearValue(InfoKey(member.value));
    // Read after the clearing, which spares this key. The gems restart at everything ever
    // received: with 120 received and 20 left, a new game begins with 120.
    const std::int32_t allReceivedGems =
        BaseProfile::ResolveValue<std::int32_t>(InfoKey(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue(allReceivedGems, InfoKey(PlayerInfoType::Gems));
    // Reloads the counters in memory; otherwise the next SaveAllInfoValues would write the old
    // values back over the cleared profile.
    if (PlayerInfoManager* live = Instance()) live->InitInfoDictionary();
}

// ---- totals -------------------------------------------------------------------

void PlayerInfoManager::OnGemsChanged(int) {
    const InfoItem* gems = InfoItems.Find(PlayerInfoType::Gems);
    // The event passes the new balance, so the gain is taken from the counter's last change: from
    // 50 to 80 gems adds 30. Spending is negative and is left out.
    if (gems && gems->lastValueChange > 0) AddToCounter(PlayerInfoType::AllReceivedGems, gems->lastValueChange);
}

void PlayerInfoManager::OnMoneyChanged(int) {
    const InfoItem* money = InfoItems.Find(PlayerInfoType::Money);
    // A change of 0 passes too and adds nothing to the total, though the total's own listeners are
    // still called.
    if (money && money->lastValueChange >= 0) AddToCounter(PlayerInfoType::TotalReceivedMoney, money->lastValueChange);
}

// ---- lifecycle ----------------------------------------------------------------

void PlayerInfoManager::OnSceneLoaded(engine::Scene& scene, engine::LoadMode) {
    // Scenes with other names, such as an interior loaded on top of the city, must not subscribe
    // the totals a second time, which would count each gain twice.
    if (!isCounterScene(scene.name())) return;
    AddOnValueChangedEvent(PlayerInfoType::Gems, *this, &PlayerInfoManager::OnGemsChanged);
    AddOnValueChangedEvent(PlayerInfoType::Money, *this, &PlayerInfoManager::OnMoneyChanged);
}

void PlayerInfoManager::OnSceneUnloaded(engine::Scene& scene) {
    if (!isCounterScene(scene.name())) return;
    // Drops the listeners of every counter, the manager's own included; OnSceneLoaded adds those
    // again with the next counter scene.
    for (auto& [type, listeners] : infoEvents) listeners.Clear();
    SaveAllInfoValues();
}

void PlayerInfoManager::onWake() {
    engine::Engine& host = engine::Engine::current();
    // A second manager, for instance from a scene loaded again, is destroyed before it subscribes
    // or loads anything.
    if (instance.alive() && instance.get() != this) {
        host.world().destroy(gameObject());
        return;
    }
    instance.set(*this);
    host.scenes().sceneLoaded.add(*this, &PlayerInfoManager::OnSceneLoaded);
    host.scenes().sceneUnloaded.add(*this, &PlayerInfoManager::OnSceneUnloaded);
    InitInfoDictionary();
    // The object has to outlive the scene it came from, to receive that scene's unload event and
    // keep the counters for the next one.
    host.world().markPersistent(gameObject());
}

void PlayerInfoManager::onDestroy() {
    // The check keeps a destroyed duplicate from unregistering the live manager.
    if (instance.get() == this) instance.clear();
}

void PlayerInfoManager::onAppPause(bool paused) {
    // A mobile system may end a paused app without a quit call, so gains below their save step and
    // all drops are written now. Resuming does nothing.
    if (paused) SaveAllInfoValues();
}

void PlayerInfoManager::onAppQuit() { SaveAllInfoValues(); }

}  // namespace Game
