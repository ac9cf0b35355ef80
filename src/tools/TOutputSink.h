// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace Quorvels {

// Output gathered in a buffer and handed on in large pieces, so a table of a
// million rows is never held as text whole, nor written a row at a time.
// Writing may throw (a full disk, say), so it happens only in Spill, Flush and
// WriteThrough, never in the destructor: what was not flushed when an error
// left is dropped.
class TOutputSink {
public:
    using TWrite = void (*)(std::string_view);
    explicit TOutputSink(TWrite write) : Write(write) { Text.reserve(BufferSize); }
    // A sink that only gathers: Text keeps all that is appended, for a run of
    // rows formatted on another thread than the one writing.
    TOutputSink() { Text.reserve(BufferSize); }
    TOutputSink(const TOutputSink&) = delete;
    TOutputSink& operator=(const TOutputSink&) = delete;

    // Hands on what was gathered once the buffer is nearly full.
    void Spill()
    {
        if (Write != nullptr && Text.size() >= BufferSize - 4096) Flush();
    }
    void Flush()
    {
        if (Write == nullptr) return;
        if (!Text.empty()) Write(Text);
        Text.clear();
    }
    // Hands on what was gathered, then `text` as it is, without copying it in.
    void WriteThrough(std::string_view text)
    {
        if (Write == nullptr) {
            Text += text;
            return;
        }
        Flush();
        if (!text.empty()) Write(text);
    }

    // Room for `bytes` more characters behind Text, written through the pointer
    // returned and closed with Commit(end of what was written): numbers and
    // codes go straight into the buffer, without a string of their own.
    char* Room(std::size_t bytes)
    {
        const std::size_t size = Text.size();
        Text.resize(size + bytes);
        return Text.data() + size;
    }
    void Commit(const char* end) { Text.resize(static_cast<std::size_t>(end - Text.data())); }

    // Append here.
    std::string Text;

private:
    static constexpr std::size_t BufferSize = 1 << 16;
    TWrite Write = nullptr;
};

} // namespace Quorvels
