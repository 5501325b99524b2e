/*
 * Runs a prize wheel from the spin button to the paid claim. A coroutine sets the phases and waits
 * between them, while onUpdate moves the wheel each frame by the current phase; the two share
 * spinState, t and the slow-down figures. The stopping sector is drawn before the slow-down
 * starts, and the slow-down is fitted to end on it. A claim pays by that sector and then resets
 * the panel for the next spin.
 */
#include "economy/rewards/SpinUIControl.hpp"

#include <cmath>

#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/math/Random.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "services/ads/AdsManager.hpp"
#include "ui/stats/CoinMoving.hpp"

ENGINE_REGISTER_TYPE(Game::SpinUIControl, "Game.SpinUIControl", engine::Behaviour) {
    t.method("SpinBtn", &Game::SpinUIControl::SpinBtn);
    t.method("ClickClaim", &Game::SpinUIControl::ClickClaim);
    t.method("ClickClaimx2", &Game::SpinUIControl::ClickClaimx2);
}

namespace Game {

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// Sector 0, the value of reward after a reset, falls to the default and gives an empty prize;
// Claim relies on this to pay nothing.
SpinUIControl::Prize SpinUIControl::PrizeOf(int sector) {
    switch (sector) {
        case 2: return {5, 0, 1};
        case 3: return {0, 100, 0};
        case 4: return {25, 0, 1};
        case 5: return {0, 100, 0};
        case 6: return {5, 0, 1};
        case 7: return {0, 50, 0};
        default: return {};
    }
}

void SpinUIControl::onEnable() { OnResetSpin(false); }

// Puts the panel back to its unspun look, with isAds choosing which of the two spin buttons is
// offered. spinState is left as it was, so clearing reward is what keeps a finished spin from
// paying again.
void SpinUIControl::OnResetSpin(bool isAds) {
    reward = 0;
    SetWheelAngle(0.0f);
    if (rewardImage) rewardImage->sprite = boxSprite;
    if (valueReward) valueReward->text = "???";
    show(btSpin, !isAds);
    show(btSpinAds, isAds);
    show(btClaim, false);
    show(btClaimx2, false);
    show(block, false);
}

bool SpinUIControl::Turning() const {
    return spinState == SpinState::increase || spinState == SpinState::spin || spinState == SpinState::down;
}

void SpinUIControl::SpinBtn(bool ads) {
    if (Turning()) return;
    t = 0.0f;
    if (!ads) {
        StartSpin();
        return;
    }
    engine::Ref<SpinUIControl> self(this);
    AdsManager::ShowRewardVideo("", [self] {
        // The video may answer after the panel was closed or a spin began.
        if (self && !self->Turning()) self->StartSpin();
    });
}

void SpinUIControl::StartSpin() {
    show(block, true);
    show(btSpin, false);
    show(btSpinAds, false);
    isSpining = true;
    // Has to start from zero, because the speed-up phase adds to it frame by frame.
    speedSpin = 0.0f;
    t = 0.0f;
    spinState = SpinState::increase;
    startRoutine(SpinControl());
}

engine::Routine SpinUIControl::SpinControl() {
    spinState = SpinState::increase;
    // The phases wait in real seconds and onUpdate uses the unscaled delta, so both run on the
    // same clock; mixing in scaled time would let the wheel and its phases drift apart.
    co_await engine::WaitRealSeconds{timeIncreaseSpeed};
    spinState = SpinState::spin;
    speedSpin = maxSpeed;
    co_await engine::WaitRealSeconds{timeSpin};

    const float current = WheelAngle();
    lastAngle = current;
    lastTime = engine::Engine::current().time().now();
    reward = engine::Random::global().range(FirstPrizeSector, LastPrizeSector + 1);
    // An even slow-down from maxSpeed covers half of speed times time, 0.5 * 3 * 720 = 1080
    // degrees. That plus the current angle is cut to whole turns, and the sector's angle is added.
    // From 100 degrees with sector 4: floor(1180 / 360) * 360 + 180 = 1260.
    targetAngle = std::floor((timeDecraseSpeed * maxSpeed * 0.5f + current) / 360.0f) * 360.0f +
                  static_cast<float>(reward) * SectorAngle;
    // The mean speed of an even slow-down is maxSpeed / 2, hence the factor 2. Going from 100 to
    // 1260 at 720 takes 1160 * 2 / 720, about 3.22 seconds, and speedDown comes to about 223
    // degrees per second squared.
    realTimeDecrease = (targetAngle - lastAngle) * 2.0f / maxSpeed;
    speedDown = maxSpeed / realTimeDecrease;
    t = 0.0f;
    spinState = SpinState::down;
    co_await engine::WaitRealSeconds{realTimeDecrease};

    spinState = SpinState::reward;
    // Frames seldom end exactly when the slow-down does, so the final angle is written outright.
    SetWheelAngle(targetAngle);
    show(block, false);
    show(btClaimx2, true);
    co_await engine::WaitRealSeconds{1.0f};
    // A claim made during the one-second wait has already reset reward to 0, and the plain button
    // then stays hidden.
    if (reward > 0) show(btClaim, true);
}

void SpinUIControl::onUpdate() {
    if (isSpining) {
        const float dt = engine::Engine::current().time().unscaledDelta();
        switch (spinState) {
            case SpinState::increase:
                speedSpin += maxSpeed / timeIncreaseSpeed * dt;
                SetWheelAngle(WheelAngle() + speedSpin * dt);
                break;
            case SpinState::spin: SetWheelAngle(WheelAngle() + maxSpeed * dt); break;
            case SpinState::down:
                t += dt;
                if (t > realTimeDecrease) t = realTimeDecrease;  // never past the stop
                // Computed from the start of the slow-down rather than added up, so frame length
                // brings no error; at t = realTimeDecrease it equals targetAngle. Beyond that time
                // the formula would turn the wheel backwards, which the limit on t prevents.
                SetWheelAngle(lastAngle + maxSpeed * t - 0.5f * speedDown * t * t);
                break;
            default: break;
        }
    }
    // A development aid: holding A flies the coins.
    if (engine::Engine::current().input().getKey(engine::KeyCode::A)) startRoutine(ActiveCoins());
}

void SpinUIControl::ClickClaim() {
    engine::Ref<SpinUIControl> self(this);
    AdsManager::ShowInterstitial("gameplay_pause", [self] {
        if (self) self->Claim(false);
    });
}

void SpinUIControl::ClickClaimx2() {
    engine::Ref<SpinUIControl> self(this);
    AdsManager::ShowRewardVideo("", [self] {
        if (self) self->Claim(true);
    });
}

void SpinUIControl::Claim(bool doubled) {
    // A claim is paid only for a wheel at rest on its prize, and only once:
    // the reset below takes the prize away.
    const Prize prize = spinState == SpinState::reward ? PrizeOf(reward) : Prize{};
    const bool paid = prize.gems > 0 || prize.money > 0;
    if (paid) {
        const int factor = doubled ? 2 : 1;
        engine::Preferences::Batch together(engine::Engine::current().prefs());
        if (PlayerInfoManager* counters = PlayerInfoManager::Instance()) {
            if (prize.gems > 0) counters->ChangeInfoValue(PlayerInfoType::Gems, prize.gems * factor, false);
            if (prize.money > 0) counters->ChangeInfoValue(PlayerInfoType::Money, prize.money * factor, false);
            counters->SaveAllInfoValues();
        } else {
            engine::log::error("SpinUIControl: PlayerInfoManager is not initialized; the prize is not paid");
        }
        // Set before the coins start, because ActiveCoins reads it afresh for each coin.
        rewardType = prize.coinType;
    }
    OnResetSpin(true);
    startRoutine(ActiveCoins());
}

engine::Routine SpinUIControl::ActiveCoins() {
    for (const engine::Ref<CoinMoving>& coin : coinEffect) {
        co_await engine::WaitRealSeconds{0.1f};
        // An empty entry is skipped only after its 0.1-second wait, so it leaves a gap in the row.
        if (!coin) continue;
        coin->gameObject().setActive(true);
        coin->SetType(rewardType);
    }
}

float SpinUIControl::WheelAngle() const { return mainObjSpin ? mainObjSpin->localEulerAngles().z : 0.0f; }

void SpinUIControl::SetWheelAngle(float degrees) {
    if (mainObjSpin) mainObjSpin->setLocalEulerAngles({0.0f, 0.0f, degrees});
}

void SpinUIControl::remapReferences(const engine::CloneMap& map) {
    mainObjSpin = map.map(mainObjSpin);
    rewardImage = map.map(rewardImage);
    valueReward = map.map(valueReward);
    btSpin = map.map(btSpin);
    btSpinAds = map.map(btSpinAds);
    btClaim = map.map(btClaim);
    btClaimx2 = map.map(btClaimx2);
    block = map.map(block);
    for (auto& c : coinEffect) c = map.map(c);
}

}  // namespace Game
