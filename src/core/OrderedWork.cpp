// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "OrderedWork.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "ThreadPolicy.h"

namespace Quorvels {

namespace {

// Work a thread of the pool takes up: Run() once per copy posted.
class TPoolJob {
public:
    virtual void Run() noexcept = 0;

protected:
    ~TPoolJob() = default;

private:
    friend class TThreadPool;
    unsigned Running = 0; // under the pool's lock
};

// The process's threads for work beside the caller's: started as runs first
// need them (never more than MaxThreads - 1, the caller being the last), then
// waiting for the next run until the process ends. The only place in the
// program that starts a thread.
class TThreadPool {
public:
    static TThreadPool& Instance()
    {
        // Never destroyed: its threads wait until the process ends and go with
        // it, so an exit does not first wake and join them one by one (the
        // tool's --count felt that, a tenth of its time).
        static TThreadPool& pool = *new TThreadPool;
        return pool;
    }

    // Asks for `copies` calls of job.Run(), each on a thread of its own as
    // threads come free. Fewer threads than asked when the system has no more.
    void Post(TPoolJob& job, unsigned copies) noexcept
    {
        const std::lock_guard<std::mutex> lock(Lock);
        try {
            for (unsigned i = 0; i < copies; ++i) Queue.push_back(&job);
            while (Threads.size() - Busy < Queue.size() && Threads.size() + 1 < MaxThreads)
                Threads.emplace_back([this] { Serve(); });
        } catch (const std::exception&) {
            // No more threads or room: the ones there are take the copies up,
            // and whatever is left the caller does itself.
        }
        Arrived.notify_all();
    }

    // Takes back the copies of `job` no thread has taken up and waits for the
    // ones begun; returns how many it took back.
    unsigned Withdraw(TPoolJob& job) noexcept
    {
        std::unique_lock<std::mutex> lock(Lock);
        const auto left = std::remove(Queue.begin(), Queue.end(), &job);
        const auto taken = static_cast<unsigned>(Queue.end() - left);
        Queue.erase(left, Queue.end());
        Finished.wait(lock, [&] { return job.Running == 0; });
        return taken;
    }

private:
    TThreadPool() = default;

    void Serve() noexcept
    {
        std::unique_lock<std::mutex> lock(Lock);
        for (;;) {
            Arrived.wait(lock, [&] { return !Queue.empty(); });
            TPoolJob* job = Queue.front();
            Queue.pop_front();
            ++job->Running;
            ++Busy;
            lock.unlock();
            job->Run();
            lock.lock();
            --Busy;
            // The job's owner may end it once no thread runs it: not touched again.
            if (--job->Running == 0) Finished.notify_all();
        }
    }

    std::mutex Lock;
    std::condition_variable Arrived;
    std::condition_variable Finished;
    std::deque<TPoolJob*> Queue;
    std::vector<std::thread> Threads;
    std::size_t Busy = 0;
};

// An item's turn in the ring; each on cache lines of its own, as the threads
// finish items side by side.
struct alignas(64) TTurn {
    // The item's index + 1 once it is produced; 0 while it is not.
    std::size_t Produced = 0;
    std::exception_ptr Error;
};

class TOrderedRun final : public TPoolJob {
public:
    TOrderedRun(std::size_t count, std::size_t ahead, const std::function<void(std::size_t)>& produce)
        : Count(count), Ahead(ahead), Turns(std::make_unique<TTurn[]>(ahead)), Produce(produce)
    {
    }
    // Stops the threads, and waits for the ones still producing an item.
    ~TOrderedRun()
    {
        {
            const std::lock_guard<std::mutex> lock(Lock);
            Stopped = true;
        }
        Changed.notify_all();
        if (Posted) TThreadPool::Instance().Withdraw(*this);
    }
    TOrderedRun(const TOrderedRun&) = delete;
    TOrderedRun& operator=(const TOrderedRun&) = delete;

    void Start(unsigned helpers) noexcept
    {
        TThreadPool::Instance().Post(*this, helpers);
        Posted = true;
    }

    void ConsumeAll(const std::function<bool(std::size_t)>& consume)
    {
        for (std::size_t k = 0; k < Count; ++k) {
            TTurn& turn = Turns[k % Ahead];
            {
                std::unique_lock<std::mutex> lock(Lock);
                while (turn.Produced != k + 1) {
                    if (!MayTake()) {
                        Changed.wait(lock);
                        continue;
                    }
                    const std::size_t next = NextTake++;
                    lock.unlock();
                    ProduceItem(next);
                    lock.lock();
                }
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

    void Run() noexcept override
    {
        for (;;) {
            std::size_t k = 0;
            {
                std::unique_lock<std::mutex> lock(Lock);
                Changed.wait(lock, [&] { return Stopped || NextTake >= Count || MayTake(); });
                if (Stopped || NextTake >= Count) return;
                k = NextTake++;
            }
            ProduceItem(k);
        }
    }

private:
    // Under Lock: whether the next item has its slot of the ring free.
    bool MayTake() const noexcept { return !Stopped && NextTake < Count && NextTake < Consumed + Ahead; }

    void ProduceItem(std::size_t k) noexcept
    {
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

    const std::size_t Count;
    const std::size_t Ahead;
    std::unique_ptr<TTurn[]> Turns;
    const std::function<void(std::size_t)>& Produce;
    bool Posted = false;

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
    if (threads > 1 && count > 1) {
        TOrderedRun run(count, std::max<std::size_t>(ahead, 1), produce);
        run.Start(static_cast<unsigned>(std::min<std::size_t>(threads - 1, count - 1)));
        run.ConsumeAll(consume);
        return;
    }
    for (std::size_t k = 0; k < count; ++k) {
        produce(k);
        if (!consume(k)) return;
    }
}

} // namespace Quorvels
