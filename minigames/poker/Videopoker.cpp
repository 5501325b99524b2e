/*
 * Deals, redraws and reveals a hand of cards. StartGambling and ContinueGambling both change the
 * cards at once, set revealing_ and leave it to a routine to turn them up, which ends in
 * CheckResult. The deal fills randomCards, and the draw takes its replacements from the same list,
 * so it must stay unchanged in between.
 */
#include "minigames/poker/Videopoker.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/math/Random.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "minigames/poker/CardTable.hpp"
#include "minigames/poker/InteractableCard.hpp"

ENGINE_REGISTER_TYPE(Game::Videopoker, "Game.Videopoker", Game::Gamble) {}

namespace Game {
namespace {

InteractableCard* ViewOf(Card& card) { return card.gameObject().get<InteractableCard>(); }

}  // namespace

void Videopoker::StartGambling() {
    CardsShuffle();
    revealing_ = true;
    startRoutine(WaitForResults());
}

void Videopoker::CardsShuffle() {
    // The list starts as five empty references, so the first deal fills it from the table; resize
    // then trims or pads it to five places.
    if (cards.empty() || !cards.front()) {
        const std::vector<engine::Ref<Card>>& table = CardTable::GetInstance().cards;
        cards.assign(table.begin(), table.end());
        cards.resize(5);
    }
    // A new generator per hand, seeded from the engine's generator, so a run
    // with the same seed deals the same hands.
    engine::Random random(engine::Random::global().nextUint());
    std::vector<std::pair<int, DeckCard>> keyed;
    if (deck) {
        keyed.reserve(deck->cards.size());
        for (const DeckCard& card : deck->cards) keyed.emplace_back(random.nextInt(), card);
    }
    // Sorting by random key makes the shuffle. Equal keys keep their deck order, so the result
    // depends only on the generator and the deck.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    randomCards.clear();
    for (auto& [key, card] : keyed) randomCards.push_back(std::move(card));
    // Ten covers five dealt cards and one possible replacement per place. A shorter deck is only
    // logged, and a place without a card keeps its previous one.
    if (randomCards.size() < 10) engine::log::error("Videopoker: the deck needs at least ten cards", this);

    for (std::size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i].get();
        if (!card) continue;
        if (InteractableCard* view = ViewOf(*card)) {
            view->SetSelected(false);
            view->SetBacksideActive(true);
        }
        if (i < randomCards.size()) card->Show(randomCards[i]);
    }
}

void Videopoker::ContinueGambling() {
    for (std::size_t p = 0; p < cards.size(); ++p) {
        Card* card = cards[p].get();
        if (!card) continue;
        InteractableCard* view = ViewOf(*card);
        if (view && view->IsSelected()) continue;
        if (view) view->SetBacksideActive(true);
        // Place 2, for example, draws randomCards[7]. The offset keeps dealt and drawn cards
        // apart, so no entry is used twice in a hand.
        if (p + 5 < randomCards.size()) card->Show(randomCards[p + 5]);
    }
    // Sorting comes after the replacements, which rely on the places of the deal, and gives the
    // ascending order that ranking needs. Only the references move, and the next deal fills the
    // views in this new order.
    std::stable_sort(cards.begin(), cards.end(), [](const engine::Ref<Card>& a, const engine::Ref<Card>& b) {
        return a && b && a->GetRank() < b->GetRank();
    });
    revealing_ = true;
    startRoutine(WaitForResults());
}

engine::Routine Videopoker::WaitForResults() {
    co_await engine::WaitRealSeconds{1.0f};
    for (const engine::Ref<Card>& card : cards)
        if (card)
            if (InteractableCard* view = ViewOf(*card)) view->SetBacksideActive(false);
    CheckResult();
}

void Videopoker::CheckResult() {
    // Cleared before the hand is announced, so code reacting to the outcome already finds
    // IsPlaying() false.
    revealing_ = false;
    combination = CardCombination(cards);
    DefineCombination(combination);
}

void Videopoker::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<Card>& card : cards) card = map.map(card);
}

}  // namespace Game
