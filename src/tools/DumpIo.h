#pragma once

#include <filesystem>
#include <string_view>

// The dump tool's only ways out to the system: every byte it prints goes
// through these, and every file name it is given becomes a path here.

// Writes `text` to standard output as it stands.
void WriteOut(std::string_view text);

// Writes `text` to standard error, after whatever standard output still holds,
// so a message follows the rows printed before it.
void WriteErr(std::string_view text);

// The path a command-line argument names.
std::filesystem::path ArgumentPath(std::string_view argument);
