// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TestSystem.h"

#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include "WinApi.h"
#else
#include <unistd.h>

#include "TChildProcess.h"
#endif

// Runs a program with its standard streams redirected, waits for its end and returns its exit
// status with what it wrote. Output goes to files in the caller's folder and is read back only
// after the wait, so a large output cannot block the program as a full pipe would. Windows builds
// one quoted command line and passes inheritable handles; elsewhere both RunProgram overloads go
// through Spawn and differ in how they set up standard output.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string, just as an empty file does.
    text << in.rdbuf();
    return text.str();
}

std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

#if defined(_WIN32)

namespace {

// Going through char8_t makes path read the bytes as UTF-8 rather than in the system's code page.
std::wstring Wide(const std::string& utf8) { return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring(); }

// One argument as CommandLineToArgvW splits it again: quoted, with backslashes
// doubled only where they stand before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& arg)
{
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character is known: a\b keeps its one, while
        // a\"b gets three before the quote, two for the backslash and one to escape the quote.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

HANDLE Inheritable(const std::filesystem::path& file, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

TProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& folder, const std::filesystem::path& input)
{
    std::wstring line;
    AppendQuoted(line, program.wstring());
    for (const std::string& arg : args) {
        line += L' ';
        AppendQuoted(line, Wide(arg));
    }
    const auto out = folder / "stdout";
    const auto err = folder / "stderr";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = Inheritable(input.empty() ? std::filesystem::path("NUL") : input, GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = Inheritable(out, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = Inheritable(err, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    TProgramRun run;
    // Wine now and then fails to start a process while the machine is busy; a
    // start that did not happen is tried again, a program that ran never.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0) Sleep(200);
        // With no separate program name, the quoted first argument names it. CreateProcessW may
        // write into the command line, so it gets a mutable buffer.
        started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) != 0;
    }
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        if (GetExitCodeProcess(process.hProcess, &status)) run.Status = static_cast<int>(status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    run.Out = ReadAll(out);
    run.Err = ReadAll(err);
    return run;
}

// Share mode 0 makes other opens for reading or writing fail until the handle is closed.
// OPEN_EXISTING does not create a missing file; Held is then false.
TWriteLock::TWriteLock(const std::filesystem::path& file)
    : Handle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
{
}

TWriteLock::~TWriteLock()
{
    if (Held()) CloseHandle(Handle);
}

bool TWriteLock::Held() const noexcept { return Handle != INVALID_HANDLE_VALUE; }

#else

namespace {

// Runs `program` with standard input from `input` (/dev/null when empty),
// standard output set up by setUpOut(child, file), standard error in a file.
template <typename TSetUpOut>
TProgramRun Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::filesystem::path& folder, const std::filesystem::path& input, TSetUpOut&& setUpOut)
{
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    const auto out = folder / "stdout";
    const auto err = folder / "stderr";
    TProgramRun run;
    {
        TChildProcess child;
        child.Open(0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
        setUpOut(child, out);
        child.Open(2, err.c_str(), O_WRONLY);
        // The streams are set up before Start, which hands the recorded actions to the child.
        // Status is -1 both when the start fails and when a signal ends the program.
        if (child.Start(all)) run.Status = child.Wait();
    }
    run.Out = ReadAll(out);
    run.Err = ReadAll(err);
    return run;
}

} // namespace

TProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& folder, const std::filesystem::path& input)
{
    return Spawn(program, args, folder, input,
                 [](TChildProcess& child, const std::filesystem::path& out) { child.Open(1, out.c_str(), O_WRONLY); });
}

TProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& folder, TStdout out)
{
    int pipeEnds[2] = {-1, -1};
    if (out == TStdout::ClosedPipe) {
        // Without a pipe nothing is run, and the result looks like a failed start: Status -1 and
        // no output.
        if (pipe(pipeEnds) != 0) return {};
        close(pipeEnds[0]); // the reader is gone before the program writes
    }
    TProgramRun run = Spawn(program, args, folder, {}, [&](TChildProcess& child, const std::filesystem::path&) {
        switch (out) {
        case TStdout::FullDisk: child.Open(1, "/dev/full", O_WRONLY); break;
        case TStdout::ClosedPipe:
            child.Duplicate(pipeEnds[1], 1);
            // Descriptor 1 is now the child's copy of the write end, so the original number is not
            // left open beside it.
            child.Close(pipeEnds[1]);
            break;
        case TStdout::Closed: child.Close(1); break;
        }
    });
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    return run;
}

const std::vector<std::string>* AsUnprivilegedUser()
{
    static const std::vector<std::string> none;
    // A prefix for a command line: the program and its arguments follow the "--".
    static const std::vector<std::string> nobody{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
    if (geteuid() != 0) return &none;
    return access("/usr/bin/setpriv", X_OK) == 0 || access("/bin/setpriv", X_OK) == 0 ? &nobody : nullptr;
}

#endif
