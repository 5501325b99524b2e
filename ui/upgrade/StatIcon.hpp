#pragma once
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"
#include "engine/render/Sprite.hpp"
#include "player/stats/StatsList.hpp"

namespace Game {

// How a stat is shown: its icon, its display name before translation, and the
// slider range with which the shop shows a clothes item's bonus to it.
class StatIcon {
public:
    StatIcon() = default;
    StatIcon(std::shared_ptr<engine::Sprite> icon, StatsList statType, std::string statShowName,
             float statMinBonusValue = 0.0f, float statMaxBonusValue = 0.0f)
        : icon(std::move(icon)),
          statType(statType),
          statShowName(std::move(statShowName)),
          statMinBonusValue(statMinBonusValue),
          statMaxBonusValue(statMaxBonusValue) {}

    const std::shared_ptr<engine::Sprite>& Icon() const { return icon; }
    StatsList StatType() const { return statType; }
    const std::string& ShowedName() const { return statShowName; }
    float StatMinBonusValue() const { return statMinBonusValue; }
    float StatMaxBonusValue() const { return statMaxBonusValue; }

    // The authored part (the icon is art, set at run time).
    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(StatIcon, statType), ENGINE_FIELD(StatIcon, statShowName),
                          ENGINE_FIELD(StatIcon, statMinBonusValue), ENGINE_FIELD(StatIcon, statMaxBonusValue)};
    }

private:
    std::shared_ptr<engine::Sprite> icon;
    // An empty record reads as the first stat, as a default value does.
    StatsList statType = static_cast<StatsList>(0);
    std::string statShowName;
    float statMinBonusValue = 0.0f;
    float statMaxBonusValue = 0.0f;
};

// The icons and display names of the stats.
class StatIconList : public engine::SettingsAsset {
public:
    std::vector<StatIcon> Icons;

    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(StatIconList, Icons)}; }

    // The first entry of the stat; an empty record (no icon, no name, type 0,
    // bounds 0) when there is none.
    StatIcon GetDefinition(StatsList stat) const {
        for (const StatIcon& i : Icons)
            if (i.StatType() == stat) return i;
        return {};
    }
};

}  // namespace Game
