// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The one way work goes onto threads: the threads of one pool, started when
// they are first needed and kept until the process ends, serve every run.

#include <cstddef>
#include <functional>
#include <vector>

namespace Quorvels {

// Produces items 0 ... count - 1 on up to `threads` threads, the caller among
// them, and consumes each on the calling thread, in order, as soon as it is
// produced: work on many threads whose results go out in file order.
//
// At most `ahead` (>= 1) items are produced beyond the last one consumed, so
// item k may keep its result in slot k % ahead of a ring the caller owns: the
// item that had the slot before has been consumed. consume(k) returns false
// to stop: no further item is consumed, nor produced once the threads see it.
// While the item whose turn it is is not ready, the caller produces the next
// one itself.
//
// What produce(k) throws is thrown in consume's place, when item k's turn
// comes; what consume throws stops the threads. Either reaches the caller once
// no thread works on the run any more. With `threads` 1 (or no thread to be
// had) each item is produced and consumed in turn on the calling thread.
void RunInOrder(std::size_t count, unsigned threads, std::size_t ahead,
                const std::function<void(std::size_t)>& produce, const std::function<bool(std::size_t)>& consume);

// A run of RunInOrder whose items are rows that go into one table in file
// order: produce(k, slot) makes item k's rows in slot k % ahead of the
// caller's ring on the threads, place(k, slot) gives them their place in the
// table in order on the calling thread (false to stop, as consume does), and
// copy(slot) copies a placed slot's rows there on the thread that takes the
// slot next, or behind the run: the copies, and the fresh memory they fill,
// are spread over the threads and the take in order copies nothing. Every
// placed item is copied once, in a run that stops early too, also one whose
// place gave it no rows (copy must take an empty slot); no item behind the
// one that stopped the run is.
template <class TProduce, class TPlace, class TCopy>
void PlaceInOrder(std::size_t count, unsigned threads, std::size_t ahead, TProduce&& produce, TPlace&& place,
                  TCopy&& copy)
{
    std::vector<char> placed(ahead, 0); // the slot's rows have their place, not yet copied there
    RunInOrder(
        count, threads, ahead,
        [&](std::size_t item) {
            const std::size_t slot = item % ahead;
            if (placed[slot] != 0) copy(slot);
            placed[slot] = 0;
            produce(item, slot);
        },
        [&](std::size_t item) {
            placed[item % ahead] = 1;
            return place(item, item % ahead);
        });
    RunInOrder(
        ahead, threads, ahead,
        [&](std::size_t slot) {
            if (placed[slot] != 0) copy(slot);
        },
        [](std::size_t) { return true; });
}

} // namespace Quorvels
