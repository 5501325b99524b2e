#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "minigames/frame/Gamble.hpp"
#include "minigames/poker/Card.hpp"
#include "minigames/poker/VideopokerCombination.hpp"

namespace Game {

// Video poker's machine: deals five cards face down from a freshly shuffled
// deck and turns them up a second later; the draw replaces every card not
// held, sorts the hand and turns it up a second later. Each face-up turn
// announces the five cards.
class Videopoker : public Gamble {
    ENGINE_TYPE(Videopoker)

    std::shared_ptr<Deck> deck;
    // The table's five card views, taken from the table at the first deal.
    std::vector<engine::Ref<Card>> cards = std::vector<engine::Ref<Card>>(5);
    CardCombination combination;
    // The shuffled deck of the current hand: places 0 to 4 are dealt, place
    // p + 5 replaces the card at place p on the draw.
    std::vector<DeckCard> randomCards;

    // The deal.
    void StartGambling() override;
    // The draw.
    void ContinueGambling() override;
    bool IsPlaying() const override { return revealing_; }
    // Shuffles the deck and deals five cards face down, hold markers cleared.
    void CardsShuffle();
    // Waits one real second, turns every card face up and announces the hand.
    engine::Routine WaitForResults();
    void CheckResult();

    void remapReferences(const engine::CloneMap& map) override;

private:
    bool revealing_ = false;
};

}  // namespace Game
