// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ScriptFormats.h"

#include <cstdint>
#include <span>

#include "DumpText.h"
#include "Strings.h"

using namespace Quorvels;

namespace {

bool IsUtf8Continuation(char c) noexcept
{
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// The characters of the file's `bytes`, decoded, as ScriptCommentText makes
// them; only the start a comment can keep is decoded, however long the text.
std::string FileComment(std::string_view bytes, const TTextCodec& codec, TScriptLanguage language)
{
    return ScriptCommentText(codec.ToUtf8Head(bytes, MaxScriptCommentBytes + 1), language);
}

// A row's comment without its "#" and the blanks behind it.
std::string RowComment(const TColorRow& row, const TTextCodec& codec, TScriptLanguage language)
{
    if (row.TextCount < 4) return {};
    std::string_view comment = row.Texts[3];
    if (!comment.empty() && comment[0] == '#') comment.remove_prefix(1);
    return FileComment(Trim(comment), codec, language);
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
std::string NameComment(std::string_view name, TScriptLanguage language)
{
    return ScriptCommentText(TTextCodec::NameText(name), language);
}

void WritePawnRows(const TColorTable& table, const TRowRange& range, TOutputSink& out)
{
    constexpr char Digits[] = "0123456789ABCDEF";
    const TTextCodec& codec = table.Codec();
    const std::size_t last = table.RowCount() - 1;
    for (std::size_t index = range.From; index < range.To; ++index) {
        const TColorRow row = table.Row(index);
        char entry[] = "    0x00000000, ";
        if (HasHexCode(row)) {
            // 0xRRGGBBAA, opaque.
            const std::uint32_t rgba = (row.Swatch & 0xFFu) << 24 | ((row.Swatch >> 8) & 0xFFu) << 16
                | ((row.Swatch >> 16) & 0xFFu) << 8 | 0xFFu;
            for (int digit = 0; digit < 8; ++digit) entry[6 + digit] = Digits[(rgba >> (28 - 4 * digit)) & 0xFu];
        }
        if (index == last) entry[14] = ' '; // no comma behind the last entry
        out.Text += entry;
        AppendRowComment(out.Text, "// ", index, RowComment(row, codec, TScriptLanguage::Pawn));
        out.Spill();
    }
}

void WriteLuaRows(const TColorTable& table, const TRowRange& range, TOutputSink& out)
{
    const TTextCodec& codec = table.Codec();
    for (std::size_t index = range.From; index < range.To; ++index) {
        const TColorRow row = table.Row(index);
        out.Text += "  [";
        AppendDecimal(out.Text, static_cast<std::int64_t>(index));
        out.Text += "] = ";
        if (HasHexCode(row)) {
            out.Text += "{ ";
            for (const unsigned shift : {0u, 8u, 16u}) {
                if (shift != 0) out.Text += ", ";
                AppendDecimal(out.Text, static_cast<std::int64_t>((row.Swatch >> shift) & 0xFFu));
            }
            out.Text += " }, ";
        } else {
            out.Text += "false, ";
        }
        AppendRowComment(out.Text, "-- ", index, RowComment(row, codec, TScriptLanguage::Lua));
        out.Spill();
    }
}

// The combinations of the vehicles the IDE lists, in file order:
// onVehicle(vehicle, model) before each vehicle line's first,
// onCombination(model, colours) for each.
template <class OnVehicle, class OnCombination>
void ForEachCombination(const TVehicleDump& dump, OnVehicle&& onVehicle, OnCombination&& onCombination)
{
    if (dump.Models == nullptr) return;
    ForEachVehicle(dump, [&](const TVehicle& vehicle, std::span<const std::uint32_t> numbers, std::size_t index) {
        const std::optional<std::uint16_t> model = dump.Models->Model(index);
        if (!model) return;
        onVehicle(vehicle, *model);
        const std::size_t size = CombinationSize(vehicle.Section);
        for (std::size_t at = 0; at + size <= numbers.size(); at += size) onCombination(*model, numbers.subspan(at, size));
    });
}

std::string HeadingFiles(const TVehicleDump& dump, TScriptLanguage language)
{
    return NameComment(dump.FileName, language) + " und " + NameComment(dump.IdeName, language);
}

} // namespace

std::string ScriptCommentText(std::string_view utf8, TScriptLanguage language)
{
    std::string text;
    bool cut = false;
    if (utf8.size() > MaxScriptCommentBytes) {
        std::size_t keep = MaxScriptCommentBytes - Ellipsis.size();
        while (keep > 0 && IsUtf8Continuation(utf8[keep])) --keep;
        utf8 = utf8.substr(0, keep);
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
    out.Text += "// Farben aus " + NameComment(load.FileName, TScriptLanguage::Pawn) + "\n";
    // Pawn has no empty array of a size: a table without colours gives none.
    if (table.RowCount() == 0) {
        out.Text += "// keine Farben\n";
        return;
    }
    out.Text += "new const VehicleColoursTableRGBA[";
    AppendDecimal(out.Text, static_cast<std::int64_t>(table.RowCount()));
    out.Text += "] = {\n";
    WriteRowChunks(table, false, split, out,
                   [&](const TRowRange& range, TOutputSink& sink) { WritePawnRows(table, range, sink); });
    out.Text += "};\n";
}

void WriteLuaColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out)
{
    const TColorTable& table = load.Table;
    out.Text += "-- Farben aus " + NameComment(load.FileName, TScriptLanguage::Lua) + "\nreturn {\n";
    WriteRowChunks(table, false, split, out,
                   [&](const TRowRange& range, TOutputSink& sink) { WriteLuaRows(table, range, sink); });
    out.Text += "}\n";
}

void WriteMtaVehicles(const TVehicleDump& dump, TOutputSink& out)
{
    out.Text += "# Fahrzeugfarben aus " + HeadingFiles(dump, TScriptLanguage::Conf) + "\n";
    ForEachCombination(
        dump,
        [&](const TVehicle& vehicle, std::uint16_t) {
            out.Text += "# " + FileComment(vehicle.Name, dump.Codec, TScriptLanguage::Conf) + "\n";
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
    ForEachCombination(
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
    flush(false);
    out.Text += any ? "};\n" : "// keine Fahrzeuge\n";
}
