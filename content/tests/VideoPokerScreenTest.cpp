/*
 * Plays video poker through the screen's buttons and, in a few tests, by calling the manager
 * directly. A hand takes two presses of play: the first takes the bet and deals, the second
 * replaces the cards not held and pays. Each is followed by a one-second wait while the cards
 * turn. The tests compare money, gamble state and card views with the machine's own deck, and
 * check that leaving the screen keeps the bet.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MiniGamesFixture.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"
#include "minigames/poker/CardCombinationManager.hpp"
#include "minigames/poker/CardCombinationsContainer.hpp"
#include "minigames/poker/CardTable.hpp"
#include "minigames/poker/InteractableCard.hpp"
#include "minigames/poker/VideoPockerManager.hpp"
#include "minigames/poker/Videopoker.hpp"

namespace {

using Game::GambleState;
using minigamestest::MiniGamesTest;
using V = Game::VideopokerCombination;

// The multiple of the bet each hand pays on this screen, written out by hand.
int Multiple(std::optional<V> hand) {
    // No ranked hand pays nothing. With a bet of 50, a straight gives 4 * 50 = 200.
    if (!hand) return 0;
    switch (*hand) {
        case V::RoyalFlush: return 250;
        case V::StraightFlush: return 50;
        case V::FourOfAKind: return 25;
        case V::FullHouse: return 9;
        case V::Flush: return 6;
        case V::Straight: return 4;
        case V::ThreeOfAKind: return 3;
        case V::TwoPairs: return 2;
        case V::JacksOrBetter: return 1;
    }
    return 0;
}

class VideoPokerScreen : public MiniGamesTest {
protected:
    // The money is set before the screen opens, and is large enough that the bets in these tests
    // cannot run it out.
    VideoPokerScreen() {
        SetMoney(100000);
        Open(1);
    }
    // Null when the manager has no machine or holds another kind of gamble, so tests can check for
    // it.
    Game::Videopoker* Machine() const { return dynamic_cast<Game::Videopoker*>(poker.manager->GambleInst.get()); }
    // Counts places on the screen, from 0 to 4. These stay fixed, while the machine's own card
    // list is reordered by the draw.
    Game::InteractableCard& View(int place) const {
        return *poker.cards[static_cast<std::size_t>(place)]->gameObject().get<Game::InteractableCard>();
    }
    Game::Card& CardAt(int place) const {
        return *poker.cards[static_cast<std::size_t>(place)]->gameObject().get<Game::Card>();
    }
    // Not the opposite of AllFaceUp(): with some cards turned and others not, both are false.
    bool AllFaceDown() const {
        for (int p = 0; p < 5; ++p)
            if (!View(p).IsBacksideActive()) return false;
        return true;
    }
    bool AllFaceUp() const {
        for (int p = 0; p < 5; ++p)
            if (View(p).IsBacksideActive()) return false;
        return true;
    }
    // The cards in the machine's order (the deal's order; after a draw, by
    // rank), as (rank, suit).
    std::vector<std::pair<int, Game::Suits>> Shown() const {
        std::vector<std::pair<int, Game::Suits>> out;
        for (const auto& card : Machine()->cards) out.emplace_back(card->GetRank(), card->GetSuits());
        return out;
    }
};

TEST_F(VideoPokerScreen, AHandDealsFaceDownTurnsUpASecondLaterHoldsDrawsAndPaysOnce) {
    ChooseBet(poker, 50);
    int wins = 0, losses = 0;
    // Each hand is checked on its own result, win or lose. The counts at the end make sure that
    // both outcomes came up.
    for (int hand = 0; hand < 12; ++hand) {
        const int before = Money();
        ASSERT_TRUE(Tap(poker.play)) << "hand " << hand;
        EXPECT_EQ(Money(), before - 50);
        // The saved amount has to follow at once, so the bet is already stored before the outcome
        // is known.
        EXPECT_EQ(StoredMoney(), before - 50);
        ASSERT_NE(Machine(), nullptr);
        EXPECT_EQ(poker.manager->GetCurrentGambleState(), GambleState::Gambling);
        EXPECT_TRUE(AllFaceDown());
        EXPECT_FALSE(CanPress(poker.play));

        // A face-down card cannot be held.
        ASSERT_TRUE(Tap(poker.cards[1]));
        EXPECT_FALSE(View(1).IsSelected());

        Wait(1.0f);
        EXPECT_EQ(poker.manager->GetCurrentGambleState(), GambleState::Pause);
        EXPECT_TRUE(AllFaceUp());
        EXPECT_TRUE(CanPress(poker.play));
        EXPECT_FALSE(CanPress(poker.betStep)) << "the bet stays as it is for the draw";
        EXPECT_FALSE(poker.resultBackdrop->activeSelf());
        // A copy of the whole shuffled deck, whose first five cards are the deal in order. The
        // draw is checked against it later.
        const std::vector<Game::DeckCard> deck = Machine()->randomCards;
        const auto dealt = Shown();
        for (int p = 0; p < 5; ++p) {
            EXPECT_EQ(dealt[static_cast<std::size_t>(p)].first, deck[static_cast<std::size_t>(p)].rank);
            EXPECT_EQ(dealt[static_cast<std::size_t>(p)].second, deck[static_cast<std::size_t>(p)].suit);
        }

        // Hold the first and the fourth card, then draw: no second bet.
        ASSERT_TRUE(Tap(poker.cards[0]));
        ASSERT_TRUE(Tap(poker.cards[3]));
        // The first tap on this card held it, this one lets it go and the next holds it again, so
        // it ends up held.
        ASSERT_TRUE(Tap(poker.cards[3]));  // changed his mind
        ASSERT_TRUE(Tap(poker.cards[3]));
        EXPECT_TRUE(View(0).IsSelected());
        EXPECT_TRUE(View(3).IsSelected());
        EXPECT_FALSE(View(2).IsSelected());
        // Copied before the draw, because afterwards the machine's list is sorted by rank and no
        // longer matches the deck's first five.
        const std::vector<engine::Ref<Game::Card>> dealOrder = Machine()->cards;
        ASSERT_TRUE(Tap(poker.play));
        EXPECT_EQ(Money(), before - 50);
        EXPECT_EQ(poker.manager->GetCurrentGambleState(), GambleState::Gambling);

        // The held cards stay, every other place takes the shuffled card five further on.
        std::multiset<std::pair<int, int>> expected;
        const std::vector<engine::Ref<Game::Card>>& order = dealOrder;
        for (int p = 0; p < 5; ++p) {
            const Game::Card& card = *order[static_cast<std::size_t>(p)];
            // Compared by address, so the check does not depend on the machine's order matching
            // the places on the screen.
            const bool held = &card == &CardAt(0) || &card == &CardAt(3);
            // Place 0 is held and keeps deck card 0. Place 2 is not held and takes deck card 7.
            const Game::DeckCard& c = deck[static_cast<std::size_t>(held ? p : p + 5)];
            expected.insert({c.rank, static_cast<int>(c.suit)});
        }
        // A multiset, as the draw leaves the cards in rank order and only their identity matters
        // here.
        std::multiset<std::pair<int, int>> drawn;
        for (const auto& [rank, suit] : Shown()) drawn.insert({rank, static_cast<int>(suit)});
        EXPECT_EQ(drawn, expected);

        Wait(1.0f);
        EXPECT_TRUE(AllFaceUp());
        const auto& sorted = Machine()->combination.GetCards();
        // Starts at 1 to compare each card with the one before it. Equal ranks are allowed, as in
        // a pair.
        for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(sorted[i - 1]->GetRank(), sorted[i]->GetRank());
        const std::optional<V> ranked = Game::CardCombinationsContainer::Rank(sorted);
        const int prize = Multiple(ranked) * 50;
        // Jacks or better pays back just the bet: 50 out, 50 in, so the money ends where it began,
        // yet the hand counts as a win.
        EXPECT_EQ(poker.manager->GetCurrentGambleState(), prize > 0 ? GambleState::Win : GambleState::Lose);
        ++(prize > 0 ? wins : losses);
        EXPECT_EQ(Money(), before - 50 + prize) << "hand " << hand;
        EXPECT_EQ(StoredMoney(), Money());
        EXPECT_TRUE(poker.resultBackdrop->activeSelf());
        // Only the winning text is checked. After a lost hand it is enough that the result is
        // shown.
        if (prize > 0) {
            EXPECT_EQ(poker.result->text, "You win " + std::to_string(prize) + " money!");
        }
        EXPECT_TRUE(CanPress(poker.play));
        EXPECT_TRUE(CanPress(poker.back));
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

TEST_F(VideoPokerScreen, HoldingAllFiveReplacesNothingAndEachHandReshuffles) {
    ChooseBet(poker, 10);
    ASSERT_TRUE(Tap(poker.play));
    Wait(1.0f);
    const auto dealt = Shown();
    const std::vector<Game::DeckCard> firstDeck = Machine()->randomCards;
    for (int p = 0; p < 5; ++p) ASSERT_TRUE(Tap(poker.cards[static_cast<std::size_t>(p)]));
    ASSERT_TRUE(Tap(poker.play));
    Wait(1.0f);
    std::multiset<int> before, after;
    // Packs rank and suit into one number, so that each hand can be compared without regard to
    // order.
    for (const auto& c : dealt) before.insert(c.first * 4 + static_cast<int>(c.second));
    for (const auto& c : Shown()) after.insert(c.first * 4 + static_cast<int>(c.second));
    EXPECT_EQ(after, before);

    // The third press starts a new hand, since the draw ended the last one.
    ASSERT_TRUE(Tap(poker.play));
    for (int p = 0; p < 5; ++p) EXPECT_FALSE(View(p).IsSelected()) << "a new hand clears the hold markers";
    // Kept in deck order, unlike the hands above: it is the order of the cards that a reshuffle
    // changes.
    std::vector<int> first, second;
    for (const auto& c : firstDeck) first.push_back(c.rank * 4 + static_cast<int>(c.suit));
    for (const auto& c : Machine()->randomCards) second.push_back(c.rank * 4 + static_cast<int>(c.suit));
    EXPECT_EQ(second.size(), 52u);
    EXPECT_NE(second, first);
}

TEST_F(VideoPokerScreen, PressingPlayWhileTheCardsTurnTakesNoSecondBet) {
    ChooseBet(poker, 100);
    const int before = Money();
    ASSERT_TRUE(Tap(poker.play));
    // Called directly, because the play button cannot be pressed while the cards turn and a tap
    // would not reach the manager.
    poker.manager->MakeAMove();
    poker.manager->MakeAMove();
    EXPECT_EQ(Money(), before - 100);
    Wait(1.0f);
    EXPECT_EQ(poker.manager->GetCurrentGambleState(), GambleState::Pause);
    // Still at the first step, so the extra calls neither took money nor started the draw early.
    EXPECT_EQ(static_cast<Game::VideoPockerManager*>(poker.manager)->step, 1);
}

TEST_F(VideoPokerScreen, ClosingTheScreenDuringTheDealOrTheHoldKeepsTheBetAndPaysNothing) {
    ChooseBet(poker, 10);
    const int before = Money();
    ASSERT_TRUE(Tap(poker.play));
    // A Ref and not a plain pointer, so that it can be tested after the machine is destroyed and
    // then reads as empty.
    engine::Ref<Game::Gamble> first = poker.manager->GambleInst;
    // The wait after this is longer than a turn, so a hand that went on without its screen would
    // have time to change the money.
    poker.root->setActive(false);  // left during the deal
    Wait(2.0f);
    EXPECT_FALSE(first) << "the machine goes with the screen";
    EXPECT_EQ(Money(), before - 10);
    EXPECT_EQ(StoredMoney(), before - 10);

    Open(1);
    ChooseBet(poker, 10);
    ASSERT_TRUE(Tap(poker.play));
    // Two bets of 10 so far. The new visit neither returns the first one nor charges it again.
    EXPECT_EQ(Money(), before - 20);
    Wait(1.0f);
    ASSERT_EQ(poker.manager->GetCurrentGambleState(), GambleState::Pause);
    poker.root->setActive(false);  // left while choosing the cards to hold
    Wait(2.0f);
    EXPECT_EQ(Money(), before - 20);

    // A new visit starts a new hand with its bet.
    Open(1);
    // The last visit ended at the hold, but the count starts from zero again. Otherwise the first
    // press would be taken for a draw, without a bet.
    EXPECT_EQ(static_cast<Game::VideoPockerManager*>(poker.manager)->step, 0);
    ChooseBet(poker, 10);
    ASSERT_TRUE(Tap(poker.play));
    EXPECT_EQ(Money(), before - 30);
    Wait(1.0f);
    EXPECT_EQ(poker.manager->GetCurrentGambleState(), GambleState::Pause);
}

TEST_F(VideoPokerScreen, NoDealWithLessMoneyThanTheBet) {
    ChooseBet(poker, 500);
    // One less than the bet, the closest amount that has to be refused.
    SetMoney(499);
    poker.manager->MakeAMove();
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Game Over!"));
    EXPECT_EQ(Money(), 499);
    // The machine exists even though no hand was started, so it can be asked whether it is
    // playing.
    EXPECT_FALSE(Machine()->IsPlaying());
}

TEST_F(VideoPokerScreen, ThePayTableNamesEveryHandWithItsPrizes) {
    engine::GameObject* rows = poker.payTableView->findChild("Rows");
    ASSERT_EQ(rows->childCount(), 9u);
    std::vector<std::string> names;
    for (const auto& row : rows->children())
        names.push_back(row->findChild("CombinationContainer")->getInChildren<engine::Text>()->text);
    // The rows run from the best hand down to the lowest.
    EXPECT_EQ(names, (std::vector<std::string>{"RoyalFlush", "StraightFlush", "FourOfAKind", "FullHouse", "Flush",
                                               "Straight", "ThreeOfAKind", "TwoPairs", "JacksOrBetter"}));
    // Row 0 is the royal flush and index 3 the fourth prize column: 250 times a bet of 500 is
    // 125000.
    EXPECT_EQ(rows->child(0).findChild("PrizeContainer")->child(3).getInChildren<engine::Text>()->text, "125000");
}

TEST_F(VideoPokerScreen, TheFirstCardTableStaysTheTable) {
    // A second table is added while the screen's own exists. The addresses are compared to show
    // that the newcomer does not take its place.
    engine::GameObject& other = object("OtherTable");
    other.addComponent<Game::CardTable>();
    EXPECT_EQ(&Game::CardTable::GetInstance(), poker.table);
}

}  // namespace
