#include "DumpIo.h"

#include <cstdio>
#include <string>

void WriteOut(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void WriteErr(std::string_view text)
{
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::filesystem::path ArgumentPath(std::string_view argument)
{
    return std::filesystem::path(std::string(argument));
}
