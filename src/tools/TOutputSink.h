// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

// Output gathered in a buffer and handed on in large pieces, so a table of a
// million rows is never held as text whole, nor written a row at a time.
// Writing may throw (a full disk, say), so it happens only in Spill and Flush,
// never in the destructor: what was not flushed when an error left is dropped.
class TOutputSink {
public:
    using TWrite = void (*)(std::string_view);
    explicit TOutputSink(TWrite write) : Write(write) { Text.reserve(BufferSize); }
    TOutputSink(const TOutputSink&) = delete;
    TOutputSink& operator=(const TOutputSink&) = delete;

    // Hands on what was gathered once the buffer is nearly full.
    void Spill()
    {
        if (Text.size() >= BufferSize - 4096) Flush();
    }
    void Flush()
    {
        if (!Text.empty()) Write(Text);
        Text.clear();
    }

    // Append here.
    std::string Text;

private:
    static constexpr std::size_t BufferSize = 1 << 16;
    TWrite Write;
};
