// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// What the core needs of the operating system, in one place: reading a file,
// large blocks of memory and the system's error texts. SystemPosix.cpp and
// SystemWindows.cpp each implement all of it for their systems.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Quorvels::System {

// What tells one version of a file from the next: its size and the time its
// contents or attributes last changed, as the system keeps them.
struct TFileStamp {
    std::uint64_t Size = 0;
    std::int64_t ChangeTime = 0;
    bool operator==(const TFileStamp&) const = default;
};

// A file opened for reading while other programs may read it too but, where
// the system can refuse it (Windows), not write it. Every failure throws the
// open error naming the file.
class TFile {
public:
    // Opens `name`. A folder, or a name that is no regular file, opens without
    // an error and reads as not IsRegular(); nothing of it is read.
    explicit TFile(const std::filesystem::path& name);
    // Standard input, read from where it stands and left open; a pipe or a
    // terminal reads as a regular file of unknown size (0).
    struct TStandardInput {};
    explicit TFile(TStandardInput);
    ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    bool IsRegular() const noexcept { return Regular; }
    // The size the file had when it was opened.
    std::uint64_t Size() const noexcept { return Opened.Size; }
    // The file's stamp when it was opened, and as it is now (a named file's
    // only; throws the read error naming the file).
    TFileStamp OpenedStamp() const noexcept { return Opened; }
    TFileStamp Stamp() const;
    // Up to `count` (at most 1 MiB) bytes; 0 at the end of the file.
    // Throws the read error naming the file.
    std::size_t Read(char* data, std::size_t count) const;
    // The same from `offset` on, leaving no position behind: a named file's
    // only, and safe on several threads at once.
    std::size_t ReadAt(char* data, std::size_t count, std::uint64_t offset) const;

    // The name standard input goes by in messages.
    static const std::filesystem::path StandardInputName;

    // How many files have been opened by name in this process so far: lets a
    // test hold that a load reads each of its files once.
    static std::size_t OpenCount() noexcept;

private:
    static void CountOpen() noexcept;

    [[noreturn]] void Fail(unsigned long code) const;

    const std::filesystem::path& Name;
    std::intptr_t Handle;
    bool Regular = false;
    TFileStamp Opened;
    bool Borrowed = false;
};

// The full path of `name` (made absolute, "." and ".." resolved as text) as
// the bytes the file system spells it with, UTF-8 on Windows.
std::string FullPath(const std::filesystem::path& name);

// Throws the open error for `name`: its full path and the system's text for `code`.
[[noreturn]] void ThrowOpenError(const std::filesystem::path& name, unsigned long code);
// The same for a read that failed after the open.
[[noreturn]] void ThrowReadError(const std::filesystem::path& name, unsigned long code);

// The system's text for an error code (errno on POSIX, GetLastError on
// Windows) as UTF-8, without a line end: the reason in the open message.
std::string SystemErrorText(unsigned long code);

// Makes SystemErrorText speak the user's language, as the viewer's toolkit
// does for the viewer: on POSIX the locale of the environment for everything
// but numbers (which stay in the C format), with the C library's texts in
// UTF-8 whatever the locale's own character set. Windows' texts are in the
// system's language already.
void UseSystemLanguage() noexcept;

// The size of the system's memory pages.
std::size_t PageSize() noexcept;

// The processors this process may run on (its affinity, as `taskset` or a
// container sets it), not the machine's count; at least 1.
unsigned UsableProcessorCount() noexcept;

// `size` bytes of zeroed memory straight from the system, starting on a
// `alignment` boundary (a power of two, a multiple of the page size), or null.
// Where the system offers it the block is asked to be backed by huge pages.
// Pages that are never written cost no memory on POSIX; on Windows the whole
// block counts against the commit limit at once.
void* MapMemory(std::size_t size, std::size_t alignment) noexcept;
// Gives back the pages of a mapped block from `keep` (a multiple of the page
// size) to its end `size`; the first `keep` bytes stay where they are.
void ShrinkMemory(void* memory, std::size_t size, std::size_t keep) noexcept;
// Gives back a block that MapMemory returned, at its current size.
void UnmapMemory(void* memory, std::size_t size) noexcept;

} // namespace Quorvels::System
