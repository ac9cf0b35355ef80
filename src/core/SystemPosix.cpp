// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The system layer on POSIX (Linux, macOS).

#include "System.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#if defined(__linux__)
#include <sched.h>
#endif

#if defined(__GLIBC__)
#include <libintl.h>
#endif

namespace Quorvels::System {

namespace {

TFileStamp StampOf(const struct stat& info) noexcept
{
#if defined(__APPLE__)
    const struct timespec& changed = info.st_ctimespec;
#else
    const struct timespec& changed = info.st_ctim;
#endif
    return {static_cast<std::uint64_t>(info.st_size),
            static_cast<std::int64_t>(changed.tv_sec) * 1000000000 + changed.tv_nsec};
}

} // namespace

TFile::TFile(const std::filesystem::path& name) : Name(name)
{
    CountOpen();
    // O_NONBLOCK: should the name have become a FIFO since it was checked, the
    // open must not wait for a writer; it is refused like any non-file.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) ThrowOpenError(Name, static_cast<unsigned long>(errno));
    Handle = fd;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        ThrowOpenError(Name, static_cast<unsigned long>(error));
    }
    Regular = S_ISREG(info.st_mode);
    Opened = StampOf(info);
}

TFile::TFile(TStandardInput) : Name(StandardInputName), Handle(STDIN_FILENO), Regular(true), Borrowed(true)
{
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) != 0) ThrowOpenError(Name, static_cast<unsigned long>(errno));
    if (S_ISREG(info.st_mode)) Opened = StampOf(info);
}

TFile::~TFile()
{
    if (!Borrowed) ::close(static_cast<int>(Handle));
}

std::size_t TFile::Read(char* data, std::size_t count) const
{
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(Handle), data, count);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) Fail(static_cast<unsigned long>(errno));
    }
}

std::size_t TFile::ReadAt(char* data, std::size_t count, std::uint64_t offset) const
{
    for (;;) {
        const ssize_t got = ::pread(static_cast<int>(Handle), data, count, static_cast<off_t>(offset));
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) Fail(static_cast<unsigned long>(errno));
    }
}

TFileStamp TFile::Stamp() const
{
    struct stat info {};
    if (::fstat(static_cast<int>(Handle), &info) != 0) Fail(static_cast<unsigned long>(errno));
    return StampOf(info);
}

void TFile::Fail(unsigned long code) const { ThrowReadError(Name, code); }

std::string SystemErrorText(unsigned long code)
{
    return std::strerror(static_cast<int>(code));
}

void UseSystemLanguage() noexcept
{
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
#if defined(__GLIBC__)
    // glibc's strerror texts come through gettext, in the locale's character set unless told.
    bind_textdomain_codeset("libc", "UTF-8");
#endif
}

std::size_t PageSize() noexcept { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

void* MapMemory(std::size_t size, std::size_t alignment) noexcept
{
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#if defined(MAP_NORESERVE)
    flags |= MAP_NORESERVE;
#endif
    if (size > SIZE_MAX - alignment) return nullptr;
    // Map one alignment unit more than needed, then cut off what lies before
    // the first boundary and behind the block.
    void* mapped = mmap(nullptr, size + alignment, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + size), start + alignment - aligned); // aligned - start < alignment
    void* memory = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    madvise(memory, size, MADV_HUGEPAGE);
#endif
    return memory;
}

void ShrinkMemory(void* memory, std::size_t size, std::size_t keep) noexcept
{
    munmap(static_cast<char*>(memory) + keep, size - keep);
}

void UnmapMemory(void* memory, std::size_t size) noexcept { munmap(memory, size); }

unsigned UsableProcessorCount() noexcept
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    // The processors online, as the C++ library's hardware_concurrency() counts them.
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<unsigned>(count) : 1;
}

} // namespace Quorvels::System
