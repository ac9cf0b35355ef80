// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The one way work goes onto threads: the threads of one pool, started when
// they are first needed and kept until the process ends, serve every run.

#include <cstddef>
#include <functional>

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

} // namespace Quorvels
