// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "GameFormats.h"

#include <new>

#include "ColorLine.h"
#include "DecodedText.h"
#include "DumpFiles.h"
#include "DumpFormats.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "DumpText.h"
#include "GameCheck.h"
#include "Strings.h"
#include "TError.h"
#include "TFileBuffer.h"

namespace Quorvels {

namespace {

// A slot's component as a number, or `none` without a value.
void AppendComponent(std::string& out, const TGameSlot& slot, int component, std::string_view none)
{
    // The shift binds tighter than the &, so this tests bit `component` of Known: bit 0 is red, 1
    // green, 2 blue. With Known 5 (binary 101), red and blue are printed and green becomes `none`.
    if ((slot.Known >> component & 1u) != 0)
        AppendDecimal(out, slot.Value[component]);
    else
        out += none;
}

// The placeholder is the caller's because the formats differ: tsv passes "-", csv an empty string.
// Json has to quote a code but not null, so it makes that choice itself.
void AppendHexOr(std::string& out, const TGameSlot& slot, std::string_view none)
{
    if (slot.HasColor())
        AppendHexCode(out, slot.Color());
    else
        out += none;
}

} // namespace

void WriteTsvGameColors(const TGameDump& dump, TOutputSink& out)
{
    const std::span<const TGameSlot> slots = dump.Reading.Slots();
    for (std::size_t index = 0; index < slots.size(); ++index) {
        AppendDecimal(out.Text, static_cast<std::int64_t>(index));
        out.Text += '\t';
        AppendHexOr(out.Text, slots[index], "-");
        for (int c = 0; c < 3; ++c) {
            out.Text += '\t';
            AppendComponent(out.Text, slots[index], c, "");
        }
        // Without a comment its tab is left out too, so a row has five columns or six. The comment
        // goes in as the file's bytes, escaped but not converted, unlike in csv and json.
        if (const std::string_view comment = dump.Reading.Comment(index); !comment.empty()) {
            out.Text += '\t';
            AppendTsvEscaped(out.Text, comment);
        }
        out.Text += '\n';
        out.Spill();
    }
}

void WriteCsvGameColors(const TGameDump& dump, TOutputSink& out)
{
    out.Text += "number,line,hex,red,green,blue,comment\r\n";
    const std::span<const TGameSlot> slots = dump.Reading.Slots();
    const TTextCodec& codec = dump.File.Codec();
    for (std::size_t index = 0; index < slots.size(); ++index) {
        AppendDecimal(out.Text, static_cast<std::int64_t>(index));
        out.Text += ',';
        AppendDecimal(out.Text, slots[index].Line);
        out.Text += ',';
        AppendHexOr(out.Text, slots[index], "");
        for (int c = 0; c < 3; ++c) {
            out.Text += ',';
            AppendComponent(out.Text, slots[index], c, "");
        }
        out.Text += ',';
        // Written even when the comment is empty, so each record keeps the seven fields the header
        // names.
        AppendCsvField(out.Text, codec.ToUtf8(dump.Reading.Comment(index)));
        out.Text += "\r\n";
        out.Spill();
    }
}

void WriteJsonGameColors(const TGameDump& dump, TOutputSink& out)
{
    const TGameReading& reading = dump.Reading;
    const std::span<const TGameSlot> slots = reading.Slots();
    const TTextCodec& codec = dump.File.Codec();
    AppendJsonHead(out.Text, dump.FileName, codec, "colors", GameProfileName(reading.Profile()));
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const TGameSlot& slot = slots[index];
        // The comma goes in front of each entry but the first, so none is left dangling before the
        // closing bracket.
        out.Text += index == 0 ? "\n    {\"number\": " : ",\n    {\"number\": ";
        AppendDecimal(out.Text, static_cast<std::int64_t>(index));
        out.Text += ", \"line\": ";
        AppendDecimal(out.Text, slot.Line);
        out.Text += ", \"hex\": ";
        if (slot.HasColor()) {
            out.Text += '"';
            AppendHexCode(out.Text, slot.Color());
            out.Text += '"';
        } else {
            out.Text += "null";
        }
        // An unknown component becomes null instead of being dropped, which keeps the positions
        // fixed: red 10 and blue 30 without a green give [10, null, 30].
        out.Text += ", \"rgb\": [";
        for (int c = 0; c < 3; ++c) {
            if (c > 0) out.Text += ", ";
            AppendComponent(out.Text, slot, c, "null");
        }
        out.Text += ']';
        constexpr std::string_view names[3] = {", \"red\": ", ", \"green\": ", ", \"blue\": "};
        for (int c = 0; c < 3; ++c) {
            out.Text += names[c];
            AppendComponent(out.Text, slot, c, "null");
        }
        if (const std::string_view comment = reading.Comment(index); !comment.empty()) {
            out.Text += ", \"comment\": ";
            AppendJsonString(out.Text, codec.ToUtf8(comment));
        }
        out.Text += ", \"notes\": [";
        const std::vector<std::string> notes = GameSlotNotes(reading, index);
        for (std::size_t i = 0; i < notes.size(); ++i) {
            if (i > 0) out.Text += ", ";
            AppendJsonString(out.Text, notes[i]);
        }
        out.Text += "]}";
        out.Spill();
    }
    AppendJsonListEnd(out.Text, slots.empty());
    out.Text += ",\n  \"error\": ";
    // Room() is also the index of the first slot that does not fit. With room for 4 and 5 slots,
    // slots[4] supplies the line; with exactly 4 there is no such element, so the size must be
    // tested before indexing.
    if (slots.size() <= reading.Room()) {
        out.Text += "null";
    } else {
        out.Text += "{\"message\": ";
        AppendJsonString(out.Text, GameRoomText(reading));
        out.Text += ", \"line\": ";
        AppendDecimal(out.Text, slots[reading.Room()].Line);
        out.Text += '}';
    }
    out.Text += "\n}\n";
}

void WriteGplGameColors(const TGameDump& dump, TOutputSink& out)
{
    AppendGplHead(out.Text, dump.FileName);
    const std::span<const TGameSlot> slots = dump.Reading.Slots();
    // Slots without a colour are skipped, but `index` stays the slot's own number: if only slots 0
    // and 2 have colours, they are passed on as 0 and 2.
    for (std::size_t index = 0; index < slots.size(); ++index)
        if (slots[index].HasColor())
            AppendGplColor(out, slots[index].Color(), dump.Reading.Comment(index), index, dump.File.Codec());
}

void WriteGameColorCount(const TGameDump& dump, TOutputSink& out)
{
    AppendDecimal(out.Text, static_cast<std::int64_t>(dump.Reading.SlotCount()));
    out.Text += '\n';
}

bool WriteGameError(std::string_view name, std::size_t line, std::string_view message)
{
    return WriteMessage(TerminalText(name) + ":" + NumberText(line) + ": Fehler: " + std::string(message));
}

// The dump refers to objects that live only for this call, so `run` must not keep it. Errors other
// than running out of memory pass through to the caller.
int DumpGameFile(std::string_view name, TGameProfile profile, const std::function<int(const TGameDump&)>& run)
{
    TFileBuffer lines;
    if (const std::optional<int> failed = ReadReportedFile(name, lines, TFileBuffer::TExtent::Whole)) return *failed;
    try {
        // Takes over the buffer, so `lines` must not be used after this. Loading, the game's
        // reading and `run` all sit inside the try, so memory running out in any of them is
        // reported with the file's name.
        const TLoadedFile file(std::move(lines));
        return run({name, file, file.Game(profile)});
    } catch (const std::bad_alloc&) {
        return ReportOutOfMemory(name);
    }
}

bool WriteGameOutput(const TGameDump& dump, const std::function<void(TOutputSink&)>& write)
{
    try {
        TOutputSink out(WriteOut);
        write(out);
        // The sink's remaining text has to reach WriteOut before FinishOut() completes standard
        // output.
        out.Flush();
        FinishOut();
        return true;
    } catch (const std::bad_alloc&) {
        // Memory that ran out while the rows were written: the file is still named.
        FinishOut();
        (void)ReportOutOfMemory(dump.FileName);
        return false;
    }
}

int DumpGameColors(std::string_view name, TGameProfile profile, TGameColorWriter write)
{
    return DumpGameFile(name, profile, [write](const TGameDump& dump) {
        // The rows are written first, those past the room included, and the error follows. A
        // failed write returns ExitFailed at once, ahead of ExitBrokenFile.
        if (!WriteGameOutput(dump, [&](TOutputSink& out) { write(dump, out); })) return int{ExitFailed};
        const TGameReading& reading = dump.Reading;
        if (reading.Slots().size() <= reading.Room()) return int{ExitOk};
        if (!WriteGameError(dump.FileName, reading.Slots()[reading.Room()].Line, GameRoomText(reading))) return int{ExitFailed};
        return int{ExitBrokenFile};
    });
}

} // namespace Quorvels
