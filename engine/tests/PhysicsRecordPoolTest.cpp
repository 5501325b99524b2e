/*
 * Checks a record pool through a small item type whose two callbacks leave marks the tests can
 * read: preparing reserves list storage, and recycling resets the value but keeps the list's
 * buffer. One test follows a single record through take, give and take again; the other takes more
 * records than the pool starts with, returns them all and takes again.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/physics/RecordPool.hpp"

namespace {

struct Item {
    int value = 0;
    std::vector<int> list;
    bool prepared = false;
};

int recycled = 0;

// Resets the value and keeps the list's storage, as the physics records do.
void recycle(Item& item) {
    ++recycled;
    // The list is moved out first because assigning a fresh Item would replace it and lose the
    // grown buffer; clear() drops the elements but keeps the capacity.
    std::vector<int> list = std::move(item.list);
    list.clear();
    item = Item{};
    item.list = std::move(list);
    item.prepared = true;
}
void prepare(Item& item) {
    item.list.reserve(4);
    item.prepared = true;
}

using Pool = engine::detail::RecordPool<Item>;

TEST(PhysicsRecordPool, RecordsAreReusedResetAndTheirListsKeepTheirStorage) {
    recycled = 0;
    Pool pool(3, 2);
    EXPECT_EQ(pool.capacity(), 3u);
    Item* a = pool.take();
    EXPECT_TRUE(a->prepared);
    EXPECT_GE(a->list.capacity(), 4u);
    a->value = 7;
    a->list = {1, 2, 3, 4, 5, 6};
    const std::size_t grown = a->list.capacity();
    pool.give(a);
    EXPECT_EQ(recycled, 1) << "reset when given back";
    EXPECT_EQ(pool.inUse(), 0u);
    Item* again = pool.take();
    EXPECT_EQ(again, a) << "the last record given back is the next taken";
    EXPECT_EQ(again->value, 0);
    EXPECT_TRUE(again->list.empty());
    EXPECT_EQ(again->list.capacity(), grown);
}

TEST(PhysicsRecordPool, PastItsRoomThePoolGrowsByBlocksAndRefusesNothing) {
    Pool pool(3, 2);
    std::vector<Item*> taken;
    for (int i = 0; i < 8; ++i) taken.push_back(pool.take());
    // A set drops duplicates, so a record handed out twice would leave fewer than 8.
    EXPECT_EQ(std::set<Item*>(taken.begin(), taken.end()).size(), 8u) << "every record its own";
    EXPECT_EQ(pool.capacity(), 9u) << "3, then blocks of 2";
    EXPECT_EQ(pool.inUse(), 8u);
    for (Item* item : taken) pool.give(item);
    EXPECT_EQ(pool.inUse(), 0u);
    for (int i = 0; i < 9; ++i) pool.take();
    EXPECT_EQ(pool.capacity(), 9u) << "all nine reused before another block";
}

}  // namespace
