// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QuorvelsVersion.h"
#include "WinApi.h"

namespace {

constexpr WORD German = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);

// The layout of an icon group resource (RT_GROUP_ICON) and its entries.
#pragma pack(push, 2)
struct TIconGroupEntry {
    BYTE Width;
    BYTE Height;
    BYTE ColorCount;
    BYTE Reserved;
    WORD Planes;
    WORD BitCount;
    DWORD BytesInRes;
    WORD Id;
};
struct TIconGroup {
    WORD Reserved;
    WORD Type;
    WORD Count;
};
#pragma pack(pop)

std::pair<const BYTE*, DWORD> Resource(LPCWSTR type, LPCWSTR name)
{
    HRSRC found = FindResourceExW(nullptr, type, name, German);
    if (found == nullptr) return {nullptr, 0};
    return {static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found))), SizeofResource(nullptr, found)};
}

std::vector<BYTE> OwnVersionRecord()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    std::vector<BYTE> data(GetFileVersionInfoSizeW(path, &ignored));
    if (data.empty() || !GetFileVersionInfoW(path, 0, static_cast<DWORD>(data.size()), data.data())) data.clear();
    return data;
}

std::wstring FromUtf8(const char* text)
{
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide.data(), length);
    wide.pop_back();
    return wide;
}

TEST(WindowsResources, TheVersionRecordIsGermanAndDescribesTheProgram)
{
    ASSERT_NE(Resource(RT_VERSION, MAKEINTRESOURCEW(1)).first, nullptr) << "no German version record";
    std::vector<BYTE> record = OwnVersionRecord();
    ASSERT_FALSE(record.empty());

    WORD* translation = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &size));
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(translation[0], 0x0407);
    EXPECT_EQ(translation[1], 1200);

    const auto text = [&](const wchar_t* name) {
        wchar_t* value = nullptr;
        UINT length = 0;
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
        if (!VerQueryValueW(record.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0)
            return std::wstring(L"<none>");
        return std::wstring(value);
    };
    // The help text's second line; the umlaut shows the script was read as UTF-8.
    EXPECT_EQ(text(L"FileDescription"),
              L"Zeigt die Farben der quorvels.dat von GTA San Andreas \u00FCbersichtlich in einer Liste an.");
    EXPECT_EQ(text(L"FileDescription"), FromUtf8(QUORVELS_DESCRIPTION));
    EXPECT_EQ(text(L"FileVersion"), FromUtf8(QUORVELS_VERSION));
    EXPECT_EQ(text(L"ProductName"), L"Quorvels");
}

TEST(WindowsResources, TheIconHasEachSmallSizeIn16ColoursAndIn32Bits)
{
    const auto [group, groupSize] = Resource(RT_GROUP_ICON, L"IDI_QUORVELS");
    ASSERT_NE(group, nullptr) << "no German icon";
    const auto* header = reinterpret_cast<const TIconGroup*>(group);
    ASSERT_EQ(header->Type, 1);
    ASSERT_GE(groupSize, sizeof(TIconGroup) + header->Count * sizeof(TIconGroupEntry));
    const auto* entries = reinterpret_cast<const TIconGroupEntry*>(group + sizeof(TIconGroup));

    std::set<std::pair<int, int>> images; // size, bits a pixel
    for (WORD i = 0; i < header->Count; ++i) {
        const TIconGroupEntry& entry = entries[i];
        const int size = entry.Width == 0 ? 256 : entry.Width;
        EXPECT_EQ(entry.Height, entry.Width);
        // The image itself must say what the directory says of it.
        const auto [image, imageSize] = Resource(RT_ICON, MAKEINTRESOURCEW(entry.Id));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(imageSize, entry.BytesInRes);
        constexpr BYTE Png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (imageSize >= sizeof(Png) && std::equal(Png, Png + sizeof(Png), image)) {
            images.insert({size, 32});
            continue;
        }
        ASSERT_GE(imageSize, sizeof(BITMAPINFOHEADER));
        const auto* bitmap = reinterpret_cast<const BITMAPINFOHEADER*>(image);
        EXPECT_EQ(bitmap->biWidth, size);
        EXPECT_EQ(bitmap->biHeight, 2 * size); // the colour image and its mask
        EXPECT_EQ(bitmap->biBitCount, entry.BitCount);
        if (entry.BitCount == 4) {
            EXPECT_EQ(entry.ColorCount, 16);
        }
        images.insert({size, static_cast<int>(bitmap->biBitCount)});
    }
    for (const int size : {16, 32, 48}) {
        EXPECT_TRUE(images.count({size, 4})) << size << " px in 16 colours";
        EXPECT_TRUE(images.count({size, 32})) << size << " px in 32 bits";
    }
}

} // namespace
