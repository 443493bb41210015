/*
 * Pins down the order and the bounds of the two collections and of the prioritised action. The
 * queue hands out its greatest element first, and PriorityAction takes part through its comparison
 * by priority. The list tests follow one array through inserts and erases, then step just outside
 * its limits.
 */
#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/common/PriorityAction.h"
#include "vellum/common/collections/ArrayList.h"
#include "vellum/common/collections/PriorityQueue.h"

namespace {

using Vellum::PriorityAction;
using Vellum::Collections::ArrayList;
using Vellum::Collections::PriorityQueue;

TEST(PriorityQueueTest, HighestPriorityActionComesOutFirst) {
    PriorityQueue<PriorityAction> queue;
    std::vector<int> ran;
    for (int p : {1, 5, 3}) queue.Enqueue(PriorityAction::Create(p, [&ran, p] { ran.push_back(p); }));
    while (queue.Any()) queue.Dequeue().Invoke();
    EXPECT_EQ(ran, (std::vector<int>{5, 3, 1}));
}

TEST(PriorityQueueTest, DrainsInDescendingOrderAcrossGrowth) {
    std::mt19937 rng(11);
    // The sizes run from empty to far past a small buffer, and the fixed seed makes a failing run
    // repeatable.
    for (int size : {0, 1, 2, 7, 300, 1000}) {
        SCOPED_TRACE(size);
        std::vector<int> values(static_cast<std::size_t>(size));
        for (int& v : values) v = static_cast<int>(rng() % 50);  // many equal elements
        PriorityQueue<int> queue;
        for (int v : values) queue.Push(v);
        ASSERT_EQ(queue.Count(), size);
        std::vector<int> drained;
        while (queue.Any()) drained.push_back(queue.Dequeue());
        std::sort(values.begin(), values.end(), std::greater<>());
        EXPECT_EQ(drained, values);
    }
}

TEST(PriorityQueueTest, EmptyQueueRefusesTopAndDequeue) {
    PriorityQueue<int> queue;
    EXPECT_THROW(queue.Top(), std::out_of_range);
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
    // Unlike Dequeue, Pop on an empty queue does nothing, and the count must not drop to -1.
    queue.Pop();
    EXPECT_EQ(queue.Count(), 0);
}

TEST(PriorityActionTest, MissingActionIsSkippedAndOrderIsByPriority) {
    PriorityAction::Create(3, nullptr).Invoke();
    EXPECT_LT(PriorityAction::Create(1, nullptr).CompareTo(PriorityAction::Create(2, nullptr)), 0);
    // Equal priorities compare as equal even when only one side has an action.
    EXPECT_EQ(PriorityAction::Create(2, nullptr).CompareTo(PriorityAction::Create(2, [] {})), 0);
}

TEST(ArrayListTest, InsertAndEraseShiftTheTailAndGrowPastCapacity) {
    ArrayList<int> list(2);
    for (int i = 0; i < 5; ++i) list.InsertLast(i * 10);  // 0 10 20 30 40
    EXPECT_GE(list.Capacity(), 5);
    list.Insert(1, 5);  // 0 5 10 20 30 40
    // An index equal to the count is allowed and appends.
    list.Insert(list.Count(), 50);
    list.Erase(3);  // 0 5 10 30 40 50
    list.EraseLast();
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{0, 5, 10, 30, 40}));
    EXPECT_THROW(list[5], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
    // Five elements are left, so 5 is the last index Insert takes, while Erase and [] end at 4.
    EXPECT_THROW(list.Insert(7, 1), std::out_of_range);
    EXPECT_THROW(list.Erase(5), std::out_of_range);
    // Growth by multiplying alone would stay at zero here.
    ArrayList<int> zero(0);
    zero.InsertLast(1);
    EXPECT_EQ(zero.Count(), 1);
}

}  // namespace
