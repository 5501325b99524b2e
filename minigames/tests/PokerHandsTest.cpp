#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/poker/CardCombinationManager.hpp"
#include "minigames/poker/CardCombinationsContainer.hpp"

namespace {

using Game::Card;
using Game::CardCombination;
using Game::CardCombinationManager;
using Game::Suits;
using V = Game::VideopokerCombination;

// Five cards written as "10h Jh Qh Kh Ah" (ranks 2-10, J Q K A; suits h d c s),
// sorted by rank as the machine hands them over, and a pay table with a row
// for every hand but the flush, prizes for the bets 10 and 100.
class PokerHands : public engine::testkit::EngineTest {
protected:
    PokerHands() {
        engine::GameObject& o = object("PayTable");
        bets = &o.addComponent<Game::BetManager>();
        bets->bets = {10, 100};
        table = &o.addComponent<CardCombinationManager>();
        table->betManager = bets;
        const std::vector<std::pair<V, std::vector<int>>> rows{
            {V::RoyalFlush, {2500, 25000}}, {V::StraightFlush, {500, 5000}}, {V::FourOfAKind, {250, 2500}},
            {V::FullHouse, {90, 900}},      {V::Straight, {40, 400}},        {V::ThreeOfAKind, {30, 300}},
            {V::TwoPairs, {20, 200}},       {V::JacksOrBetter, {10, 100}}};
        for (const auto& [hand, prizes] : rows) {
            CardCombinationManager::WinCombination row;
            row.cardCombination.SetCombinationName(hand);
            row.prizes = prizes;
            table->winCombinations.push_back(row);
        }
    }

    CardCombination Hand(const std::string& text) {
        std::istringstream in(text);
        std::string word;
        std::vector<Card*> cards;
        while (in >> word) {
            Card& card = object(word).addComponent<Card>();
            const std::string rank = word.substr(0, word.size() - 1);
            card.SetRank(rank == "J" ? 11 : rank == "Q" ? 12 : rank == "K" ? 13 : rank == "A" ? 14 : std::stoi(rank));
            const char suit = word.back();
            card.SetSuit(suit == 'h'   ? Suits::Hearts
                         : suit == 'd' ? Suits::Diamonds
                         : suit == 'c' ? Suits::Clubs
                                       : Suits::Spades);
            cards.push_back(&card);
        }
        std::stable_sort(cards.begin(), cards.end(), [](Card* a, Card* b) { return a->GetRank() < b->GetRank(); });
        std::vector<engine::Ref<Card>> hand(cards.begin(), cards.end());
        return CardCombination(hand);
    }

    Game::BetManager* bets = nullptr;
    CardCombinationManager* table = nullptr;
};

// A hand, what it ranks as (nullopt: nothing), and what it pays for the bets 10 and 100.
struct HandCase {
    const char* cards;
    std::optional<V> hand;
    std::vector<int> prizes;  // empty: a loss
};

class PokerHandTable : public PokerHands, public ::testing::WithParamInterface<HandCase> {};

TEST_P(PokerHandTable, RanksTheHandAndPaysItsRow) {
    const HandCase c = GetParam();
    CardCombination hand = Hand(c.cards);
    EXPECT_EQ(Game::CardCombinationsContainer::Rank(hand.cards), c.hand);
    const bool won = table->CheckCombination(hand);
    ASSERT_EQ(won, !c.prizes.empty());
    if (!won) return;
    EXPECT_EQ(hand.GetCombinationName(), *c.hand);
    const auto* row = table->GetCurrentWinnerCombination();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetCardCombination().GetCombinationName(), *c.hand);
    EXPECT_EQ((std::vector<int>{row->GetPrize(10), row->GetPrize(100)}), c.prizes);
}

INSTANTIATE_TEST_SUITE_P(
    FromNothingToTheTopHand, PokerHandTable,
    ::testing::Values(HandCase{"2h 5d 7c 9s Kh", std::nullopt, {}},             // nothing
                      HandCase{"10h 10d 3c 7s Kh", std::nullopt, {}},           // tens are not high enough
                      HandCase{"Jh Jd 3c 7s Kh", V::JacksOrBetter, {10, 100}},  // jacks are
                      HandCase{"2h 3d 9c As Ad", V::JacksOrBetter, {10, 100}},  // a pair of aces at the top end
                      HandCase{"4h 4d 9c 9s Kh", V::TwoPairs, {20, 200}},       // two low pairs still pay
                      HandCase{"4h 9d 9c Ks Kh", V::TwoPairs, {20, 200}},       // pairs in the upper places
                      HandCase{"4h 4d 9c Ks Kh", V::TwoPairs, {20, 200}},       // pairs around the odd card
                      HandCase{"7h 7d 7c 2s Kh", V::ThreeOfAKind, {30, 300}},
                      HandCase{"2s 5h 7h 7d 7c", V::ThreeOfAKind, {30, 300}},  // three at the top end
                      HandCase{"5h 6d 7c 8s 9h", V::Straight, {40, 400}},
                      HandCase{"10h Jd Qc Ks Ah", V::Straight, {40, 400}},  // ace-high straight of mixed suits
                      HandCase{"Ah 2d 3c 4s 5h", std::nullopt, {}},         // the ace is high only
                      HandCase{"Ah 2h 3h 4h 5h", V::Flush, {}},             // a flush, and no row pays it
                      HandCase{"2c 6c 9c Jc Kc", V::Flush, {}},
                      HandCase{"3h 3d 3c 9s 9h", V::FullHouse, {90, 900}},  // not three of a kind or two pairs
                      HandCase{"3h 3d 9c 9s 9h", V::FullHouse, {90, 900}},
                      HandCase{"8h 8d 8c 8s 2h", V::FourOfAKind, {250, 2500}},
                      HandCase{"2h Ad Ac As Ah", V::FourOfAKind, {250, 2500}},
                      HandCase{"9s 10s Js Qs Ks", V::StraightFlush, {500, 5000}},  // nine to king: not royal
                      HandCase{"2d 3d 4d 5d 6d", V::StraightFlush, {500, 5000}},
                      HandCase{"10h Jh Qh Kh Ah", V::RoyalFlush, {2500, 25000}}));  // the top hand

TEST_F(PokerHands, AHandThatIsNotFiveCardsRanksAsNothing) {
    CardCombination four = Hand("Jh Jd 3c 7s");
    EXPECT_EQ(Game::CardCombinationsContainer::Rank(four.cards), std::nullopt);
    EXPECT_FALSE(table->CheckCombination(four));
}

TEST_F(PokerHands, CompareToOrdersByRank) {
    CardCombination hand = Hand("2h Jd Jc 7s Kh");
    const Card& two = *hand.cards[0];
    const Card& jack = *hand.cards[2];
    EXPECT_EQ(two.CompareTo(&two), 0);
    EXPECT_EQ(two.CompareTo(nullptr), 1);
    EXPECT_LT(two.CompareTo(&jack), 0);
    EXPECT_GT(jack.CompareTo(&two), 0);
    EXPECT_EQ(jack.CompareTo(hand.cards[3].get()), 0);  // the other jack
}

class NoPokerTable : public engine::testkit::EngineTest {};

TEST_F(NoPokerTable, AskingForThePayTableBeforeItWakesIsAnError) {
    EXPECT_THROW(
        {
            try {
                CardCombinationManager::Instance();
            } catch (const engine::Error& e) {
                EXPECT_STREQ(e.what(), "CardCombinationManager is not initialized");
                throw;
            }
        },
        engine::Error);
}

}  // namespace
