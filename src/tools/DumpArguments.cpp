// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpArguments.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "DumpStatus.h"

namespace {

constexpr std::string_view FormatOption = "--format";
constexpr std::string_view TopOption = "--top";
constexpr std::string_view PaletteOption = "--palette";
constexpr std::string_view IdeOption = "--ide";
// --game sa|vc|iii|file: whose reading of the file every mode writes.
constexpr std::string_view GameOption = "--game";

TParsedArguments Failure(std::string message)
{
    TParsedArguments parsed;
    parsed.Error = std::move(message);
    return parsed;
}

TParsedArguments Usage()
{
    return Failure(std::string(UsageText));
}

// "quorvels-dump: MESSAGE", then the usage text.
TParsedArguments Misuse(const std::string& message)
{
    return Failure("quorvels-dump: " + message + "\n" + std::string(UsageText));
}

const TDumpModeInfo* ModeOfOption(std::string_view option) noexcept
{
    for (const TDumpModeInfo& info : DumpModes())
        if (!info.Option.empty() && info.Option == option) return &info;
    return nullptr;
}

bool FitsFileCount(TFileCount count, std::size_t files) noexcept
{
    switch (count) {
    case TFileCount::None: return files == 0;
    case TFileCount::One: return files == 1;
    case TFileCount::Many: return files >= 1;
    case TFileCount::AtMostOne: return files <= 1;
    case TFileCount::Two: return files == 2;
    }
    return false;
}

} // namespace

const std::string_view UsageText = "Aufruf: quorvels-dump [--format FORMAT | --count | --check | --vehicles] [--game SPIEL] DATEI...\n"
                                   "        quorvels-dump --nearest FARBE [--top N] [--palette file|samp] [--game SPIEL] [DATEI]\n"
                                   "        quorvels-dump --diff [--format text|json] [--game SPIEL] ALT NEU\n"
                                   "Mehr mit: quorvels-dump --help\n";

TParsedArguments ParseDumpArguments(std::span<const std::string_view> args)
{
    const TDumpModeInfo* mode = nullptr;
    std::optional<std::string_view> formatName;
    std::optional<std::string_view> modeValue;
    // --nearest's own options.
    std::optional<std::string_view> top;
    std::optional<std::string_view> palette;
    std::optional<std::string_view> ide;
    std::optional<std::string_view> game;
    std::vector<std::string_view> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        std::string_view option = arg;
        std::optional<std::string_view> value;
        if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            option = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        // The options with a value: behind "=" or as the next argument.
        struct TValueOption {
            std::string_view Name;
            std::string_view Missing; // what the message says is missing
            std::optional<std::string_view>& Value;
        };
        const TValueOption valueOptions[] = {{FormatOption, "Format", formatName}, {IdeOption, "Datei", ide},
                                             {TopOption, "Zahl", top}, {PaletteOption, "Palette", palette},
                                             {GameOption, "Spiel", game}};
        const auto valueOption = std::find_if(std::begin(valueOptions), std::end(valueOptions),
                                              [&](const TValueOption& o) { return o.Name == option; });
        if (valueOption != std::end(valueOptions)) {
            if (!value) {
                if (i + 1 == args.size())
                    return Misuse("Option „" + std::string(option) + "“ ohne " + std::string(valueOption->Missing));
                value = args[++i];
            }
            valueOption->Value = *value;
            continue;
        }
        const TDumpModeInfo* named = ModeOfOption(option);
        if (named == nullptr) return Misuse("unbekannte Option „" + QuotedText(arg) + "“");
        if (value && !named->TakesValue) return Misuse("Option „" + std::string(option) + "“ nimmt keinen Wert");
        if (mode != nullptr && mode != named)
            return Misuse(std::string(mode->Option) + " und " + std::string(named->Option) + " schließen sich aus");
        if (named->TakesValue && !value) {
            // The value is the next argument, whatever it looks like ("-1,0,0" is a colour that does not read).
            if (i + 1 == args.size()) return Misuse("Option „" + std::string(option) + "“ ohne Farbe");
            value = args[++i];
        }
        if (value) modeValue = *value;
        mode = named;
    }
    if (mode == nullptr) mode = &DumpModes().front();

    // --help and --version stand alone.
    if (mode->Files == TFileCount::None && args.size() != 1) return Usage();
    TParsedArguments parsed;
    parsed.Arguments.Mode = mode->Mode;
    if (formatName) {
        if (!ChoosesFormat(mode->Mode)) return Misuse("--format passt nicht zu " + std::string(mode->Option));
        parsed.Arguments.Format = FindOutputFormat(mode->Mode, *formatName);
        if (parsed.Arguments.Format == nullptr || formatName->empty())
            return Failure("quorvels-dump: unbekanntes Format „" + QuotedText(*formatName) + "“ ("
                           + OutputFormatNames(mode->Mode) + ")\n");
    } else {
        parsed.Arguments.Format = FindOutputFormat(mode->Mode, {});
    }
    if (mode->Mode == TDumpMode::Nearest) {
        TNearestRequest& nearest = parsed.Arguments.Nearest;
        nearest.Color = *modeValue;
        if (top && !ParseTopCount(*top, nearest.Count)) return Usage();
        if (palette && !ParseNearestPalette(*palette, nearest.Palette))
            return Misuse("unbekannte Palette „" + QuotedText(*palette) + "“ (file, samp)");
        // The file's palette needs its file.
        if (nearest.Palette == TNearestPalette::File && files.empty()) return Usage();
        if (!files.empty()) nearest.FileName = files.front();
    } else if (top || palette) {
        return Misuse(std::string(top ? TopOption : PaletteOption) + " gehört zu --nearest");
    }
    if (ide) {
        if (mode->Mode != TDumpMode::Vehicles && mode->Mode != TDumpMode::Check)
            return Misuse("--ide gilt nur für --vehicles und --check");
        // Read in pieces from a file; standard input is the colour file's.
        if (ide->empty() || *ide == "-") return Misuse("--ide braucht eine Datei");
        parsed.Arguments.Ide = ide;
    }
    if (game) {
        if (*game != "file") {
            parsed.Arguments.Game = Quorvels::FindGameProfile(*game);
            if (!parsed.Arguments.Game) return Misuse("unbekanntes Spiel „" + QuotedText(*game) + "“ (sa, vc, iii, file)");
        }
    } else if (mode->Mode == TDumpMode::Check
               || (parsed.Arguments.Format != nullptr && parsed.Arguments.Format->GameByDefault)) {
        parsed.Arguments.Game = Quorvels::TGameProfile::SanAndreas;
    }
    if (!FitsFileCount(mode->Files, files.size())) return Usage();
    for (const std::string_view file : files)
        if (file.empty()) return Usage();
    // Standard input holds one of the two files compared.
    if (mode->Mode == TDumpMode::Diff && files[0] == "-" && files[1] == "-")
        return Misuse("--diff liest nur eine der beiden Dateien von der Standardeingabe");
    parsed.Arguments.Files = std::move(files);
    return parsed;
}
