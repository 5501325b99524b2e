#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Error.hpp"

namespace Game {

// An array-backed binary min-heap: the priority queue of the route search.
// T orders itself with operator<.
//
// Slots [0, count) hold the heap in the usual implicit layout (parent of i is
// (i - 1) / 2, children 2i + 1 and 2i + 2). Ties follow fixed rules: sift-up
// moves an item only past a strictly greater parent, and sift-down prefers the
// right child when the two children compare equal, so equal items come out in
// a definite (not insertion) order.
template <class T>
class BinaryMinHeap {
public:
    static constexpr int StartArrayLength = 15;
    static constexpr int RootIndex = 0;

    BinaryMinHeap() : itemsArray(StartArrayLength) {}

    // Takes `data` as the storage (moved in, not copied): capacity and count
    // become its length, then every non-leaf slot is sifted down, last first.
    void BuildHeap(std::vector<T> data) {
        itemsArray = std::move(data);
        nextItemIndex = static_cast<int>(itemsArray.size());
        for (int i = LastNonLeafNodeIndex(); i >= RootIndex; --i) SiftDown(i);
    }

    // Appends (growing the storage to 2 * capacity + 1 when full), then sifts up.
    void AddItem(T value) {
        if (ExpansionRequired()) itemsArray.resize(itemsArray.size() * 2 + 1);
        itemsArray[static_cast<std::size_t>(nextItemIndex)] = std::move(value);
        ++nextItemIndex;
        SiftUp(LastLeafNodeIndex());
    }

    // Removes and returns the smallest item; throws engine::Error("The heap is
    // empty") when there is none. The vacated last slot keeps its old value
    // until it is overwritten.
    T ExtractRootItem() {
        if (IsEmpty()) throw engine::Error("The heap is empty");
        T root = itemsArray[RootIndex];
        itemsArray[RootIndex] = itemsArray[static_cast<std::size_t>(LastLeafNodeIndex())];
        --nextItemIndex;
        SiftDown(RootIndex);
        return root;
    }

    // The smallest item, left in place; same error when empty.
    const T& GetRootItem() const {
        if (IsEmpty()) throw engine::Error("The heap is empty");
        return itemsArray[RootIndex];
    }

    // Empties every slot; the capacity stays.
    void Clear() {
        for (T& item : itemsArray) item = T{};
        nextItemIndex = 0;
    }

    int Count() const { return nextItemIndex; }
    bool IsEmpty() const { return nextItemIndex == 0; }
    int Capacity() const { return static_cast<int>(itemsArray.size()); }

    static int ParentIndex(int i) { return (i - 1) / 2; }
    static int LeftChildIndex(int i) { return 2 * i + 1; }
    static int RightChildIndex(int i) { return 2 * i + 2; }
    bool HasLeftChild(int i) const { return LeftChildIndex(i) < nextItemIndex; }
    bool HasRightChild(int i) const { return RightChildIndex(i) < nextItemIndex; }
    // The left child unless there is a right one that is not greater.
    int LowerChildIndex(int i) const {
        const int left = LeftChildIndex(i);
        if (!HasRightChild(i) || at(left) < at(RightChildIndex(i))) return left;
        return RightChildIndex(i);
    }
    int LastLeafNodeIndex() const { return nextItemIndex - 1; }
    // The parent of the last leaf; -1 when there is no non-leaf slot (fewer than two items).
    int LastNonLeafNodeIndex() const { return nextItemIndex < 2 ? -1 : ParentIndex(LastLeafNodeIndex()); }
    bool ExpansionRequired() const { return nextItemIndex == Capacity(); }

private:
    const T& at(int i) const { return itemsArray[static_cast<std::size_t>(i)]; }
    T& at(int i) { return itemsArray[static_cast<std::size_t>(i)]; }

    void SiftUp(int i) {
        while (i != RootIndex) {
            const int parent = ParentIndex(i);
            if (!(at(i) < at(parent))) return;
            std::swap(at(i), at(parent));
            i = parent;
        }
    }

    void SiftDown(int i) {
        while (HasLeftChild(i)) {
            const int child = LowerChildIndex(i);
            if (!(at(child) < at(i))) return;
            std::swap(at(i), at(child));
            i = child;
        }
    }

    std::vector<T> itemsArray;
    int nextItemIndex = 0;
};

}  // namespace Game
