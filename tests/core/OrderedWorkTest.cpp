// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The ordered runner and its pool of threads: items consumed in order, never
// more produced ahead than asked, rows placed in order and copied once, errors
// reaching the caller in order with every thread stopped, and the same threads
// serving the next run.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "OrderedWork.h"
#include "ThreadPolicy.h"

namespace {

using Quorvels::RunInOrder;

struct OrderCase {
    std::size_t Count;
    unsigned Threads;
    std::size_t Ahead;
};

TEST(OrderedWork, ConsumesInOrderWithNoMoreThanAheadProduced)
{
    const OrderCase cases[] = {{1, 4, 1}, {2, 2, 1}, {500, 2, 1}, {2000, 4, 3}, {2000, 8, 16}, {300, 8, 300}, {50, 1, 4}};
    for (const OrderCase& c : cases) {
        std::vector<std::size_t> ring(c.Ahead, ~std::size_t{0});
        std::atomic<std::size_t> consumed{0};
        std::atomic<bool> overrun{false};
        std::vector<std::size_t> order;
        RunInOrder(
            c.Count, c.Threads, c.Ahead,
            [&](std::size_t k) {
                if (k >= consumed.load() + c.Ahead) overrun = true;
                ring[k % c.Ahead] = k * 7;
            },
            [&](std::size_t k) {
                order.push_back(ring[k % c.Ahead] / 7);
                consumed = k + 1;
                return true;
            });
        std::vector<std::size_t> expected(c.Count);
        for (std::size_t k = 0; k < c.Count; ++k) expected[k] = k;
        EXPECT_EQ(order, expected) << c.Count << " items on " << c.Threads << " threads, " << c.Ahead << " ahead";
        EXPECT_FALSE(overrun) << c.Count << " items on " << c.Threads << " threads, " << c.Ahead << " ahead";
    }
}

TEST(OrderedWork, StopsWhereConsumeSaysSo)
{
    std::vector<std::size_t> order;
    RunInOrder(
        1000, 4, 8, [](std::size_t) {},
        [&](std::size_t k) {
            order.push_back(k);
            return k < 41;
        });
    EXPECT_EQ(order.size(), 42u);
    EXPECT_EQ(order.back(), 41u);
}

// Rows placed in order and copied on the threads: item k makes k % 3 rows
// (none too), each holding k, and a run that stops at `Stop` places and
// copies every item up to it, each once, and none behind it.
struct PlaceCase {
    std::size_t Count;
    unsigned Threads;
    std::size_t Ahead;
    std::size_t Stop; // Count: the run goes through
};

TEST(OrderedWork, PlacesEveryItemsRowsOnceInOrder)
{
    const PlaceCase cases[] = {{1, 4, 1, 1},     {2, 2, 1, 2},      {500, 2, 1, 500}, {2000, 4, 3, 2000},
                               {2000, 8, 16, 0}, {2000, 8, 16, 41}, {300, 8, 300, 299}, {50, 1, 4, 7}};
    for (const PlaceCase& c : cases) {
        struct TSlot {
            std::size_t Item = 0;
            std::vector<std::size_t> Rows;
            std::size_t Place = 0;
        };
        std::vector<TSlot> ring(c.Ahead);
        std::vector<std::size_t> table(3 * c.Count, ~std::size_t{0});
        std::vector<std::atomic<int>> copies(c.Count);
        std::size_t placed = 0;
        Quorvels::PlaceInOrder(
            c.Count, c.Threads, c.Ahead,
            [&](std::size_t k, std::size_t slot) {
                ring[slot].Item = k;
                ring[slot].Rows.assign(k % 3, k);
            },
            [&](std::size_t k, std::size_t slot) {
                ring[slot].Place = placed;
                placed += ring[slot].Rows.size();
                return k != c.Stop;
            },
            [&](std::size_t slot) {
                ++copies[ring[slot].Item];
                std::copy(ring[slot].Rows.begin(), ring[slot].Rows.end(), table.begin() + ring[slot].Place);
            });
        const std::size_t last = std::min(c.Stop + 1, c.Count);
        std::vector<std::size_t> expected;
        for (std::size_t k = 0; k < last; ++k) expected.insert(expected.end(), k % 3, k);
        table.resize(placed);
        EXPECT_EQ(table, expected) << c.Count << " items on " << c.Threads << " threads, " << c.Ahead << " ahead";
        for (std::size_t k = 0; k < c.Count; ++k)
            EXPECT_EQ(copies[k].load(), k < last ? 1 : 0)
                << "item " << k << " of " << c.Count << " on " << c.Threads << " threads, " << c.Ahead << " ahead";
    }
}

// A run whose producer throws at item `failing`: the items before it are
// consumed, the error comes in its place, and once the caller has it no
// thread of the run produces anything any more.
void ExpectProducerErrorInOrder(unsigned threads, std::size_t failing)
{
    std::atomic<int> producing{0};
    std::atomic<bool> runOver{false};
    std::atomic<bool> producedAfter{false};
    std::vector<std::size_t> order;
    try {
        RunInOrder(
            5000, threads, 2 * threads,
            [&](std::size_t k) {
                ++producing;
                if (runOver) producedAfter = true;
                if (k == failing) {
                    --producing;
                    throw std::runtime_error("item " + std::to_string(k));
                }
                --producing;
            },
            [&](std::size_t k) {
                order.push_back(k);
                return true;
            });
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "item " + std::to_string(failing));
        EXPECT_EQ(producing.load(), 0) << "a thread still producing";
        runOver = true;
    }
    EXPECT_EQ(order.size(), failing);
    if (!order.empty()) {
        EXPECT_EQ(order.back(), failing - 1);
    }
    // The pool's threads serve the next run, which gets all of its items.
    std::vector<std::size_t> next;
    RunInOrder(
        3000, threads, 4, [](std::size_t) {},
        [&](std::size_t k) {
            next.push_back(k);
            return true;
        });
    ASSERT_EQ(next.size(), 3000u);
    EXPECT_EQ(next.back(), 2999u);
    EXPECT_FALSE(producedAfter) << "the failed run's producer ran after its caller had the error";
}

TEST(OrderedWork, AProducersErrorReachesTheCallerInOrderAndStopsEveryThread)
{
    for (const unsigned threads : {2u, 4u, 8u})
        for (const std::size_t failing : {std::size_t{0}, std::size_t{1}, std::size_t{17}, std::size_t{4999}})
            ExpectProducerErrorInOrder(threads, failing);
}

TEST(OrderedWork, AConsumersErrorStopsEveryThread)
{
    std::atomic<int> producing{0};
    EXPECT_THROW(RunInOrder(
                     5000, 4, 8,
                     [&](std::size_t) {
                         ++producing;
                         --producing;
                     },
                     [&](std::size_t k) {
                         if (k == 300) throw std::runtime_error("disk full");
                         return true;
                     }),
                 std::runtime_error);
    EXPECT_EQ(producing.load(), 0);
}

#if defined(__linux__)
std::size_t ProcessThreads()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

TEST(OrderedWork, RunsReuseThePoolsThreads)
{
    const auto run = [] {
        RunInOrder(
            400, Quorvels::MaxThreads, 16, [](std::size_t) { std::this_thread::yield(); }, [](std::size_t) { return true; });
    };
    // The thread sanitizer starts a thread of its own with the process's first
    // one: started here, it is counted before the pool's.
    std::thread([] {}).join();
    const std::size_t before = ProcessThreads();
    run();
    const std::size_t afterFirst = ProcessThreads();
    EXPECT_LE(afterFirst, before + Quorvels::MaxThreads - 1) << "besides the caller at most MaxThreads - 1";
    for (int i = 0; i < 20; ++i) run();
    EXPECT_EQ(ProcessThreads(), afterFirst);
}
#endif

} // namespace
