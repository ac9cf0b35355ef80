// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "TLoadedFile.h"
#include "ThreadPolicy.h"

namespace Quorvels {

// One finding of a check of a colour file.
struct TCheckReport {
    enum class TKind { Error, Warning };
    TKind Kind = TKind::Error;
    // The 1-based line of the file it is about.
    std::size_t Line = 1;
    // The colour number the line has, or would have once the lines before it
    // are mended; -1 for a report that is about no colour line.
    long long Number = -1;
    // Errors: the text the error box would show for the load stopping here.
    // Warnings: what is odd about the line. UTF-8.
    std::string Message;

    friend bool operator==(const TCheckReport&, const TCheckReport&) = default;
};

// Reads the colour section of `file` by the load's rules, but goes on after an
// invalid colour line, which keeps its colour number as if it were mended.
// Reports every invalid colour line (an error) and every red, green or blue
// value outside 0-255 of a valid one (a warning: its bits spill into the next
// component), in file order, each to `report` as soon as it is found: a file
// of millions of findings is never held as reports. A text without a "col"
// line gives one error at line 1. A value quoted in a message is cut in its
// middle to at most `maxValueChars` characters (ErrorMessage), and decoded in
// the file's code page.
//
// A large section is checked in slices on split.Threads threads, the calling
// one among them (by default as CheckSplitFor() cuts the section: slices of
// CheckSliceBytes on ThreadsFor() threads); the reports come in the same
// order, each as soon as the slices before its own are reported.
void CheckColorLines(const TLoadedFile& file, const std::function<void(const TCheckReport&)>& report,
                     std::size_t maxValueChars = std::string::npos, const TLoadSplit* split = nullptr);

// The same reports, gathered.
std::vector<TCheckReport> CheckColorLines(const TLoadedFile& file, const TLoadSplit* split = nullptr);

} // namespace Quorvels
