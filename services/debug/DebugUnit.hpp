#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "services/debug/AdsStatus.hpp"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace Game {

// One ad source's row on a debug panel: its status, two free lines, its
// revenue, and the description of the unit it loaded last. Texts and the
// toggle may be absent; writing to an absent one does nothing.
class DebugUnit0 {
public:
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Text> subText;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> totalRevText;
    engine::Ref<engine::Toggle> checkToggle;
    std::string info;  // the last loaded unit's description
    double totalValue = 0.0;
    int impression = 0;

    // Every text "----", the toggle off, the totals 0.
    void SetDefault();
    void SetStatus(ADS_STATUS status);
    void SetSub(std::string_view text);
    void SetInfo(std::string_view text);
    void SetTotalRev(std::string_view text);
};

// A full-screen ad source's row, which also counts its paid impressions.
class DebugUnit1 : public DebugUnit0 {
public:
    engine::Ref<engine::Text> impressionText;
    int impression = 0;
    double totalRev = 0.0;

    // As the plain row, and the impression text "----".
    void SetDefault();
    void SetImpression(std::string_view text);
};

// Writes `text` into the line when there is one.
void SetDebugText(const engine::Ref<engine::Text>& line, std::string_view text);
// A double as the shortest text that reads back the same ("0.02", "1.5", "0").
std::string DebugNumber(double value);

}  // namespace Game
