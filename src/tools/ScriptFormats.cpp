// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ScriptFormats.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "DecodedText.h"
#include "DumpStatus.h"
#include "DumpText.h"
#include "Strings.h"
#include "ThreadPolicy.h"

namespace Quorvels {

namespace {

// The room an entry's comment takes: the marker, the number, the comment as
// far as it is written in place, the line's end.
std::size_t CommentRoom(std::string_view comment) noexcept
{
    return 4 + MaxNumberLength + 1 + std::min(comment.size(), MaxScriptCommentBytes) + 1;
}

// Writes `marker`, the number and " comment" behind an entry at `at` (room for
// CommentRoom(comment) bytes) and the line's end; returns the end. `comment` is
// the file's ("# ..."), written without its "#" and the blanks around it. The
// usual one, short plain ASCII, is its own UTF-8 and is copied straight into
// the room, a million rows costing no string each; any other goes through
// AppendScriptComment.
char* WriteEntryComment(TOutputSink& out, char* at, std::string_view marker, std::size_t number,
                        std::string_view comment, const TTextCodec& codec, TScriptLanguage language)
{
    if (!comment.empty() && comment[0] == '#') comment.remove_prefix(1);
    comment = Trim(comment);
    at = WriteText(at, marker);
    at = WriteDecimal(at, number);
    if (!comment.empty()) {
        if (comment.size() <= MaxScriptCommentBytes && IsAscii(comment)) {
            char* const blank = at;
            *at++ = ' ';
            for (const char c : comment) *at++ = IsControl(static_cast<unsigned char>(c)) ? ' ' : c;
            // As AppendScriptComment: no blank nor (in Pawn) backslash at the end.
            while (at > blank + 1 && (at[-1] == ' ' || (language == TScriptLanguage::Pawn && at[-1] == '\\'))) --at;
            if (at == blank + 1) at = blank;
        } else {
            out.Commit(at);
            std::string decoded;
            const std::size_t blank = out.Text.size();
            out.Text += ' ';
            AppendScriptComment(out.Text, DecodedHead(codec, comment, MaxScriptCommentBytes + 1, decoded), language);
            if (out.Text.size() == blank + 1) out.Text.pop_back();
            at = out.Room(1);
        }
    }
    *at++ = '\n';
    return at;
}

// A row's comment as the file has it, if it has one.
std::string_view RowCommentText(const TColorRow& row) noexcept
{
    return row.TextCount >= 4 ? row.Texts[3] : std::string_view();
}

bool HasHexCode(const TColorRow& row) noexcept
{
    return row.HasColorTexts && row.HasSwatch;
}

// The file's name in a heading comment.
std::string NameComment(std::string_view name, TScriptLanguage language,
                        std::size_t maxBytes = MaxScriptCommentBytes)
{
    return ScriptCommentText(TerminalText(name), language, maxBytes);
}

// One entry of the Pawn table: 0xRRGGBBFF (opaque) for a colour, 0x00000000
// without one; no comma behind the last. Written straight into `out`'s room.
void WritePawnEntry(TOutputSink& out, const std::uint32_t* color, bool last, std::size_t number,
                    std::string_view comment, const TTextCodec& codec)
{
    constexpr char Digits[] = "0123456789ABCDEF";
    constexpr std::string_view Entry = "    0x00000000, ";
    char* const entry = out.Room(Entry.size() + CommentRoom(comment));
    char* at = WriteText(entry, Entry);
    if (color != nullptr) {
        const std::uint32_t rgba = (*color & 0xFFu) << 24 | ((*color >> 8) & 0xFFu) << 16 | ((*color >> 16) & 0xFFu) << 8 | 0xFFu;
        for (int digit = 0; digit < 8; ++digit) entry[6 + digit] = Digits[(rgba >> (28 - 4 * digit)) & 0xFu];
    }
    if (last) entry[14] = ' ';
    out.Commit(WriteEntryComment(out, at, "// ", number, comment, codec, TScriptLanguage::Pawn));
}

// One entry of the Lua table: { red, green, blue } of a colour, false without
// one; `keyed`: with its "[number] =", else [0]'s alone.
void WriteLuaEntry(TOutputSink& out, const std::uint32_t* color, bool keyed, std::size_t number,
                   std::string_view comment, const TTextCodec& codec)
{
    // "  [number] = { r, g, b }, " at most.
    constexpr std::size_t EntryRoom = 3 + MaxNumberLength + 4 + 2 + 3 * 5 + 3;
    char* at = out.Room(EntryRoom + CommentRoom(comment));
    if (keyed || number == 0) {
        at = WriteText(at, "  [");
        at = WriteDecimal(at, number);
        at = WriteText(at, "] = ");
    } else {
        at = WriteText(at, "  ");
    }
    if (color != nullptr) {
        at = WriteText(at, "{ ");
        for (const unsigned shift : {0u, 8u, 16u}) {
            if (shift != 0) at = WriteText(at, ", ");
            at = WriteDecimal(at, (*color >> shift) & 0xFFu);
        }
        at = WriteText(at, " }, ");
    } else {
        at = WriteText(at, "false, ");
    }
    out.Commit(WriteEntryComment(out, at, "-- ", number, comment, codec, TScriptLanguage::Lua));
}

// The Pawn table's head for `count` entries; false for none, with the whole
// table: Pawn has no empty array, so it has one entry without a swatch, and a
// script using the array compiles.
bool AppendPawnHead(std::string& out, std::string_view fileName, std::size_t count)
{
    out += "// Farben aus " + NameComment(fileName, TScriptLanguage::Pawn) + "\n";
    if (count == 0) {
        out += "new const VehicleColoursTableRGBA[1] = {\n    0x00000000  // keine Farben\n};\n";
        return false;
    }
    out += "new const VehicleColoursTableRGBA[";
    AppendDecimal(out, static_cast<std::int64_t>(count));
    out += "] = {\n";
    return true;
}

void AppendLuaHead(std::string& out, std::string_view fileName)
{
    out += "-- Farben aus " + NameComment(fileName, TScriptLanguage::Lua) + "\nreturn {\n";
}

void WritePawnRows(const TColorTable& table, const TRowRange& range, TOutputSink& out)
{
    const TTextCodec& codec = table.Codec();
    const std::size_t last = table.RowCount() - 1;
    for (std::size_t index = range.From; index < range.To; ++index) {
        const TColorRow row = table.Row(index);
        WritePawnEntry(out, HasHexCode(row) ? &row.Swatch : nullptr, index == last, index, RowCommentText(row), codec);
        out.Spill();
    }
}

// `keyed`: each entry with its "[number] =", else [0]'s alone.
void WriteLuaRows(const TColorTable& table, const TRowRange& range, bool keyed, TOutputSink& out)
{
    const TTextCodec& codec = table.Codec();
    for (std::size_t index = range.From; index < range.To; ++index) {
        const TColorRow row = table.Row(index);
        WriteLuaEntry(out, HasHexCode(row) ? &row.Swatch : nullptr, keyed, index, RowCommentText(row), codec);
        out.Spill();
    }
}

// Each colour number over 255 among `vehicle`'s combinations (`numbers` its
// colour numbers), once a line, a warning with the byte its reader keeps, as the run's.
void WarnOverByte(const TVehicleDump& dump, const TVehicle& vehicle, std::span<const std::uint32_t> numbers,
                  TVehicleRunOutput& run)
{
    std::vector<std::uint32_t> wide;
    for (const std::uint32_t number : numbers.first(vehicle.CombinationCount() * CombinationSize(vehicle.Section)))
        if (number > 255) wide.push_back(number);
    if (wide.empty()) return;
    std::sort(wide.begin(), wide.end());
    wide.erase(std::unique(wide.begin(), wide.end()), wide.end());
    const std::string where = TerminalText(dump.FileName) + ":" + NumberText(vehicle.Line)
                              + ": Warnung: Fahrzeug " + DecodedCut(dump.Codec, vehicle.Name, MaxQuotedValue)
                              + " nutzt Farbe ";
    for (const std::uint32_t number : wide)
        if (!run.Warn(where + NumberText(number) + ", gelesen als Byte " + NumberText(number & 0xFFu))) return;
}

// The combinations of the vehicles [from, to) the IDE lists, in file order:
// the warnings of WarnOverByte and onVehicle(vehicle, model, index) before
// each vehicle line's first, onCombination(model, colours) for each.
template <class OnVehicle, class OnCombination>
void ForEachWrittenCombination(const TVehicleDump& dump, std::size_t from, std::size_t to, TVehicleRunOutput& run,
                               OnVehicle&& onVehicle, OnCombination&& onCombination)
{
    if (dump.Models == nullptr) return;
    ForEachVehicle(dump, from, to,
                   [&](const TVehicle& vehicle, std::span<const std::uint32_t> numbers, std::size_t index) {
                       const std::optional<std::uint16_t> model = dump.Models->Model(index);
                       if (!model) return;
                       if (dump.WarnOverByte) WarnOverByte(dump, vehicle, numbers, run);
                       onVehicle(vehicle, *model, index);
                       const std::size_t size = CombinationSize(vehicle.Section);
                       for (std::size_t at = 0; at + size <= numbers.size(); at += size)
                           onCombination(*model, numbers.subspan(at, size));
                   });
}

// `prefix`, the characters of a vehicle's name (the file's bytes, decoded;
// only the start a comment can keep) as a comment, and the line's end.
// `storage` holds a decoded name, so that a name in UTF-8 (most are plain
// ASCII) costs no string of its own.
void AppendNameComment(std::string& out, std::string_view prefix, std::string_view name, const TTextCodec& codec,
                       TScriptLanguage language, std::size_t maxBytes, std::string& storage)
{
    out += prefix;
    AppendScriptComment(out, DecodedHead(codec, name, maxBytes + 1, storage), language, maxBytes);
    out += '\n';
}

std::string HeadingFiles(const TVehicleDump& dump, TScriptLanguage language)
{
    return NameComment(dump.FileName, language) + " und " + NameComment(dump.IdeName, language);
}

// "# Fahrzeugfarben aus FILE und IDE" within MaxMtaLineBytes, each path cut
// in its middle where both do not fit, the shorter left whole if it can be.
std::string MtaHeading(const TVehicleDump& dump)
{
    const std::string_view start = "# Fahrzeugfarben aus ";
    const std::string_view join = " und ";
    const std::string file = NameComment(dump.FileName, TScriptLanguage::Conf, std::string::npos);
    const std::string ide = NameComment(dump.IdeName, TScriptLanguage::Conf, std::string::npos);
    const std::size_t room = MaxMtaLineBytes - start.size() - join.size() - 1;
    const std::size_t fileRoom = std::max(room / 2, room - std::min(room, ide.size()));
    const std::string fileCut = CutInTheMiddleToBytes(file, fileRoom);
    return std::string(start) + fileCut + std::string(join) + CutInTheMiddleToBytes(ide, room - fileCut.size()) + "\n";
}

// Calls write(from, to, sink) for runs of the game's slots that together are
// all of them, on threads as the file's rows are (RowChunks.h) where their
// lines are many; a slot's line is at most GameLineBytes, so no run is long.
template <class Write>
void WriteGameSlotRuns(const TGameDump& dump, TOutputSink& out, Write&& write)
{
    const std::span<const TGameSlot> slots = dump.Reading.Slots();
    if (slots.empty()) return;
    const unsigned threads = ThreadsFor(dump.File.WholeText().size() - slots.front().Offset);
    if (threads < 2) {
        write(std::size_t{0}, slots.size(), out);
        return;
    }
    WriteRunsInOrder(
        (slots.size() + RowRunRows - 1) / RowRunRows, threads, out, [](std::size_t) { return false; },
        [&](std::size_t run, TOutputSink& sink) {
            write(run * RowRunRows, std::min(slots.size(), (run + 1) * RowRunRows), sink);
        });
}

} // namespace

std::string ScriptCommentText(std::string_view utf8, TScriptLanguage language, std::size_t maxBytes)
{
    std::string text;
    AppendScriptComment(text, utf8, language, maxBytes);
    return text;
}

void AppendScriptComment(std::string& out, std::string_view utf8, TScriptLanguage language, std::size_t maxBytes)
{
    bool cut = false;
    if (utf8.size() > maxBytes) {
        utf8 = utf8.substr(0, CharacterStart(utf8, maxBytes - std::min(maxBytes, Ellipsis.size())));
        cut = true;
    }
    const std::size_t start = out.size();
    out.append(utf8);
    for (std::size_t at = start; at < out.size(); ++at)
        if (IsControl(static_cast<unsigned char>(out[at]))) out[at] = ' ';
    // A Pawn line whose last character (blanks aside) is a backslash goes on
    // in the next line, which would join the next entry to the comment.
    const auto trailing = [&](char c) { return c == ' ' || (language == TScriptLanguage::Pawn && c == '\\'); };
    std::size_t end = out.size();
    while (end > start && trailing(out[end - 1])) --end;
    out.resize(end);
    if (cut) out += Ellipsis;
}

void WritePawnColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out)
{
    const TColorTable& table = load.Table;
    if (!AppendPawnHead(out.Text, load.FileName, table.RowCount())) return;
    WriteRowChunks(table, false, split, out,
                   [&](const TRowRange& range, TOutputSink& sink) { WritePawnRows(table, range, sink); });
    out.Text += "};\n";
}

void WriteLuaColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out)
{
    const TColorTable& table = load.Table;
    AppendLuaHead(out.Text, load.FileName);
    const bool keyed = table.RowCount() <= MaxLuaKeyedRows;
    WriteRowChunks(table, false, split, out,
                   [&](const TRowRange& range, TOutputSink& sink) { WriteLuaRows(table, range, keyed, sink); });
    out.Text += "}\n";
}

void WritePawnGameColors(const TGameDump& dump, TOutputSink& out)
{
    const std::span<const TGameSlot> slots = dump.Reading.Slots();
    if (!AppendPawnHead(out.Text, dump.FileName, slots.size())) return;
    const TTextCodec& codec = dump.File.Codec();
    WriteGameSlotRuns(dump, out, [&](std::size_t from, std::size_t to, TOutputSink& sink) {
        for (std::size_t index = from; index < to; ++index) {
            const std::uint32_t color = slots[index].Color();
            WritePawnEntry(sink, slots[index].HasColor() ? &color : nullptr, index + 1 == slots.size(), index,
                           dump.Reading.Comment(index), codec);
            sink.Spill();
        }
    });
    out.Text += "};\n";
}

void WriteLuaGameColors(const TGameDump& dump, TOutputSink& out)
{
    AppendLuaHead(out.Text, dump.FileName);
    const std::span<const TGameSlot> slots = dump.Reading.Slots();
    const TTextCodec& codec = dump.File.Codec();
    const bool keyed = slots.size() <= MaxLuaKeyedRows;
    WriteGameSlotRuns(dump, out, [&](std::size_t from, std::size_t to, TOutputSink& sink) {
        for (std::size_t index = from; index < to; ++index) {
            const std::uint32_t color = slots[index].Color();
            WriteLuaEntry(sink, slots[index].HasColor() ? &color : nullptr, keyed, index, dump.Reading.Comment(index),
                          codec);
            sink.Spill();
        }
    });
    out.Text += "}\n";
}

void WriteMtaVehicles(const TVehicleDump& dump, TOutputSink& out)
{
    out.Text += MtaHeading(dump);
    // Without models no vehicle is written, nor its table read.
    if (dump.Models != nullptr) {
        WriteVehicleRuns(dump, out, [&](std::size_t from, std::size_t to, TVehicleRunOutput& run) {
            TOutputSink& sink = run.Sink;
            std::string storage;
            ForEachWrittenCombination(
                dump, from, to, run,
                [&](const TVehicle& vehicle, std::uint16_t, std::size_t) {
                    AppendNameComment(sink.Text, "# ", vehicle.Name, dump.Codec, TScriptLanguage::Conf,
                                      MaxMtaLineBytes - 3, storage);
                },
                [&](std::uint16_t model, std::span<const std::uint32_t> colors) {
                    // Built on the stack and appended: a combination is a few bytes.
                    char line[(1 + 4) * (MaxNumberLength + 1)];
                    char* at = WriteDecimal(line, model);
                    for (const std::uint32_t color : colors) {
                        *at++ = ' ';
                        at = WriteDecimal(at, color);
                    }
                    *at++ = '\n';
                    sink.Text.append(line, at);
                    sink.Spill();
                });
        });
    }
    // MTA's read after the last line finds this line still in its buffer and skips it.
    out.Text += "# Ende\n";
}

void WritePawnVehicles(const TVehicleDump& dump, TOutputSink& out)
{
    out.Text += "// Fahrzeugfarben aus " + HeadingFiles(dump, TScriptLanguage::Pawn) + "\n";
    // The last combination has no comma behind it: it is the last of the
    // last vehicle the IDE lists that has any.
    std::size_t last = dump.Models != nullptr ? VehicleCount(dump) : 0;
    TGameNumbers room;
    while (last > 0) {
        const TWalkedVehicle walked = VehicleAt(dump, last - 1, room);
        if (walked.Vehicle.CombinationCount() > 0 && dump.Models->Model(last - 1)) break;
        --last;
    }
    if (last == 0) {
        // Pawn has no empty array: without a combination one of model -1,
        // which matches no vehicle, lets a script using the array compile.
        // (No number of a vehicle without a combination is warned of.)
        out.Text += "new const VehicleColourCombos[][5] = {\n    // keine Fahrzeuge\n    {-1, -1, -1, -1, -1}\n};\n";
        return;
    }
    out.Text += "new const VehicleColourCombos[][5] = {\n";
    WriteVehicleRuns(dump, out, [&](std::size_t from, std::size_t to, TVehicleRunOutput& run) {
        TOutputSink& sink = run.Sink;
        std::string storage;
        // The vehicle whose combinations come, and how many of them are still to come.
        std::size_t vehicleIndex = 0;
        std::size_t combinationsLeft = 0;
        ForEachWrittenCombination(
            dump, from, to, run,
            [&](const TVehicle& vehicle, std::uint16_t, std::size_t index) {
                vehicleIndex = index;
                combinationsLeft = vehicle.CombinationCount();
                if (combinationsLeft > 0)
                    AppendNameComment(sink.Text, "    // ", vehicle.Name, dump.Codec, TScriptLanguage::Pawn,
                                      MaxScriptCommentBytes, storage);
            },
            [&](std::uint16_t model, std::span<const std::uint32_t> colors) {
                --combinationsLeft;
                char line[8 + 5 * (MaxNumberLength + 2) + 3];
                char* entry = WriteText(line, "    {");
                entry = WriteDecimal(entry, model);
                for (std::size_t i = 0; i < 4; ++i) {
                    entry = WriteText(entry, ", ");
                    if (i < colors.size())
                        entry = WriteDecimal(entry, colors[i]);
                    else
                        entry = WriteText(entry, "-1");
                }
                entry = WriteText(entry, vehicleIndex + 1 == last && combinationsLeft == 0 ? "}\n" : "},\n");
                sink.Text.append(line, entry);
                sink.Spill();
            });
    });
    out.Text += "};\n";
}

} // namespace Quorvels
