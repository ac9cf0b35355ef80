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

namespace Quorvels {

namespace {

// The characters of the file's `bytes`, decoded, as ScriptCommentText makes
// them; only the start a comment can keep is decoded, however long the text.
std::string FileComment(std::string_view bytes, const TTextCodec& codec, TScriptLanguage language,
                        std::size_t maxBytes = MaxScriptCommentBytes)
{
    return ScriptCommentText(DecodedHead(codec, bytes, maxBytes + 1), language, maxBytes);
}

// A comment ("# ..." as the file has it) without its "#" and the blanks behind it.
std::string CommentOf(std::string_view comment, const TTextCodec& codec, TScriptLanguage language)
{
    if (!comment.empty() && comment[0] == '#') comment.remove_prefix(1);
    return FileComment(Trim(comment), codec, language);
}

// A row's comment, as CommentOf makes it.
std::string RowComment(const TColorRow& row, const TTextCodec& codec, TScriptLanguage language)
{
    if (row.TextCount < 4) return {};
    return CommentOf(row.Texts[3], codec, language);
}

// " number comment" behind a row's entry, and the line's end.
void AppendRowComment(std::string& out, std::string_view marker, std::size_t number, const std::string& comment)
{
    out += marker;
    AppendDecimal(out, static_cast<std::int64_t>(number));
    if (!comment.empty()) {
        out += ' ';
        out += comment;
    }
    out += '\n';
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
// without one; no comma behind the last.
void AppendPawnEntry(std::string& out, const std::uint32_t* color, bool last, std::size_t number,
                     const std::string& comment)
{
    constexpr char Digits[] = "0123456789ABCDEF";
    char entry[] = "    0x00000000, ";
    if (color != nullptr) {
        const std::uint32_t rgba = (*color & 0xFFu) << 24 | ((*color >> 8) & 0xFFu) << 16 | ((*color >> 16) & 0xFFu) << 8 | 0xFFu;
        for (int digit = 0; digit < 8; ++digit) entry[6 + digit] = Digits[(rgba >> (28 - 4 * digit)) & 0xFu];
    }
    if (last) entry[14] = ' ';
    out += entry;
    AppendRowComment(out, "// ", number, comment);
}

// One entry of the Lua table: { red, green, blue } of a colour, false without
// one; `keyed`: with its "[number] =", else [0]'s alone.
void AppendLuaEntry(std::string& out, const std::uint32_t* color, bool keyed, std::size_t number,
                    const std::string& comment)
{
    if (keyed || number == 0) {
        out += "  [";
        AppendDecimal(out, static_cast<std::int64_t>(number));
        out += "] = ";
    } else {
        out += "  ";
    }
    if (color != nullptr) {
        out += "{ ";
        for (const unsigned shift : {0u, 8u, 16u}) {
            if (shift != 0) out += ", ";
            AppendDecimal(out, static_cast<std::int64_t>((*color >> shift) & 0xFFu));
        }
        out += " }, ";
    } else {
        out += "false, ";
    }
    AppendRowComment(out, "-- ", number, comment);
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
        AppendPawnEntry(out.Text, HasHexCode(row) ? &row.Swatch : nullptr, index == last, index,
                        RowComment(row, codec, TScriptLanguage::Pawn));
        out.Spill();
    }
}

// `keyed`: each entry with its "[number] =", else [0]'s alone.
void WriteLuaRows(const TColorTable& table, const TRowRange& range, bool keyed, TOutputSink& out)
{
    const TTextCodec& codec = table.Codec();
    for (std::size_t index = range.From; index < range.To; ++index) {
        const TColorRow row = table.Row(index);
        AppendLuaEntry(out.Text, HasHexCode(row) ? &row.Swatch : nullptr, keyed, index,
                       RowComment(row, codec, TScriptLanguage::Lua));
        out.Spill();
    }
}

// The combinations of the vehicles the IDE lists, in file order:
// onVehicle(vehicle, numbers, model) before each vehicle line's first,
// onCombination(model, colours) for each.
template <class OnVehicle, class OnCombination>
void ForEachCombination(const TVehicleDump& dump, OnVehicle&& onVehicle, OnCombination&& onCombination)
{
    if (dump.Models == nullptr) return;
    ForEachVehicle(dump, [&](const TVehicle& vehicle, std::span<const std::uint32_t> numbers, std::size_t index) {
        const std::optional<std::uint16_t> model = dump.Models->Model(index);
        if (!model) return;
        onVehicle(vehicle, numbers, *model);
        const std::size_t size = CombinationSize(vehicle.Section);
        for (std::size_t at = 0; at + size <= numbers.size(); at += size) onCombination(*model, numbers.subspan(at, size));
    });
}

// Each colour number over 255 among `vehicle`'s combinations (`numbers` its
// colour numbers), once a line, a warning with the byte its reader keeps.
void WarnOverByte(const TVehicleDump& dump, const TVehicle& vehicle, std::span<const std::uint32_t> numbers)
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
        if (!WriteMessage(where + NumberText(number) + ", gelesen als Byte " + NumberText(number & 0xFFu))) return;
}

// ForEachCombination with the warnings of WarnOverByte before each vehicle's combinations.
template <class OnVehicle, class OnCombination>
void ForEachWrittenCombination(const TVehicleDump& dump, OnVehicle&& onVehicle, OnCombination&& onCombination)
{
    ForEachCombination(
        dump,
        [&](const TVehicle& vehicle, std::span<const std::uint32_t> numbers, std::uint16_t model) {
            if (dump.WarnOverByte) WarnOverByte(dump, vehicle, numbers);
            onVehicle(vehicle, model);
        },
        onCombination);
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

} // namespace

std::string ScriptCommentText(std::string_view utf8, TScriptLanguage language, std::size_t maxBytes)
{
    std::string text;
    bool cut = false;
    if (utf8.size() > maxBytes) {
        utf8 = utf8.substr(0, CharacterStart(utf8, maxBytes - std::min(maxBytes, Ellipsis.size())));
        cut = true;
    }
    text.reserve(utf8.size() + Ellipsis.size());
    for (const char c : utf8) text += IsControl(static_cast<unsigned char>(c)) ? ' ' : c;
    // A Pawn line whose last character (blanks aside) is a backslash goes on
    // in the next line, which would join the next entry to the comment.
    const auto trailing = [&](char c) { return c == ' ' || (language == TScriptLanguage::Pawn && c == '\\'); };
    while (!text.empty() && trailing(text.back())) text.pop_back();
    if (cut) text += Ellipsis;
    return text;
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
    const std::vector<TGameSlot>& slots = dump.Reading.Slots();
    if (!AppendPawnHead(out.Text, dump.FileName, slots.size())) return;
    const TTextCodec& codec = dump.File.Codec();
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const std::uint32_t color = slots[index].Color();
        AppendPawnEntry(out.Text, slots[index].HasColor() ? &color : nullptr, index + 1 == slots.size(), index,
                        CommentOf(dump.Reading.Comment(index), codec, TScriptLanguage::Pawn));
        out.Spill();
    }
    out.Text += "};\n";
}

void WriteLuaGameColors(const TGameDump& dump, TOutputSink& out)
{
    AppendLuaHead(out.Text, dump.FileName);
    const std::vector<TGameSlot>& slots = dump.Reading.Slots();
    const TTextCodec& codec = dump.File.Codec();
    const bool keyed = slots.size() <= MaxLuaKeyedRows;
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const std::uint32_t color = slots[index].Color();
        AppendLuaEntry(out.Text, slots[index].HasColor() ? &color : nullptr, keyed, index,
                       CommentOf(dump.Reading.Comment(index), codec, TScriptLanguage::Lua));
        out.Spill();
    }
    out.Text += "}\n";
}

void WriteMtaVehicles(const TVehicleDump& dump, TOutputSink& out)
{
    out.Text += MtaHeading(dump);
    ForEachWrittenCombination(
        dump,
        [&](const TVehicle& vehicle, std::uint16_t) {
            // "# ", the name, "\n".
            out.Text += "# " + FileComment(vehicle.Name, dump.Codec, TScriptLanguage::Conf, MaxMtaLineBytes - 3) + "\n";
        },
        [&](std::uint16_t model, std::span<const std::uint32_t> colors) {
            AppendDecimal(out.Text, model);
            for (const std::uint32_t color : colors) {
                out.Text += ' ';
                AppendDecimal(out.Text, color);
            }
            out.Text += '\n';
            out.Spill();
        });
    // MTA's read after the last line finds this line still in its buffer and skips it.
    out.Text += "# Ende\n";
}

void WritePawnVehicles(const TVehicleDump& dump, TOutputSink& out)
{
    out.Text += "// Fahrzeugfarben aus " + HeadingFiles(dump, TScriptLanguage::Pawn) + "\n";
    // Each combination is written once the next one is known to follow, so
    // the last has no comma behind it.
    std::string pending;
    bool any = false;
    const auto flush = [&](bool more) {
        if (pending.empty()) return;
        out.Text += pending;
        out.Text += more ? ",\n" : "\n";
        pending.clear();
        out.Spill();
    };
    std::string heading;
    ForEachWrittenCombination(
        dump,
        [&](const TVehicle& vehicle, std::uint16_t) {
            heading = "    // " + FileComment(vehicle.Name, dump.Codec, TScriptLanguage::Pawn) + "\n";
        },
        [&](std::uint16_t model, std::span<const std::uint32_t> colors) {
            if (!any) out.Text += "new const VehicleColourCombos[][5] = {\n";
            any = true;
            flush(true);
            out.Text += heading;
            heading.clear();
            pending = "    {";
            AppendDecimal(pending, model);
            for (std::size_t i = 0; i < 4; ++i) {
                pending += ", ";
                AppendDecimal(pending, i < colors.size() ? static_cast<std::int64_t>(colors[i]) : -1);
            }
            pending += '}';
        });
    // Pawn has no empty array: without a combination one of model -1, which
    // matches no vehicle, lets a script using the array compile.
    if (!any) out.Text += "new const VehicleColourCombos[][5] = {\n    // keine Fahrzeuge\n    {-1, -1, -1, -1, -1}\n";
    flush(false);
    out.Text += "};\n";
}

} // namespace Quorvels
