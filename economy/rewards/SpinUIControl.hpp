#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Game {

class CoinMoving;

// The lucky spin. Each time the panel opens the first spin is free; every
// later one costs a rewarded video. The wheel speeds up, turns at full speed,
// then slows down evenly and stops exactly on a prize sector drawn when the
// slow-down begins (sectors 2 to 7 of eight 45-degree sectors). The prize is
// claimed plainly, behind an interstitial request, or doubled behind a
// rewarded video; either claim pays once, straight into the counters (no VIP
// bonus), stores them at once and flies a row of coins or gems to the counter.
class SpinUIControl : public engine::Behaviour {
    ENGINE_TYPE(SpinUIControl)

    enum class SpinState { wait = 0, increase = 1, spin = 2, down = 3, reward = 4, end = 5 };

    // A prize: what one sector pays on the plain claim, and the coins it flies.
    struct Prize {
        int gems = 0;
        int money = 0;
        int coinType = 0;  // 0 money, 1 gems
    };
    static constexpr int SectorCount = 8;
    static constexpr float SectorAngle = 45.0f;
    static constexpr int FirstPrizeSector = 2;
    static constexpr int LastPrizeSector = 7;
    // The plain claim of `sector`; nothing for a sector that is no prize.
    static Prize PrizeOf(int sector);

    engine::Ref<engine::Transform> mainObjSpin;  // turns about its forward axis
    float maxSpeed = 720.0f;                     // degrees per second
    float timeIncreaseSpeed = 1.0f;
    float timeSpin = 2.0f;
    float timeDecraseSpeed = 3.0f;

    bool isSpining = false;
    float speedSpin = 0.0f;
    float lastTime = 0.0f;
    float lastAngle = 0.0f;
    float targetAngle = 0.0f;
    float realTimeDecrease = 0.0f;
    float speedDown = 0.0f;
    float t = 0.0f;
    SpinState spinState = SpinState::wait;

    engine::Ref<engine::Image> rewardImage;
    std::shared_ptr<engine::Sprite> gemSprite, moneySprite, boxSprite;
    engine::Ref<engine::Text> valueReward;
    engine::Ref<engine::GameObject> btSpin, btSpinAds, btClaim, btClaimx2, block;

    int reward = 0;      // the sector the wheel stops on; 0 when none
    int rewardType = 0;  // 0 money, 1 gems
    std::vector<engine::Ref<CoinMoving>> coinEffect;

    void OnResetSpin(bool isAds);
    // The free spin (ads false) or the video spin (ads true). Refused while
    // the wheel turns.
    void SpinBtn(bool ads);
    void ClickClaim();
    void ClickClaimx2();
    // The wheel's angle about its forward axis, in [0, 360).
    float WheelAngle() const;
    // Whether the wheel is turning (speed-up, full speed or slow-down).
    bool Turning() const;

    void onEnable() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void StartSpin();
    void Claim(bool doubled);
    void SetWheelAngle(float degrees);
    engine::Routine SpinControl();
    engine::Routine ActiveCoins();
};

}  // namespace Game
