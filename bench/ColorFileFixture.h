// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// Writes the benchmark's colour files into the system's temporary folder on
// first use, so nothing large is committed. Lines look like the game's own:
// "123,45,6\t# colour 7".

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

namespace QuorvelsBench {

// The file `name` in the temporary folder, written by write(stream) the first
// time only, under another name until it is whole.
template <typename TWrite>
std::filesystem::path MadeOnce(const std::string& name, TWrite&& write)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    if (std::filesystem::exists(path))
        return path;
    const auto partial = path.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        write(out);
    }
    std::filesystem::rename(partial, path);
    return path;
}

// `comment` is printf'd with the line's number behind the colour and a tab.
// With `repaintEvery`, every so many lines' red is one more (a modded copy).
inline std::filesystem::path ColorFile(std::size_t colorLines, const char* name, const char* comment,
                                       std::size_t repaintEvery = 0)
{
    return MadeOnce("quorvels-bench-" + std::string(name) + std::to_string(colorLines) + ".dat", [&](std::ofstream& out) {
        out << "# vehicle colours\r\ncol\r\n";
        char line[128];
        for (std::size_t i = 0; i < colorLines; ++i) {
            const std::size_t red = (i * 7 + (repaintEvery != 0 && i % repaintEvery == 0 ? 1 : 0)) % 256;
            int n = std::snprintf(line, sizeof line, "%zu,%zu,%zu\t", red, (i * 13) % 256, (i * 29) % 256);
            n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), comment, i);
            out.write(line, n);
            out.write("\r\n", 2);
        }
        out << "end\r\ncars\r\nend\r\n";
    });
}

inline std::filesystem::path ColorFile(std::size_t colorLines)
{
    return ColorFile(colorLines, "", "# colour %zu");
}

// ColorFile(colorLines) with every 1000th colour repainted and `added` more lines.
inline std::filesystem::path RepaintedColorFile(std::size_t colorLines, std::size_t added)
{
    return ColorFile(colorLines + added, ("repainted-" + std::to_string(colorLines) + "-").c_str(), "# colour %zu",
                     1000);
}

// The same with Russian comments in Windows-1251 ("# цвет 7 черный").
inline std::filesystem::path CyrillicColorFile(std::size_t colorLines)
{
    return ColorFile(colorLines, "cyrillic-", "# \xF6\xE2\xE5\xF2 %zu \xF7\xE5\xF0\xED\xFB\xE9");
}

// A file of `size` bytes that starts with `head` and holds zeros behind it,
// which take no disk: a sparse file.
inline std::filesystem::path SparseFile(const std::string& name, std::string_view head, std::uintmax_t size)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) == size)
        return path;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
    }
    std::filesystem::resize_file(path, size);
    return path;
}

// A colour section of two lines that ends early with "end", then the
// million-line file's bytes, which no row needs.
inline std::filesystem::path EarlyEndFile()
{
    return MadeOnce("quorvels-bench-early-end.dat", [](std::ofstream& out) {
        out << "col\r\n1,2,3\t# a\r\n4,5,6\t# b\r\nend\r\n";
        std::ifstream in(ColorFile(1000000), std::ios::binary);
        out << in.rdbuf();
    });
}

// One colour line whose comment is `commentMiB` MiB of Windows-1252 text
// (blanks, letters and umlauts), so every format decodes and escapes it.
inline std::filesystem::path LongRowFile(std::size_t commentMiB)
{
    return MadeOnce("quorvels-bench-long-row-" + std::to_string(commentMiB) + ".dat", [&](std::ofstream& out) {
        out << "col\r\n1,2,3 # ";
        std::string block;
        while (block.size() < (std::size_t{1} << 20)) block += "gr\xFCn \"\tblau\\ ";
        block.resize(std::size_t{1} << 20);
        for (std::size_t i = 0; i < commentMiB; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
        out << "\r\nend\r\n";
    });
}

// A colour section of `lines` lines, each with a red value above 255: one
// warning of the check each.
inline std::filesystem::path WarningsFile(std::size_t lines)
{
    return MadeOnce("quorvels-bench-warnings-" + std::to_string(lines) + ".dat", [&](std::ofstream& out) {
        out << "col\r\n";
        const std::string line = "300,0,0 # w\r\n";
        std::string block;
        for (std::size_t i = 0; i < 4096; ++i) block += line;
        for (std::size_t i = 0; i < lines / 4096; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
        for (std::size_t i = 0; i < lines % 4096; ++i) out << line;
    });
}

// One colour line whose comment runs past 2 GiB (more than a 32-bit length
// holds) of real bytes: Hebrew names in Windows-1255 and tabs, as a hostile or
// broken file could hold. Written on first use, and 2 GiB of disk it takes.
inline std::filesystem::path LongRowFile()
{
    constexpr std::uintmax_t commentBytes = (std::uintmax_t{1} << 31) + (std::uintmax_t{1} << 20);
    const auto path = std::filesystem::temp_directory_path() / "quorvels-bench-long-row-1255.dat";
    if (std::filesystem::exists(path))
        return path;
    const auto partial = path.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        out << "# vehicle colours\r\ncol\r\n132,4,16\t# ";
        // Colour names in English and Hebrew, again and again, a mebibyte at a time.
        const std::string_view piece = "black \xF9\xE7\xE5\xF8\twhite \xEC\xE1\xEF\tpolice car blue "
                                       "\xEB\xE7\xE5\xEC \xEE\xF9\xE8\xF8\xE4\tcherry red "
                                       "\xE0\xE3\xE5\xED \xE3\xE5\xE1\xE3\xE1\xEF\t";
        std::string block;
        while (block.size() < (std::size_t{1} << 20)) block += piece;
        for (std::uintmax_t written = 0; written < commentBytes; written += block.size())
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        out << "\r\nend\r\n";
    }
    std::filesystem::rename(partial, path);
    return path;
}

// The vehicle sections of the real table: a "car" section of 300 vehicles
// with two to eight colour pairs each and a "car4" section of 20 with three
// combinations of four, colour numbers 0-126.
inline void WriteStockVehicles(std::ostream& out)
{
    out << "\r\n# two colours\r\ncar\r\n";
    unsigned seed = 1;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (unsigned v = 0; v < 300; ++v) {
        out << "vehicle" << v;
        for (unsigned c = 0, pairs = 2 + next() % 7; c < pairs; ++c)
            out << ", " << next() % 127 << ',' << next() % 127;
        out << "\r\n";
    }
    out << "end\r\n\r\ncar4\r\n";
    for (unsigned v = 0; v < 20; ++v) {
        out << "camper" << v;
        for (unsigned c = 0; c < 3 * 4; ++c) out << (c % 4 == 0 ? ", " : ",") << next() % 127;
        out << "\r\n";
    }
    out << "end\r\n";
}

// A file of the real table's size: 127 colour lines with tab-aligned
// comments, then the stock vehicle sections.
inline std::filesystem::path VehicleFile()
{
    return MadeOnce("quorvels-bench-vehicles.dat", [](std::ofstream& out) {
        out << "# vehicle colours\r\ncol\r\n";
        for (unsigned i = 0; i < 127; ++i)
            out << (i * 7) % 256 << ',' << (i * 13) % 256 << ',' << (i * 29) % 256 << "\t\t# colour " << i << "\r\n";
        out << "end\r\n";
        WriteStockVehicles(out);
    });
}

// A hostile vehicles.ide of `mebibytes` MiB: a cars section whose first half
// is lines of the game's shape naming the stock vehicles (WriteStockVehicles)
// again and again, the second one line without a break.
inline std::filesystem::path IdeFile(std::size_t mebibytes)
{
    return MadeOnce("quorvels-bench-stock-" + std::to_string(mebibytes) + ".ide", [&](std::ofstream& out) {
        out << "# vehicles.ide\r\ncars\r\n";
        std::string block;
        for (unsigned i = 0; block.size() < (std::size_t{1} << 20); ++i) {
            const unsigned model = i % 320;
            const std::string name = model < 300 ? "vehicle" + std::to_string(model) : "camper" + std::to_string(model - 300);
            block += std::to_string(400 + model) + ",\t" + name + ", " + name + ", car, HANDLING, GAMENAME, null, normal, 10, 0, 0\r\n";
        }
        block.resize(std::size_t{1} << 20);
        for (std::size_t i = 0; i < mebibytes / 2; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
        out << "\r\n401, ";
        const std::string name(std::size_t{1} << 20, 'x');
        for (std::size_t i = mebibytes / 2; i < mebibytes; ++i) out.write(name.data(), static_cast<std::streamsize>(name.size()));
    });
}

// The million-line colour file's colours, then the stock vehicle sections.
inline std::filesystem::path ColorFileWithVehicles()
{
    return MadeOnce("quorvels-bench-colors-vehicles.dat", [](std::ofstream& out) {
        std::ifstream in(ColorFile(1000000), std::ios::binary);
        out << in.rdbuf();
        WriteStockVehicles(out);
    });
}

// `carLines` lines of a "car" section and `car4Lines` of a "car4" one, named
// veh0, veh1, ... in each: those in "car" with two to seven colour pairs, those
// in "car4" with one to eight combinations, now and then a comment behind the
// numbers; colour numbers 0-126.
inline void WriteVehicleLines(std::ostream& out, std::size_t carLines, std::size_t car4Lines)
{
    unsigned seed = 7;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    std::string line;
    const auto section = [&](const char* name, std::size_t count, unsigned size, unsigned least, unsigned most) {
        out << name << "\r\n";
        for (std::size_t v = 0; v < count; ++v) {
            line = "veh" + std::to_string(v);
            for (unsigned c = 0, combinations = least + next() % (most - least + 1); c < combinations; ++c)
                for (unsigned n = 0; n < size; ++n) line += (n == 0 ? ", " : ",") + std::to_string(next() % 127);
            if (v % 16 == 0) line += " # spare";
            line += "\r\n";
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
        }
        out << "end\r\n";
    };
    section("car", carLines, 2, 2, 7);
    section("car4", car4Lines, 4, 1, 8);
}

// 127 colour lines, then `lines` vehicle lines (WriteVehicleLines), nine in
// ten in "car", one in ten in "car4": 4.5 combinations a line on average.
inline std::filesystem::path VehicleLinesFile(std::size_t lines)
{
    return MadeOnce("quorvels-bench-vehicle-lines-" + std::to_string(lines) + ".dat", [&](std::ofstream& out) {
        out << "col\r\n";
        for (unsigned i = 0; i < 127; ++i)
            out << (i * 7) % 256 << ',' << (i * 13) % 256 << ',' << (i * 29) % 256 << "\t# colour " << i << "\r\n";
        out << "end\r\n";
        WriteVehicleLines(out, lines - lines / 10, lines / 10);
    });
}

// The million-line colour file's colours, then 1,000,000 "car" and 100,000
// "car4" vehicle lines (WriteVehicleLines).
inline std::filesystem::path ColorsAndVehicleLinesFile()
{
    return MadeOnce("quorvels-bench-colors-vehicle-lines.dat", [](std::ofstream& out) {
        std::ifstream in(ColorFile(1000000), std::ios::binary);
        out << in.rdbuf();
        WriteVehicleLines(out, 1000000, 100000);
    });
}

// A vehicles.ide of a cars section of `lines` lines in the game's shape, naming
// veh0, veh1, ... (the names WriteVehicleLines gives) with model numbers from 400.
inline std::filesystem::path VehicleLinesIdeFile(std::size_t lines)
{
    return MadeOnce("quorvels-bench-vehicle-lines-" + std::to_string(lines) + ".ide", [&](std::ofstream& out) {
        out << "# vehicles.ide\r\ncars\r\n";
        std::string line;
        for (std::size_t i = 0; i < lines; ++i) {
            const std::string name = "veh" + std::to_string(i);
            line = std::to_string(400 + i % 65000) + ",\t" + name + ", " + name + ", car, HANDLING, GAMENAME, null, normal, 10, 0, 0\r\n";
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
        }
        out << "end\r\n";
    });
}

// A colour section of one colour, then a "car" section of `warnings` / 4
// vehicles of distinct names, each naming four colours the table lacks: four
// warnings of the check a line.
inline std::filesystem::path VehicleWarningsFile(std::size_t warnings)
{
    return MadeOnce("quorvels-bench-vehicle-warnings-" + std::to_string(warnings) + ".dat", [&](std::ofstream& out) {
        out << "col\r\n0,0,0 # black\r\nend\r\ncar\r\n";
        std::string line;
        for (std::size_t i = 0; i < warnings / 4; ++i) {
            line = "w" + std::to_string(i) + " 1,2 3,4\r\n";
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
        }
        out << "end\r\n";
    });
}

} // namespace QuorvelsBench
