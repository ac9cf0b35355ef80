// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <functional>

namespace Quorvels {

// Produces items 0 ... count - 1 on up to `threads` threads besides the caller,
// and consumes each on the calling thread, in order, as soon as it is
// produced: work on many threads whose results go out in file order.
//
// At most `ahead` (>= 1) items are produced beyond the last one consumed, so
// item k may keep its result in slot k % ahead of a ring the caller owns: the
// item that had the slot before has been consumed. consume(k) returns false
// to stop: no further item is consumed, nor produced once the threads see it.
//
// What produce(k) throws is thrown in consume's place, when item k's turn
// comes; what consume throws stops the threads. Either reaches the caller once
// every thread has ended. With no threads (threads 0, or none to be had) each
// item is produced and consumed in turn on the calling thread.
void RunInOrder(std::size_t count, unsigned threads, std::size_t ahead,
                const std::function<void(std::size_t)>& produce, const std::function<bool(std::size_t)>& consume);

} // namespace Quorvels
