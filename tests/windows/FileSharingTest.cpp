// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// A colour file that another program keeps open: quorvels-dump.exe reads it
// whenever that program shares it for reading, and an editor may still write
// or rename the file while Quorvels reads it.

#include <gtest/gtest.h>

#include <string>

#include "DumpRun.h"
#include "System.h"
#include "WinApi.h"

namespace {

// quorvels-file-holder (FileHolder.cpp) as a process of its own, holding
// `file` until the end of the scope.
class THolder {
public:
    THolder(const char* sharing, const std::filesystem::path& file)
    {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE childInput = nullptr;
        HANDLE childOutput = nullptr;
        if (!CreatePipe(&childInput, &Input, &inherit, 0)) return;
        if (!CreatePipe(&Output, &childOutput, &inherit, 0)) {
            CloseHandle(childInput);
            return;
        }
        // Only the holder's ends are handed down, not to the dump tool started meanwhile.
        SetHandleInformation(Input, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(Output, HANDLE_FLAG_INHERIT, 0);
        std::wstring line = L"\"" + std::filesystem::path(QUORVELS_FILE_HOLDER_PATH).wstring() + L"\" "
                            + std::filesystem::path(sharing).wstring() + L" \"" + file.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childInput;
        startup.hStdOutput = childOutput;
        startup.hStdError = childOutput;
        PROCESS_INFORMATION process{};
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
            Process = process.hProcess;
            CloseHandle(process.hThread);
        }
        CloseHandle(childInput);
        CloseHandle(childOutput);
        // Its word once the file is open (or it could not be).
        char text[64];
        DWORD got = 0;
        while (Process != nullptr && Said.find('\n') == std::string::npos
               && ReadFile(Output, text, sizeof(text), &got, nullptr) && got > 0)
            Said.append(text, got);
    }
    ~THolder()
    {
        CloseHandle(Input); // its standard input ends: it lets go of the file
        if (Process != nullptr) {
            WaitForSingleObject(Process, INFINITE);
            CloseHandle(Process);
        }
        CloseHandle(Output);
    }
    THolder(const THolder&) = delete;
    THolder& operator=(const THolder&) = delete;

    bool Held() const { return Said == "held\n"; }

    std::string Said;

private:
    HANDLE Input = nullptr;
    HANDLE Output = nullptr;
    HANDLE Process = nullptr;
};

struct TSharingCase {
    const char* Sharing;
    bool Reads;
};

class TFileSharing : public testing::TestWithParam<TSharingCase> {};

// A writer that lets others read does not keep the file from the tool, whether
// it lets them write and delete too or not; one that shares it with no one
// gives the open message and exit status 2, as before.
TEST_P(TFileSharing, TheDumpToolReadsAFileHeldForWritingWhereverReadersAreLetIn)
{
    TempDir dir;
    const auto file = dir.Write("quorvels.dat", "col\r\n1,2,3 # rot\r\nend\r\n");
    const THolder holder(GetParam().Sharing, file);
    ASSERT_TRUE(holder.Held()) << holder.Said;

    const DumpRun run = Dump(dir, {Utf8(file)});
    if (GetParam().Reads) {
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, "0\t#010203\t1\t2\t3\t# rot\n");
        EXPECT_EQ(run.Err, "");
    } else {
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, DumpOpenMessage(file, ERROR_SHARING_VIOLATION));
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, TFileSharing,
                         testing::Values(TSharingCase{"all", true}, TSharingCase{"read", true},
                                         TSharingCase{"none", false}),
                         [](const testing::TestParamInfo<TSharingCase>& param) { return param.param.Sharing; });

// While Quorvels reads, an editor may open the file for writing, and save the
// way many do: the old file renamed to a backup, the new one written anew.
TEST(FileSharing, AnEditorWritesAndRenamesTheFileWhileItIsRead)
{
    TempDir dir;
    const auto file = dir.Write("quorvels.dat", "col\n1,2,3 # alt\nend\n");
    const auto backup = dir.Path / "quorvels.dat.bak";
    const Quorvels::System::TFile reading(file);
    ASSERT_TRUE(reading.IsRegular());

    const HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE) << GetLastError();
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_TRUE(MoveFileExW(file.c_str(), backup.c_str(), 0)) << GetLastError();
    EXPECT_EQ(ReadAll(backup), "col\n1,2,3 # alt\nend\n");
}

} // namespace
