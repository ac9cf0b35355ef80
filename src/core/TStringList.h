#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "TLargeBuffer.h"

namespace Quorvels {

// A whole text file in one buffer, split into lines on demand.
//
// Line rules: a line ends at CR, LF or CR LF (one break); LF CR is two breaks.
// The last line needs no line end, and a line end at the very end adds no empty
// line. A NUL byte ends the text, and a UTF-8 byte-order mark at the very start
// is not part of the first line. Lines are not materialised: NextLine walks the
// buffer, so a million-line file costs no per-line memory.
class TStringList {
public:
    TStringList() = default;
    TStringList(TStringList&&) noexcept = default;
    TStringList& operator=(TStringList&&) noexcept = default;

    // Reads the whole file with one read. Throws Exception when the file cannot
    // be opened or read, or when memory runs out. Returns false (and keeps the
    // old text) when the name turned out not to be a regular file after all.
    bool LoadFromFile(const std::filesystem::path& name);

    // Takes a copy of `bytes` as the file's contents (tests, fuzzing).
    void SetText(std::string_view bytes);

    // The bytes the lines are cut from, BOM skipped. The text ends at the first
    // NUL, if any: NextLine stops there (so does every reader of the lines,
    // through FindLineBreak and NextLineStart), which spares a pass over the file.
    std::string_view Text() const noexcept { return TextView; }

    // Puts the line starting at byte `pos` of Text() into `line` and moves `pos`
    // to the start of the next line; false once there are no lines left.
    bool NextLine(std::size_t& pos, std::string_view& line) const noexcept;

    // Hands the buffer over to a new owner; Text() and NextLine keep working
    // for as long as that owner keeps the buffer.
    TLargeBuffer ReleaseBuffer() noexcept { return std::move(Buffer); }

    // Texts are addressed by 32-bit offsets, so larger files are refused as out of memory.
    static constexpr std::size_t MaxSize = 0xFFFFFFFFu - 64;
    // Readable bytes behind the end of Text(), so a scanner may load 64 bytes at a time.
    static constexpr std::size_t Padding = 64;

private:
    void Adopt(TLargeBuffer buffer, std::size_t size) noexcept;

    TLargeBuffer Buffer;
    std::string_view TextView;
};

// Where the line after a line break at `text[breakAt]` starts: CR LF is one
// break, and a NUL ends the text.
inline std::size_t NextLineStart(std::string_view text, std::size_t breakAt) noexcept
{
    if (breakAt >= text.size() || text[breakAt] == '\0') return text.size();
    return breakAt + ((text[breakAt] == '\r' && breakAt + 1 < text.size() && text[breakAt + 1] == '\n') ? 2 : 1);
}

// Pointer to the first CR, LF or NUL in [p, end), or end.
const char* FindLineBreak(const char* p, const char* end) noexcept;

} // namespace Quorvels
