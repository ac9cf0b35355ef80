// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ThreadPolicy.h"

#include <algorithm>

#include "System.h"

namespace Quorvels {

unsigned ThreadsFor(std::size_t bytes) noexcept
{
    if (bytes < ThreadedFromBytes) return 1;
    // Asked once: the affinity of a running process rarely changes, and a
    // load should not pay a system call for it.
    static const unsigned usable = std::clamp(System::UsableProcessorCount(), 1u, MaxThreads);
    return usable;
}

TLoadSplit LoadSplitFor(std::size_t sectionBytes) noexcept
{
    const unsigned threads = ThreadsFor(sectionBytes);
    if (threads < 2) return {};
    const std::size_t slices = std::size_t{threads} * LoadSlicesPerThread;
    return {threads, (sectionBytes + slices - 1) / slices};
}

TLoadSplit CheckSplitFor(std::size_t sectionBytes) noexcept
{
    return {ThreadsFor(sectionBytes), CheckSliceBytes};
}

unsigned ReadThreadsFor(std::size_t fileBytes) noexcept
{
    return fileBytes < ThreadedReadFromBytes ? 1 : ThreadsFor(fileBytes);
}

} // namespace Quorvels
