// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The tests' one temporary folder, for the core's GoogleTest tests and, through
// TTestFolder (tests/app/TestFiles.h), for the window's Qt tests.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, removed again at the end.
class TempDir {
public:
    TempDir()
    {
        std::random_device random;
        Path = std::filesystem::temp_directory_path() / ("quorvels-test-" + std::to_string(random()));
        std::error_code error;
        Valid = std::filesystem::create_directories(Path, error);
    }
    ~TempDir()
    {
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes a file of exactly `bytes` into the folder; returns its path.
    std::filesystem::path Write(const std::string& name, std::string_view bytes) const
    {
        const auto file = Path / name;
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    std::filesystem::path Path;
    bool Valid = false;
};
