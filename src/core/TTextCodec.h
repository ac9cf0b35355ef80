// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace Quorvels {

// How the bytes 0x80-0xFF of a colour file's texts become characters. Decided
// once per file from the bytes of its whole colour section (TLoadedFile::Codec);
// the row texts keep their bytes, and only what is shown or written as text is
// decoded (DecodedText.h cuts and escapes it for the display).
class TTextCodec {
public:
    // Windows-1252 until a detection says otherwise.
    TTextCodec() noexcept;

    // The code page `sectionBytes` are most likely written in: UTF-8 when they
    // are valid UTF-8, the detected single-byte code page otherwise, and
    // Windows-1252 where detection is unsure.
    static TTextCodec Detect(std::string_view sectionBytes);

    // The code page's name as the WHATWG encoding standard spells it
    // ("UTF-8", "windows-1252", "windows-1251", ...).
    std::string_view Name() const noexcept;

    // The characters `bytes` stand for, as UTF-8. A text that is valid UTF-8
    // stays as it is (files patched in two editors mix both); any other is read
    // in the code page, which for a UTF-8 file's stray bytes is Windows-1252.
    std::string ToUtf8(std::string_view bytes) const;

    // ToUtf8 in pieces, for texts of any length: calls piece(utf8) with the
    // characters of about PieceBytes bytes of `bytes` at a time; the pieces
    // together are ToUtf8(bytes), and none of them holds more than three times
    // PieceBytes bytes.
    template <typename TPiece>
    void ToUtf8Pieces(std::string_view bytes, TPiece&& piece) const
    {
        const bool utf8 = IsUtf8(bytes);
        if (utf8 && bytes.size() <= PieceBytes) {
            // The usual text: short and plain, handed on as it is.
            piece(bytes);
            return;
        }
        std::string decoded;
        for (std::size_t at = 0; at < bytes.size(); at += PieceBytes) {
            const std::string_view part(bytes.data() + at, std::min(PieceBytes, bytes.size() - at));
            if (utf8) {
                piece(part);
            } else {
                decoded.clear();
                AppendInCodePage(part, decoded);
                piece(std::string_view(decoded));
            }
        }
    }

    static constexpr std::size_t PieceBytes = 16 * 1024;

    // Appends the characters of `bytes` read in the code page, whether or not
    // they are valid UTF-8 (ToUtf8 keeps valid UTF-8 as it is).
    void AppendInCodePage(std::string_view bytes, std::string& out) const;

private:
    static bool IsUtf8(std::string_view bytes) noexcept;

    // The Windows code page number; 65001 is UTF-8.
    int CodePage;
    // The characters of the bytes 0x80-0xFF: the code page's, or Windows-1252's
    // for UTF-8.
    std::array<char16_t, 128> High;
};

} // namespace Quorvels
