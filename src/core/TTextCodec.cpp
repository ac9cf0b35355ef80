#include "TTextCodec.h"

#include "SysUtils.h"

namespace Quorvels {

TTextCodec TTextCodec::Detect(std::string_view sectionBytes)
{
    TTextCodec codec;
    codec.Utf8 = IsValidUtf8(sectionBytes);
    return codec;
}

std::string_view TTextCodec::Name() const noexcept
{
    return Utf8 ? "UTF-8" : "windows-1252";
}

std::string TTextCodec::ToUtf8(std::string_view bytes) const
{
    return DisplayText(bytes);
}

} // namespace Quorvels
