// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QuorvelsVersion.h"
#include "WinApi.h"

namespace {

// Checks the version record, manifest and icon embedded in each built program, without running it.
// Every parameterized test gets a fixture that maps its program as data, and must see that this
// worked before it asks for resources. Icon and manifest bytes are read in place from the mapped
// module, so they last only as long as the fixture, while the version strings come from a separate
// copy read by path. The expected texts come from the build's macros, converted to UTF-16 for
// comparison. One further test pins the wording of the descriptions themselves.
constexpr WORD German = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
constexpr WORD Neutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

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
    // Two-byte packing makes an entry 14 bytes long. Default alignment for the DWORD would pad it
    // to 16, and each entry after the first would be read from the wrong offset.
    WORD Id;
};
struct TIconGroup {
    WORD Reserved;
    WORD Type;
    // How many entries follow directly after this 6-byte header.
    WORD Count;
};
#pragma pack(pop)

// One program file as Windows reads its resources: loaded as data, not run.
class TProgramFile {
public:
    explicit TProgramFile(const std::wstring& path)
        : Path(path), Module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~TProgramFile()
    {
        // The destructor also runs after a failed load, when there is no module to free.
        if (Module != nullptr) FreeLibrary(Module);
    }
    // A copy would hold the same module handle and free it a second time.
    TProgramFile(const TProgramFile&) = delete;
    TProgramFile& operator=(const TProgramFile&) = delete;

    bool Loaded() const { return Module != nullptr; }

    // Gives a pointer into the mapped module and the size in bytes, or null and 0 if the resource
    // is not found. The pointer is valid only while this object lives, and the bytes need not end
    // in a null.
    std::pair<const BYTE*, DWORD> Resource(LPCWSTR type, LPCWSTR name, WORD language = German) const
    {
        HRSRC found = FindResourceExW(Module, type, name, language);
        if (found == nullptr) return {nullptr, 0};
        return {static_cast<const BYTE*>(LockResource(LoadResource(Module, found))), SizeofResource(Module, found)};
    }

    // Reads through the path, not the module, because the version functions take a file name. The
    // result is an owned copy, empty if the file has no version data or reading it fails.
    std::vector<BYTE> VersionRecord() const
    {
        DWORD ignored = 0;
        std::vector<BYTE> data(GetFileVersionInfoSizeW(Path.c_str(), &ignored));
        if (data.empty() || !GetFileVersionInfoW(Path.c_str(), 0, static_cast<DWORD>(data.size()), data.data()))
            data.clear();
        return data;
    }

private:
    std::wstring Path;
    HMODULE Module;
};

std::wstring FromUtf8(const char* text)
{
    // A length of -1 makes the count include the terminating null: "abc" gives 4, and the last
    // element is dropped again below.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide.data(), length);
    wide.pop_back();
    return wide;
}

// Each program carries the same icon and version and its own description:
// the second line of the viewer's help, the dump tool's line of --help.
struct TProgramCase {
    const char* Name;
    const char* Path;
    const char* Description;
};

// The viewer is tested only in builds that define its path; the dump tool is always in the list.
const TProgramCase Programs[] = {
#ifdef QUORVELS_VIEWER_PATH
    {"quorvels", QUORVELS_VIEWER_PATH, QUORVELS_DESCRIPTION},
#endif
    {"quorvels-dump", QUORVELS_DUMP_PATH, QUORVELS_DUMP_DESCRIPTION},
};

class TWindowsResources : public testing::TestWithParam<TProgramCase> {
protected:
    // Built anew for each test from its parameter, before the test body runs.
    TProgramFile Program{FromUtf8(GetParam().Path)};
};

TEST_P(TWindowsResources, TheVersionRecordIsGermanAndDescribesTheProgram)
{
    ASSERT_TRUE(Program.Loaded()) << GetParam().Path;
    ASSERT_NE(Program.Resource(RT_VERSION, MAKEINTRESOURCEW(1)).first, nullptr) << "no German version record";
    std::vector<BYTE> record = Program.VersionRecord();
    ASSERT_FALSE(record.empty());

    // VerQueryValueW points this into the record's buffer, so the record must outlive it.
    WORD* translation = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &size));
    // Four bytes are exactly one pair of language and code page, so the two reads below stay in
    // bounds and no second translation exists.
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(translation[0], 0x0407);
    EXPECT_EQ(translation[1], 1200);

    const auto text = [&](const wchar_t* name) {
        wchar_t* value = nullptr;
        UINT length = 0;
        // The key repeats the pair checked above in hexadecimal: 0x0407, and 1200, which is
        // 0x04B0.
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
        // A missing or empty string becomes a visible marker, so the comparison fails with a
        // readable message instead of reading through a null pointer.
        if (!VerQueryValueW(record.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0)
            return std::wstring(L"<none>");
        return std::wstring(value);
    };
    EXPECT_EQ(text(L"FileDescription"), FromUtf8(GetParam().Description));
    EXPECT_EQ(text(L"FileVersion"), FromUtf8(QUORVELS_VERSION));
    EXPECT_EQ(text(L"ProductName"), L"Quorvels");
    EXPECT_EQ(text(L"InternalName"), FromUtf8(GetParam().Name));
    EXPECT_EQ(text(L"OriginalFilename"), FromUtf8(GetParam().Name) + L".exe");
}

// The manifest Windows reads at the start (resource 1, language-neutral): made
// for Windows 10 and 11, paths beyond 260 characters, and the DPI awareness Qt 6
// sets itself, in the namespace Windows reads each setting from. The code page
// is left to the system.
TEST_P(TWindowsResources, TheManifestNamesWindows10AndAsksForLongPathsAndPerMonitorV2)
{
    ASSERT_TRUE(Program.Loaded()) << GetParam().Path;
    const auto [data, size] = Program.Resource(RT_MANIFEST, MAKEINTRESOURCEW(1), Neutral);
    ASSERT_NE(data, nullptr) << "no manifest";
    const std::string manifest(reinterpret_cast<const char*>(data), size);

    // An element's namespace and text, or "<none>".
    const auto setting = [&](const std::string& name) {
        std::smatch match;
        // Matches only an element whose sole attribute is xmlns and whose text holds no further
        // tag. The namespace and the text are joined by a space, so one comparison checks both.
        if (!std::regex_search(manifest, match, std::regex("<" + name + R"re(\s+xmlns="([^"]*)"\s*>([^<]*)</)re" + name + ">")))
            return std::string("<none>");
        return match[1].str() + " " + match[2].str();
    };
    EXPECT_EQ(setting("dpiAwareness"), "http://schemas.microsoft.com/SMI/2016/WindowsSettings PerMonitorV2");
    EXPECT_EQ(setting("longPathAware"), "http://schemas.microsoft.com/SMI/2016/WindowsSettings true");
    EXPECT_NE(manifest.find(R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)"), std::string::npos);
    EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so the declaration
    // must be the first bytes of the manifest.
    EXPECT_EQ(manifest.rfind(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)", 0), 0u);
}

// The umlauts show that the script was read as UTF-8.
TEST(WindowsResourceTexts, AreTheHelpLines)
{
    EXPECT_EQ(FromUtf8(QUORVELS_DESCRIPTION),
              L"Zeigt die Farben der quorvels.dat von GTA San Andreas \u00FCbersichtlich in einer Liste an.");
    EXPECT_EQ(FromUtf8(QUORVELS_DUMP_DESCRIPTION), L"Gibt die Farben einer quorvels.dat so aus, wie Quorvels sie zeigt.");
}

TEST_P(TWindowsResources, TheIconHasEachSmallSizeIn16ColoursAndIn32Bits)
{
    ASSERT_TRUE(Program.Loaded()) << GetParam().Path;
    const auto [group, groupSize] = Program.Resource(RT_GROUP_ICON, L"IDI_QUORVELS");
    ASSERT_NE(group, nullptr) << "no German icon";
    const auto* header = reinterpret_cast<const TIconGroup*>(group);
    ASSERT_EQ(header->Type, 1);
    // Keeps the loop within the resource: with 6 images, for example, it must hold at least 6 + 6
    // * 14 = 90 bytes.
    ASSERT_GE(groupSize, sizeof(TIconGroup) + header->Count * sizeof(TIconGroupEntry));
    const auto* entries = reinterpret_cast<const TIconGroupEntry*>(group + sizeof(TIconGroup));

    std::set<std::pair<int, int>> images; // size, bits a pixel
    for (WORD i = 0; i < header->Count; ++i) {
        const TIconGroupEntry& entry = entries[i];
        // The width is a single byte, which cannot hold 256; the format writes 0 for it.
        const int size = entry.Width == 0 ? 256 : entry.Width;
        EXPECT_EQ(entry.Height, entry.Width);
        // The image itself must say what the directory says of it.
        const auto [image, imageSize] = Program.Resource(RT_ICON, MAKEINTRESOURCEW(entry.Id));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(imageSize, entry.BytesInRes);
        // An image may be stored as a whole PNG file, known by this signature. It has no bitmap
        // header to compare, so it is counted as 32 bits.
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
    // Further sizes may be present; only these three must exist in both depths.
    for (const int size : {16, 32, 48}) {
        EXPECT_TRUE(images.count({size, 4})) << size << " px in 16 colours";
        EXPECT_TRUE(images.count({size, 32})) << size << " px in 32 bits";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, TWindowsResources, testing::ValuesIn(Programs),
                         [](const testing::TestParamInfo<TProgramCase>& param) {
                             std::string name = param.param.Name;
                             // GoogleTest allows only letters, digits and underscores in parameter
                             // names, so "quorvels-dump" becomes "quorvels_dump".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
