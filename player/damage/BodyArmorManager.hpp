#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/stats/CharacterStat.hpp"

namespace Game {

class GameItem;

// The worn body armour: a bar that absorbs damage before health does (the
// damage path decides that), refilled from the stock of armour plates when it
// runs empty. The stock is the shop's bought count of the pickup manager's
// body-armour item; the bar's value is kept in the profile under "BodyArmor".
//
// The slider (the bar's display) is shown while armour is worn; taking a
// plate fills the bar to its maximum, which follows the hero's maximum health.
class BodyArmorManager : public engine::Behaviour {
public:
    static constexpr const char* StoredKey = "BodyArmor";

    CharacterStat BodyArmor;

    BodyArmorManager();
    BodyArmorManager(const BodyArmorManager&) = default;

    // The manager set when it woke, else the first one found in the scene
    // (nullptr when there is none).
    static BodyArmorManager* Instance();

    // Shows or hides the slider; nothing when it is already so. Showing it
    // with plates in stock takes one and fills the bar.
    void EnableSlider(bool value);
    // Changes the bar (clamped to 0 .. maximum). An emptied bar takes the
    // next plate and is full again, or, with no plate left, hides the slider.
    void Change(float amount);
    // Below the maximum with plates in stock: one plate fills the bar (and a
    // hidden slider is shown).
    void ResurrectBodyArmor();
    // The hero below his maximum health with kits in stock: one kit heals him to full.
    void ResurrectHealth();

    // Whether the slider is shown.
    bool SliderShown() const;

    // The stocks: the bought counts of the pickup manager's items (0 without the item).
    static int PlatesInStock();
    static int KitsInStock();

    void onWake() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    void SetSliderShown(bool value);
    // Takes one plate (stock - 1 stored and announced) and fills the bar.
    void TakePlate();

    bool sliderShown = false;  // used while no slider is set
    static engine::Ref<BodyArmorManager> instance;
};

}  // namespace Game
