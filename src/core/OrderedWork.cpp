// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "OrderedWork.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Quorvels {

namespace {

// An item's turn in the ring; each on cache lines of its own, as the threads
// finish items side by side.
struct alignas(64) TTurn {
    // The item's index + 1 once it is produced; 0 while it is not.
    std::size_t Produced = 0;
    std::exception_ptr Error;
};

class TOrderedRun {
public:
    TOrderedRun(std::size_t count, std::size_t ahead, const std::function<void(std::size_t)>& produce)
        : Count(count), Ahead(ahead), Turns(std::make_unique<TTurn[]>(ahead)), Produce(produce)
    {
    }
    ~TOrderedRun()
    {
        {
            const std::lock_guard<std::mutex> lock(Lock);
            Stopped = true;
        }
        Changed.notify_all();
        for (std::thread& thread : Threads) thread.join();
    }
    TOrderedRun(const TOrderedRun&) = delete;
    TOrderedRun& operator=(const TOrderedRun&) = delete;

    // False when not one thread could be started.
    bool Start(unsigned threads)
    {
        for (unsigned i = 0; i < threads; ++i) {
            try {
                Threads.emplace_back([this] { Run(); });
            } catch (const std::system_error&) {
                break; // no more threads to be had: the ones there are do the work
            }
        }
        return !Threads.empty();
    }

    void ConsumeAll(const std::function<bool(std::size_t)>& consume)
    {
        for (std::size_t k = 0; k < Count; ++k) {
            TTurn& turn = Turns[k % Ahead];
            {
                std::unique_lock<std::mutex> lock(Lock);
                Changed.wait(lock, [&] { return turn.Produced == k + 1; });
            }
            if (turn.Error) std::rethrow_exception(turn.Error);
            if (!consume(k)) return;
            {
                const std::lock_guard<std::mutex> lock(Lock);
                turn.Produced = 0;
                Consumed = k + 1;
            }
            Changed.notify_all();
        }
    }

private:
    void Run() noexcept
    {
        for (;;) {
            std::size_t k = 0;
            {
                std::unique_lock<std::mutex> lock(Lock);
                k = NextTake++;
                Changed.wait(lock, [&] { return Stopped || k >= Count || k < Consumed + Ahead; });
                if (Stopped || k >= Count) return;
            }
            TTurn& turn = Turns[k % Ahead];
            try {
                Produce(k);
            } catch (...) {
                turn.Error = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(Lock);
                turn.Produced = k + 1;
            }
            Changed.notify_all();
        }
    }

    const std::size_t Count;
    const std::size_t Ahead;
    std::unique_ptr<TTurn[]> Turns;
    const std::function<void(std::size_t)>& Produce;
    std::vector<std::thread> Threads;

    // All below under Lock: one lock for all, as an item is thousands of lines.
    std::mutex Lock;
    std::condition_variable Changed;
    bool Stopped = false;
    std::size_t NextTake = 0;
    std::size_t Consumed = 0;
};

} // namespace

void RunInOrder(std::size_t count, unsigned threads, std::size_t ahead,
                const std::function<void(std::size_t)>& produce, const std::function<bool(std::size_t)>& consume)
{
    if (threads > 0 && count > 1) {
        TOrderedRun run(count, ahead < 1 ? 1 : ahead, produce);
        if (run.Start(threads)) {
            run.ConsumeAll(consume);
            return;
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        produce(k);
        if (!consume(k)) return;
    }
}

} // namespace Quorvels
