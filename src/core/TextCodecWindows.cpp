// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The code pages' characters from Windows itself; without uchardet, the charset
// detector of the system's ICU (icu.dll, Windows 10 1703 and later), loaded at
// run time so that the program also starts where it is missing.

#include <cstdint>

#include "TextCodecPlatform.h"
#include "WinApi.h"

namespace Quorvels::Detail {

bool CodePageHighChars(int codePage, std::array<char16_t, 128>& high)
{
    if (IsValidCodePage(static_cast<UINT>(codePage)) == 0) return false;
    for (std::size_t i = 0; i < high.size(); ++i) {
        const char byte = static_cast<char>(0x80 + i);
        wchar_t wide = 0;
        const int written = MultiByteToWideChar(static_cast<UINT>(codePage), 0, &byte, 1, &wide, 1);
        high[i] = written == 1 ? static_cast<char16_t>(wide) : static_cast<char16_t>(0x80 + i);
    }
    return true;
}

#ifndef QUORVELS_HAVE_UCHARDET

namespace {

// ICU's C interface as icu.dll exports it (no version suffix).
using TErrorCode = int; // UErrorCode: 0 is success, anything above a failure
struct TDetector;
struct TMatch;

struct TIcuDetector {
    TDetector* (*Open)(TErrorCode*) = nullptr;
    void (*Close)(TDetector*) = nullptr;
    void (*SetText)(TDetector*, const char*, std::int32_t, TErrorCode*) = nullptr;
    const TMatch** (*DetectAll)(TDetector*, std::int32_t*, TErrorCode*) = nullptr;
    const char* (*GetName)(const TMatch*, TErrorCode*) = nullptr;
    std::int32_t (*GetConfidence)(const TMatch*, TErrorCode*) = nullptr;
    bool Loaded = false;
};

template <typename TFunction>
void Resolve(HMODULE library, const char* name, TFunction& function)
{
    function = reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

const TIcuDetector& IcuDetector()
{
    static const TIcuDetector detector = [] {
        TIcuDetector icu;
        HMODULE library = LoadLibraryExW(L"icu.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (library == nullptr) return icu;
        Resolve(library, "ucsdet_open", icu.Open);
        Resolve(library, "ucsdet_close", icu.Close);
        Resolve(library, "ucsdet_setText", icu.SetText);
        Resolve(library, "ucsdet_detectAll", icu.DetectAll);
        Resolve(library, "ucsdet_getName", icu.GetName);
        Resolve(library, "ucsdet_getConfidence", icu.GetConfidence);
        icu.Loaded = icu.Open && icu.Close && icu.SetText && icu.DetectAll && icu.GetName && icu.GetConfidence;
        return icu;
    }();
    return detector;
}

// ICU ranks every charset it knows; below this confidence its answer is a guess.
constexpr std::int32_t MinConfidence = 10;

} // namespace

std::string DetectCharset(std::string_view sample)
{
    const TIcuDetector& icu = IcuDetector();
    if (!icu.Loaded) return {};
    TErrorCode error = 0;
    TDetector* detector = icu.Open(&error);
    if (error > 0 || detector == nullptr) return {};
    std::string name;
    icu.SetText(detector, sample.data(), static_cast<std::int32_t>(sample.size()), &error);
    std::int32_t count = 0;
    const TMatch** matches = error > 0 ? nullptr : icu.DetectAll(detector, &count, &error);
    // The best answer among the charsets that are decoded at all.
    for (std::int32_t i = 0; matches != nullptr && error <= 0 && i < count; ++i) {
        const char* charset = icu.GetName(matches[i], &error);
        if (error > 0 || charset == nullptr || icu.GetConfidence(matches[i], &error) < MinConfidence) break;
        if (CodePageOfCharset(charset) != 0) {
            name = charset;
            break;
        }
    }
    icu.Close(detector);
    return name;
}

#endif

} // namespace Quorvels::Detail
