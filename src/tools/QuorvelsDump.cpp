// quorvels-dump: prints the rows the viewer would show for a colour file, one
// line a row, so colour tables can be compared with diff in scripts.
//
//   quorvels-dump FILE          caption TAB swatch TAB texts...
//   quorvels-dump --count FILE  only the number of rows
//
// Exit status: 0 loaded, 1 the load failed (the message the viewer's error box
// would show is the last line on stderr), 2 wrong arguments or no such file.

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "ColorLoader.h"
#include "Exception.h"
#include "SysUtils.h"

using namespace Quorvels;

namespace {

constexpr char Hex[] = "0123456789abcdef";

void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
        } else {
            out += ch;
        }
    }
}

void PrintRows(const TColorTable& table)
{
    std::string out;
    out.reserve(1 << 16);
    for (std::size_t index = 0; index < table.RowCount(); ++index) {
        const TColorRow row = table.Row(index);
        out += IntToStr(static_cast<std::int64_t>(index));
        out += '\t';
        if (row.HasImageIndex && row.HasSwatch) {
            out += '#';
            for (const std::uint32_t shift : {0u, 8u, 16u}) {
                out += Hex[(row.Swatch >> (shift + 4)) & 0xFu];
                out += Hex[(row.Swatch >> shift) & 0xFu];
            }
        } else {
            out += '-';
        }
        for (int i = 0; i < row.TextCount; ++i) {
            out += '\t';
            AppendEscaped(out, row.Texts[i]);
        }
        out += '\n';
        if (out.size() >= (1 << 16) - 4096) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int Usage()
{
    std::fputs("Aufruf: quorvels-dump [--count] DATEI\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    bool countOnly = false;
    const char* fileName = nullptr;
    if (argc == 2 && std::string_view(argv[1]) != "--count") {
        fileName = argv[1];
    } else if (argc == 3 && std::string_view(argv[1]) == "--count") {
        countOnly = true;
        fileName = argv[2];
    } else {
        return Usage();
    }
    if (fileName[0] == '-' && fileName[1] != '\0') return Usage();

    TColorTable table;
    std::string error;
    try {
        if (!LoadColorFile(fileName, table)) {
            std::fprintf(stderr, "quorvels-dump: %s: keine Datei\n", fileName);
            return 2;
        }
    } catch (const Exception& e) {
        error = e.Message;
    } catch (const std::bad_alloc&) {
        error = OutOfMemoryMessage;
    }

    if (countOnly)
        std::printf("%zu\n", table.RowCount());
    else
        PrintRows(table);
    std::fflush(stdout);
    if (error.empty()) return 0;
    std::fprintf(stderr, "%s\n", ErrorBoxText(error).c_str());
    return 1;
}
