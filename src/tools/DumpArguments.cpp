// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpArguments.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "DumpStatus.h"

namespace Quorvels {

namespace {

constexpr std::string_view FormatOption = "--format";
constexpr std::string_view TopOption = "--top";
constexpr std::string_view PaletteOption = "--palette";
constexpr std::string_view IdeOption = "--ide";
// --game sa|vc|iii|file: whose reading of the file every mode writes.
constexpr std::string_view GameOption = "--game";

// Those of --nearest first: its usage shows them in front of --format.
const TDumpOption Options[] = {
    {TopOption, "Zahl", {TDumpMode::Nearest}, {{"N", "so viele Farben (Vorgabe 5)"}}},
    {PaletteOption,
     "Palette",
     {TDumpMode::Nearest},
     {{"file", "die Farben der DATEI (Vorgabe)"}, {"samp", "die 256 Farben von SA-MP 0.3x und open.mp, ohne DATEI"}}},
    {FormatOption,
     "Format",
     {TDumpMode::Colors, TDumpMode::Vehicles, TDumpMode::Nearest, TDumpMode::Diff},
     {{"FORMAT", "Ausgabeformat: %"}}},
    {IdeOption,
     "Datei",
     {TDumpMode::Vehicles, TDumpMode::Check},
     {{"DATEI", "die vehicles.ide mit den Modellnummern; ohne die Option wird eine\n"
                "vehicles.ide (beliebig geschrieben) neben der Farbdatei genutzt"}}},
    {GameOption,
     "Spiel",
     {TDumpMode::Colors, TDumpMode::Count, TDumpMode::Check, TDumpMode::Vehicles, TDumpMode::Nearest, TDumpMode::Diff},
     {{"sa", "lesen, wie San Andreas die Datei liest (Vorgabe für pawn, lua,\n"
             "--vehicles --format mta|pawn, --nearest, --check und --diff)"},
      {"vc", "lesen, wie Vice City sie liest"},
      {"iii", "lesen, wie GTA III sie liest"},
      {"file", "lesen, wie das Fenster sie zeigt (sonst die Vorgabe)"}}}};

const TDumpOption& OptionNamed(std::string_view name) noexcept
{
    for (const TDumpOption& option : Options)
        if (option.Name == name) return option;
    return Options[0];
}

TParsedArguments Failure(std::string message)
{
    TParsedArguments parsed;
    parsed.Error = std::move(message);
    return parsed;
}

TParsedArguments Usage()
{
    return Failure(UsageText());
}

// "quorvels-dump: MESSAGE", then the usage text.
TParsedArguments Misuse(const std::string& message)
{
    return Failure("quorvels-dump: " + message + "\n" + UsageText());
}

const TDumpModeInfo* ModeOfOption(std::string_view option) noexcept
{
    for (const TDumpModeInfo& info : DumpModes())
        if (!info.Option.empty() && info.Option == option) return &info;
    return nullptr;
}

const TDumpModeInfo& InfoOf(TDumpMode mode) noexcept
{
    for (const TDumpModeInfo& info : DumpModes())
        if (info.Mode == mode) return info;
    return DumpModes().front();
}

// The options of the modes `option` belongs to: "--vehicles und --check".
std::string ModeOptions(const TDumpOption& option)
{
    std::string names;
    for (const TDumpMode mode : option.Modes) {
        if (!names.empty()) names += " und ";
        names += InfoOf(mode).Option;
    }
    return names;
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

// --- The help and the usage, from the tables.

// What the usage shows of a mode's files.
std::string_view FilesText(TFileCount count) noexcept
{
    switch (count) {
    case TFileCount::None: break;
    case TFileCount::One: return "DATEI";
    case TFileCount::Many: return "DATEI...";
    case TFileCount::AtMostOne: return "[DATEI]";
    case TFileCount::Two: return "ALT NEU";
    }
    return {};
}

// "--palette file|samp", as the usage shows an option.
std::string OptionText(const TDumpOption& option)
{
    std::string text(option.Name);
    for (const TOptionDoc& doc : option.Docs) {
        text += &doc == option.Docs.begin() ? ' ' : '|';
        text += doc.Value;
    }
    return text;
}

// "--nearest FARBE", as the usage and the help show a mode's option.
std::string ModeText(const TDumpModeInfo& mode)
{
    std::string text(mode.Option);
    if (mode.TakesValue()) text.append(" ").append(mode.Value);
    return text;
}

// The characters of a UTF-8 text (its bytes but the continuation bytes).
std::size_t CharCount(std::string_view utf8) noexcept
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A list of formats goes on in the next line where an entry would run past this many characters.
constexpr std::size_t HelpWidth = 90;

// Appends the formats of `mode` to `help`, the last of whose lines is the
// list's, as "tsv (Vorgabe), csv, gpl (NOTE) oder lua": an entry never broken,
// the list going on at `indent` where the next entry would run past HelpWidth.
void AppendFormatList(std::string& help, TDumpMode mode, std::string_view indent)
{
    std::vector<const TOutputFormat*> formats = OutputFormats(mode);
    std::erase_if(formats, [](const TOutputFormat* format) { return format->Name.empty(); });
    for (std::size_t i = 0; i < formats.size(); ++i) {
        std::string entry = i + 1 == formats.size() && i > 0 ? "oder " : "";
        entry += formats[i]->Name;
        const std::string_view note = i == 0 ? std::string_view("Vorgabe") : formats[i]->Note;
        if (!note.empty()) entry.append(" (").append(note).append(")");
        if (i + 2 < formats.size()) entry += ',';
        if (i > 0) {
            const std::size_t lineStart = help.rfind('\n') + 1;
            const bool fits = CharCount(std::string_view(help).substr(lineStart)) + 1 + CharCount(entry) <= HelpWidth;
            help += fits ? std::string_view(" ") : std::string_view("\n");
            if (!fits) help += indent;
        }
        help += entry;
    }
}

// One entry of the help's list: "  TERM  TEXT", the text's further lines
// under its first, "%" in it the formats of `mode`.
void AppendHelpEntry(std::string& help, std::string_view term, std::size_t termWidth, std::string_view text,
                     TDumpMode mode)
{
    const std::string indent(2 + termWidth + 2, ' ');
    help += "  ";
    help += term;
    help.append(termWidth + 2 - term.size(), ' ');
    for (std::size_t at = 0;;) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (const std::size_t list = line.find('%'); list != std::string_view::npos) {
            help += line.substr(0, list);
            AppendFormatList(help, mode, indent);
            help += line.substr(list + 1);
        } else {
            help += line;
        }
        help += '\n';
        if (end == text.size()) return;
        help += indent;
        at = end + 1;
    }
}

// The start of the usage's first line, and of each further one.
constexpr std::string_view UsageStart = "Aufruf: ";
constexpr std::string_view UsageIndent = "        ";

// "quorvels-dump --mode VALUE [--option VALUE]... FILES": `mode` as the usage
// shows it, with those of its options that `shown` keeps.
template <typename TShown>
std::string Synopsis(const TDumpModeInfo& mode, TShown&& shown)
{
    std::string text = "quorvels-dump";
    if (!mode.Option.empty()) text += " " + ModeText(mode);
    for (const TDumpOption& option : Options)
        if (OptionFits(option, mode.Mode) && shown(option)) text += " [" + OptionText(option) + "]";
    return text.append(" ").append(FilesText(mode.Files));
}

std::string MakeUsageText()
{
    // The modes without a value that read files, and the options of the
    // default, on one line; each mode with a value, or with files of its own
    // (--diff's two), on its own with the options the first does not show.
    const TDumpModeInfo& plain = DumpModes().front();
    std::string usage = std::string(UsageStart) + "quorvels-dump [";
    std::string_view separator;
    for (const TDumpOption& option : Options) {
        if (!OptionFits(option, plain.Mode)) continue;
        usage.append(separator).append(OptionText(option));
        separator = " | ";
    }
    for (const TDumpModeInfo& mode : DumpModes()) {
        if (mode.Option.empty() || mode.TakesValue() || mode.Files == TFileCount::None || mode.Files == TFileCount::Two)
            continue;
        usage.append(separator).append(mode.Option);
        separator = " | ";
    }
    usage += "] DATEI...\n";
    for (const TDumpModeInfo& mode : DumpModes()) {
        if (!mode.TakesValue() && mode.Files != TFileCount::Two) continue;
        const auto notInFirstLine = [&](const TDumpOption& option) { return !OptionFits(option, plain.Mode); };
        usage.append(UsageIndent).append(Synopsis(mode, notInFirstLine)).append("\n");
    }
    return usage + "Mehr mit: quorvels-dump --help\n";
}

} // namespace

std::span<const TDumpOption> DumpOptions() noexcept
{
    return Options;
}

bool OptionFits(const TDumpOption& option, TDumpMode mode) noexcept
{
    return std::find(option.Modes.begin(), option.Modes.end(), mode) != option.Modes.end();
}

const std::string& UsageText()
{
    static const std::string usage = MakeUsageText();
    return usage;
}

std::string DumpHelpText(std::string_view description)
{
    // Every mode that reads files with the options it takes, one a line.
    std::string help;
    for (const TDumpModeInfo& mode : DumpModes()) {
        if (mode.Files == TFileCount::None) continue;
        help.append(help.empty() ? UsageStart : UsageIndent);
        help.append(Synopsis(mode, [](const TDumpOption&) { return true; })).append("\n");
    }
    help.append(description).append("\n\n");

    // Each mode's option, then the options whose first mode it is.
    std::size_t termWidth = 0;
    for (const TDumpModeInfo& mode : DumpModes()) termWidth = std::max(termWidth, ModeText(mode).size());
    for (const TDumpOption& option : Options)
        for (const TOptionDoc& doc : option.Docs) termWidth = std::max(termWidth, option.Name.size() + 1 + doc.Value.size());
    for (const TDumpModeInfo& mode : DumpModes()) {
        if (!mode.Option.empty()) AppendHelpEntry(help, ModeText(mode), termWidth, mode.Doc, mode.Mode);
        for (const TDumpOption& option : Options) {
            if (*option.Modes.begin() != mode.Mode) continue;
            for (const TOptionDoc& doc : option.Docs)
                AppendHelpEntry(help, std::string(option.Name) + " " + std::string(doc.Value), termWidth, doc.Text,
                                mode.Mode);
        }
    }
    help += "Optionen stehen an beliebiger Stelle, auch als --format=FORMAT; -- beendet sie.\n"
            "DATEI - liest die Standardeingabe.\n"
            "\n"
            "Exit-Status: 0 in Ordnung; 1 die Datei ist fehlerhaft (der Text der Fehlermeldung\n"
            "steht dann in der Fehlerausgabe); 2 falscher Aufruf, Datei fehlt oder ist nicht\n"
            "lesbar, zu wenig Arbeitsspeicher oder Fehler beim Schreiben der Ausgabe.\n"
            "--diff wie diff: 0 die Dateien sind gleich, 1 sie unterscheiden sich, 2 wie oben.\n";
    return help;
}

TParsedArguments ParseDumpArguments(std::span<const std::string_view> args)
{
    const TDumpModeInfo* mode = nullptr;
    std::optional<std::string_view> modeValue;
    // The value each of the Options was given last, if any.
    std::optional<std::string_view> values[std::size(Options)];
    const auto valueOf = [&](std::string_view name) -> std::optional<std::string_view>& {
        return values[&OptionNamed(name) - Options];
    };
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
        const auto valueOption = std::find_if(std::begin(Options), std::end(Options),
                                              [&](const TDumpOption& o) { return o.Name == option; });
        if (valueOption != std::end(Options)) {
            if (!value) {
                if (i + 1 == args.size())
                    return Misuse("Option „" + std::string(option) + "“ ohne " + std::string(valueOption->Missing));
                value = args[++i];
            }
            values[valueOption - std::begin(Options)] = *value;
            continue;
        }
        const TDumpModeInfo* named = ModeOfOption(option);
        if (named == nullptr) return Misuse("unbekannte Option „" + QuotedText(arg) + "“");
        if (value && !named->TakesValue()) return Misuse("Option „" + std::string(option) + "“ nimmt keinen Wert");
        if (mode != nullptr && mode != named)
            return Misuse(std::string(mode->Option) + " und " + std::string(named->Option) + " schließen sich aus");
        if (named->TakesValue() && !value) {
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
    const std::optional<std::string_view> formatName = valueOf(FormatOption);
    if (formatName) {
        if (!OptionFits(OptionNamed(FormatOption), mode->Mode)) return Misuse("--format passt nicht zu " + std::string(mode->Option));
        parsed.Arguments.Format = FindOutputFormat(mode->Mode, *formatName);
        if (parsed.Arguments.Format == nullptr || formatName->empty())
            return Failure("quorvels-dump: unbekanntes Format „" + QuotedText(*formatName) + "“ ("
                           + OutputFormatNames(mode->Mode) + ")\n");
    } else {
        parsed.Arguments.Format = FindOutputFormat(mode->Mode, {});
    }
    const std::optional<std::string_view> top = valueOf(TopOption);
    const std::optional<std::string_view> palette = valueOf(PaletteOption);
    const std::optional<std::string_view> ide = valueOf(IdeOption);
    for (const std::string_view name : {TopOption, PaletteOption})
        if (valueOf(name) && !OptionFits(OptionNamed(name), mode->Mode))
            return Misuse(std::string(name) + " gehört zu " + ModeOptions(OptionNamed(name)));
    if (mode->Mode == TDumpMode::Nearest) {
        TNearestRequest& nearest = parsed.Arguments.Nearest;
        nearest.Color = *modeValue;
        if (top && !ParseTopCount(*top, nearest.Count)) return Usage();
        if (palette && !ParseNearestPalette(*palette, nearest.Palette))
            return Misuse("unbekannte Palette „" + QuotedText(*palette) + "“ (file, samp)");
        // The file's palette needs its file.
        if (nearest.Palette == TNearestPalette::File && files.empty()) return Usage();
        if (!files.empty()) nearest.FileName = files.front();
    }
    if (ide) {
        if (!OptionFits(OptionNamed(IdeOption), mode->Mode))
            return Misuse("--ide gilt nur für " + ModeOptions(OptionNamed(IdeOption)));
        // Read in pieces from a file; standard input is the colour file's.
        if (ide->empty() || *ide == "-") return Misuse("--ide braucht eine Datei");
        parsed.Arguments.Ide = ide;
    }
    if (const std::optional<std::string_view> game = valueOf(GameOption)) {
        if (*game != "file") {
            parsed.Arguments.Game = FindGameProfile(*game);
            if (!parsed.Arguments.Game) return Misuse("unbekanntes Spiel „" + QuotedText(*game) + "“ (sa, vc, iii, file)");
        }
    } else if (mode->Mode == TDumpMode::Check
               || (parsed.Arguments.Format != nullptr && parsed.Arguments.Format->GameByDefault)) {
        parsed.Arguments.Game = TGameProfile::SanAndreas;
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

} // namespace Quorvels
