#pragma once

// Writes the benchmark's colour files into the system's temporary folder on
// first use, so nothing large is committed. Lines look like the game's own:
// "123,45,6\t# colour 7".

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace QuorvelsBench {

inline std::filesystem::path ColorFile(std::size_t colorLines)
{
    const auto path = std::filesystem::temp_directory_path()
        / ("quorvels-bench-" + std::to_string(colorLines) + ".dat");
    if (std::filesystem::exists(path))
        return path;
    const auto partial = path.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        out << "# vehicle colours\r\ncol\r\n";
        char line[64];
        for (std::size_t i = 0; i < colorLines; ++i) {
            const int n = std::snprintf(line, sizeof line, "%zu,%zu,%zu\t# colour %zu\r\n",
                                        (i * 7) % 256, (i * 13) % 256, (i * 29) % 256, i);
            out.write(line, n);
        }
        out << "end\r\ncars\r\nend\r\n";
    }
    std::filesystem::rename(partial, path);
    return path;
}

} // namespace QuorvelsBench
