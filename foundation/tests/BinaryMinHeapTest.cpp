#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/math/Random.hpp"
#include "foundation/common/BinaryMinHeap.hpp"

using Game::BinaryMinHeap;

namespace {

// A search label: ordered by cost only, so labels of equal cost tie.
struct Label {
    int cost = 0;
    char name = '?';
    bool operator<(const Label& o) const { return cost < o.cost; }
};

std::string drain(BinaryMinHeap<Label>& heap) {
    std::string out;
    while (!heap.IsEmpty()) out += heap.ExtractRootItem().name;
    return out;
}

// Push orders with ties and the order the tie rules give: sift-up never moves
// past an equal parent, and sift-down takes the right child on a tie (so the
// result is not the stable sort).
struct TieCase {
    std::vector<Label> pushes;
    std::string popOrder;
};

class HeapTies : public ::testing::TestWithParam<TieCase> {};

TEST_P(HeapTies, EqualKeysComeOutInTheOrderOfTheTieRules) {
    BinaryMinHeap<Label> heap;
    for (const Label& l : GetParam().pushes) heap.AddItem(l);
    EXPECT_EQ(drain(heap), GetParam().popOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeapTies,
    ::testing::Values(TieCase{{{1, 'a'}, {1, 'b'}}, "ab"},
                      // [a b c]: a goes, c moves to the root and stays (its one child b is not smaller).
                      TieCase{{{1, 'a'}, {1, 'b'}, {1, 'c'}}, "acb"},
                      // [x b c d]: x goes, d sinks to the right child c on the b/c tie.
                      TieCase{{{0, 'x'}, {1, 'b'}, {1, 'c'}, {2, 'd'}}, "xcbd"},
                      TieCase{{{3, 'c'}, {1, 'a'}, {2, 'b'}}, "abc"},
                      TieCase{{{2, 'p'}, {2, 'q'}, {1, 'r'}, {2, 's'}, {2, 't'}}, "rtspq"}));

TEST(BinaryMinHeap, RandomPushesAndPopsMatchASort) {
    engine::Random random(7);
    BinaryMinHeap<int> heap;
    std::vector<int> reference;
    for (int round = 0; round < 2000; ++round) {
        if (reference.empty() || random.range(0, 3) > 0) {
            const int v = random.range(-500, 500);
            heap.AddItem(v);
            reference.push_back(v);
        } else {
            std::sort(reference.begin(), reference.end());
            ASSERT_EQ(heap.GetRootItem(), reference.front());
            ASSERT_EQ(heap.ExtractRootItem(), reference.front());
            reference.erase(reference.begin());
        }
        ASSERT_EQ(heap.Count(), static_cast<int>(reference.size()));
    }
    std::sort(reference.begin(), reference.end());
    for (int expected : reference) ASSERT_EQ(heap.ExtractRootItem(), expected);
    EXPECT_TRUE(heap.IsEmpty());
}

TEST(BinaryMinHeap, StorageGrowsTo2NPlus1WhenFull) {
    BinaryMinHeap<int> heap;
    EXPECT_EQ(heap.Capacity(), 15);
    for (int i = 0; i < 15; ++i) heap.AddItem(i);
    EXPECT_EQ(heap.Capacity(), 15);
    EXPECT_TRUE(heap.ExpansionRequired());
    heap.AddItem(15);
    EXPECT_EQ(heap.Capacity(), 31) << "16 items";
    for (int i = 16; i < 32; ++i) heap.AddItem(i);
    EXPECT_EQ(heap.Capacity(), 63);
    heap.Clear();
    EXPECT_EQ(heap.Count(), 0);
    EXPECT_EQ(heap.Capacity(), 63) << "clearing keeps the capacity";
}

TEST(BinaryMinHeap, BuildHeapTakesTheArrayAndOrdersIt) {
    BinaryMinHeap<int> heap;
    heap.BuildHeap({9, 4, 7, 1, 8, 2, 6, 3, 5});
    EXPECT_EQ(heap.Count(), 9);
    EXPECT_EQ(heap.Capacity(), 9) << "the array itself is the storage";
    std::vector<int> out;
    while (!heap.IsEmpty()) out.push_back(heap.ExtractRootItem());
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    heap.BuildHeap({});
    EXPECT_TRUE(heap.IsEmpty());
    heap.AddItem(3);  // grows from capacity 0 to 1
    EXPECT_EQ(heap.Capacity(), 1);
    EXPECT_EQ(heap.GetRootItem(), 3);
}

TEST(BinaryMinHeap, AnEmptyHeapRefusesToGiveItsRoot) {
    BinaryMinHeap<int> heap;
    for (int pass = 0; pass < 2; ++pass) {
        try {
            heap.ExtractRootItem();
            FAIL();
        } catch (const engine::Error& e) {
            EXPECT_STREQ(e.what(), "The heap is empty");
        }
        EXPECT_THROW(heap.GetRootItem(), engine::Error);
        heap.AddItem(1);
        heap.ExtractRootItem();  // empty again
    }
}

TEST(BinaryMinHeap, IndexHelpers) {
    BinaryMinHeap<int> heap;
    EXPECT_EQ(BinaryMinHeap<int>::ParentIndex(5), 2);
    EXPECT_EQ(BinaryMinHeap<int>::LeftChildIndex(2), 5);
    EXPECT_EQ(BinaryMinHeap<int>::RightChildIndex(2), 6);
    for (int v : {5, 6, 7, 8}) heap.AddItem(v);
    EXPECT_TRUE(heap.HasLeftChild(1));
    EXPECT_FALSE(heap.HasRightChild(1));
    EXPECT_EQ(heap.LastLeafNodeIndex(), 3);
    EXPECT_EQ(heap.LastNonLeafNodeIndex(), 1);
    EXPECT_EQ(heap.LowerChildIndex(0), 1);
}

}  // namespace
