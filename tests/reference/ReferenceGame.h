// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The games' reading of a colour file done the way the game does it, step by
// step: the bytes turned into a text stream (CR LF to LF), fgets into a
// 1024-byte buffer, the start skipped, "," and CR overwritten with blanks in
// the buffer, the words compared, "%d" read one character at a time. The
// reference the product's TGameReading and the dump tool's --game output are
// checked against, by the tests and the fuzz target. Deliberately plain:
// strings are copied, nothing is shared with the product.

#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Reference {

struct TGameColor {
    std::size_t Line = 0;
    std::optional<int> Value[3];
};

struct TGameVehicle {
    std::string Name;
    std::size_t Line = 0;
    int Size = 2; // colours a combination
    std::vector<int> Numbers;
};

struct TGameResult {
    std::vector<TGameColor> Colors;
    // Each model's last line, in the order of those lines.
    std::vector<TGameVehicle> Models;
};

// The games' runtime reads "%d" with a 32-bit sum that wraps.
inline bool GameScanInt(const char*& p, int& value)
{
    const char* at = p;
    while (*at != '\0' && std::isspace(static_cast<unsigned char>(*at))) ++at;
    bool minus = false;
    if (*at == '+' || *at == '-') minus = *at++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*at))) return false;
    std::uint64_t sum = 0;
    while (std::isdigit(static_cast<unsigned char>(*at))) sum = (sum * 10 + static_cast<unsigned>(*at++ - '0')) % 4294967296u;
    if (minus) sum = (4294967296u - sum) % 4294967296u;
    value = static_cast<int>(static_cast<std::int64_t>(sum) - (sum >= 2147483648u ? 4294967296 : 0));
    p = at;
    return true;
}

// `profile` "sa", "vc" or "iii".
inline TGameResult ReadAsGame(std::string_view bytes, const std::string& profile)
{
    const bool sa = profile == "sa";
    // The stream as text mode reads it, each character with its file line (CR, LF, CR LF end one).
    std::string stream;
    std::vector<std::size_t> lineOf;
    std::size_t line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            stream += '\n';
            lineOf.push_back(line++);
            ++i;
            continue;
        }
        stream += bytes[i];
        lineOf.push_back(line);
        if (bytes[i] == '\n' || bytes[i] == '\r') ++line;
    }
    TGameResult result;
    std::vector<TGameVehicle> vehicles;
    std::optional<int> last[3];
    enum { Outside, Colors, Cars, Cars4 } state = Outside;
    std::size_t at = 0;
    while (at < stream.size()) {
        // fgets(buffer, 1024, file)
        char buffer[1024];
        std::size_t n = 0;
        const std::size_t lineNumber = lineOf[at];
        while (n < 1023 && at < stream.size()) {
            const char c = stream[at++];
            buffer[n++] = c;
            if (c == '\n') break;
        }
        buffer[n] = '\0';
        // The line's text, without its break.
        if (char* lf = std::strchr(buffer, '\n')) *lf = '\0';
        char* p = buffer;
        int skipped = 0;
        while (*p != '\0' && static_cast<signed char>(*p) <= ' ' && (!sa || skipped < 10)) {
            ++p;
            ++skipped;
        }
        for (char* q = p; *q != '\0'; ++q)
            if (*q == ',' || *q == '\r') *q = ' ';
        if (*p == '\0' || *p == '#') continue;
        if (state == Outside) {
            if (std::strncmp(p, "col", 3) == 0) state = Colors;
            else if (sa && std::strncmp(p, "car4", 4) == 0) state = Cars4;
            else if (std::strncmp(p, "car", 3) == 0) state = Cars;
            continue;
        }
        if (std::strncmp(p, "end", 3) == 0) {
            state = Outside;
            continue;
        }
        const char* read = buffer;
        if (state == Colors) {
            TGameColor color;
            color.Line = lineNumber;
            int c = 0;
            for (int value = 0; c < 3 && GameScanInt(read, value); ++c) last[c] = value & 0xFF;
            for (int k = 0; k < 3; ++k) color.Value[k] = last[k];
            result.Colors.push_back(color);
            continue;
        }
        TGameVehicle vehicle;
        vehicle.Line = lineNumber;
        vehicle.Size = state == Cars4 ? 4 : 2;
        while (*read != '\0' && std::isspace(static_cast<unsigned char>(*read))) ++read;
        while (*read != '\0' && !std::isspace(static_cast<unsigned char>(*read))) vehicle.Name += *read++;
        if (vehicle.Name.empty()) continue;
        std::vector<int> numbers;
        for (int value = 0; numbers.size() < static_cast<std::size_t>(8 * vehicle.Size) && GameScanInt(read, value);)
            numbers.push_back(value & 0xFF);
        numbers.resize(numbers.size() / static_cast<std::size_t>(vehicle.Size) * static_cast<std::size_t>(vehicle.Size));
        vehicle.Numbers = numbers;
        // A later line of the model (ASCII case ignored) replaces it.
        const auto lower = [](std::string s) {
            for (char& ch : s)
                if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            return s;
        };
        for (std::size_t k = 0; k < vehicles.size(); ++k)
            if (lower(vehicles[k].Name) == lower(vehicle.Name)) {
                vehicles.erase(vehicles.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        vehicles.push_back(vehicle);
    }
    result.Models = vehicles;
    return result;
}

// The `file`th of a run of random files for the games' reading: their
// section words in every case and indentation, numbers of every shape,
// vehicle lines, lone CRs, NULs, bytes >= 0x80 and lines past 1023 bytes.
inline std::string RandomGameFile(std::mt19937& random, int file)
{
    static const std::vector<std::string> pieces = {
        ",", ",", " ", "\t", "\n", "\n", "\r\n", "\r", "#", "1", "25", "300", "-1", "+7", "77.93", "$ff", "0x1A", "1e3",
        "-", "x", "col", "colour", "COL", "end", "END", "endless", "car", "car4", "CAR", "landstal", "BUS", "bus",
        std::string(11, ' '), std::string(9, ' '), "\xEF\xBB\xBF", "\xA0", "\x01", std::string(1, '\0'),
        "99999999999", std::string(600, '7'), std::string(1030, ' '), std::string(64, 'n')};
    std::string bytes = file % 3 == 0 ? "" : "col\n";
    const int count = static_cast<int>(random() % (file % 5 == 0 ? 400 : 80));
    for (int i = 0; i < count; ++i) bytes += pieces[random() % pieces.size()];
    return bytes;
}

} // namespace Reference
