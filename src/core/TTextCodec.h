#pragma once

#include <string>
#include <string_view>

namespace Quorvels {

// How the bytes 0x80-0xFF of a colour file's texts become characters. Decided
// once per load from the bytes of the colour section; the row texts keep their
// bytes, and only what is shown or written as text is decoded.
class TTextCodec {
public:
    // Windows-1252 until a detection says otherwise.
    TTextCodec() = default;

    // The code page `sectionBytes` are most likely written in: UTF-8 when they
    // are valid UTF-8, the detected single-byte code page otherwise, and
    // Windows-1252 where detection is unsure.
    static TTextCodec Detect(std::string_view sectionBytes);

    // The code page's name as the WHATWG encoding standard spells it
    // ("UTF-8", "windows-1252", "windows-1251", ...).
    std::string_view Name() const noexcept;

    // The characters `bytes` stand for, as UTF-8.
    std::string ToUtf8(std::string_view bytes) const;

private:
    bool Utf8 = false;
};

} // namespace Quorvels
