// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "WindowText.h"

#include <QLocale>
#include <QStringList>

#include <string>

#include "DecodedText.h"
#include "VehicleLine.h"

namespace Quorvels {

// Turns file bytes, numbers and colours into the text that windows show. VehicleToolTipLine builds
// on the others: each name goes through FileText, which decodes it with the table's codec and cuts
// it, and the count of the names left out goes through CountText. No call depends on an earlier
// one; the only thing kept between calls is CountText's locale.
QString FileText(std::string_view bytes, const Quorvels::TColorTable& table, std::size_t limit)
{
    // A text cut short is decoded by its head alone, never half a character.
    const bool cut = bytes.size() > limit;
    if (cut)
        bytes = bytes.substr(0, Quorvels::CharacterStart(bytes, limit));
    // Most texts are plain ASCII, which needs no decoding pass.
    QString text;
    if (Quorvels::IsAscii(bytes)) {
        text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } else {
        const std::string utf8 = table.Codec().ToUtf8(bytes);
        text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    // The ellipsis comes on top of `limit`, which counts the undecoded bytes.
    return cut ? text + QString::fromUtf8(Quorvels::Ellipsis.data(), Quorvels::Ellipsis.size()) : text;
}

QString CutMiddle(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    return QString::fromStdString(Quorvels::CutInTheMiddle(text.toStdString(), static_cast<std::size_t>(limit)));
}

// Copies the text character by character and breaks a line once it holds ToolTipColumns
// characters; `lineStart` is where the current line begins in `wrapped`. With 10 columns, "Audi
// Coupe rot" is full after "Coupe", so the blank at 4 becomes the break and "Coupe rot" goes on
// from 5.
QString WrapToolTip(const QString& text)
{
    QString wrapped;
    wrapped.reserve(text.size() + text.size() / ToolTipColumns);
    qsizetype lineStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        wrapped += text[at];
        if (text[at] == QLatin1Char('\n')) {
            lineStart = wrapped.size();
            continue;
        }
        // A full line that ends the text, or has the text's own break next, gets no second break,
        // which would leave an empty line.
        if (wrapped.size() - lineStart < ToolTipColumns || at + 1 == text.size() || text[at + 1] == QLatin1Char('\n'))
            continue;
        // The line is full: broken after its last blank, else here.
        const qsizetype blank = wrapped.lastIndexOf(QLatin1Char(' '));
        // The search covers all of `wrapped`, so a blank at or before the line's start, or none
        // (-1), does not count.
        if (blank > lineStart) {
            wrapped[blank] = QLatin1Char('\n');
            lineStart = blank + 1;
        } else {
            wrapped += QLatin1Char('\n');
            lineStart = wrapped.size();
        }
    }
    return wrapped;
}

QString CountText(long long count)
{
    // Built on the first call and shared after that; it groups digits with dots, so 12345 gives
    // "12.345".
    static const QLocale German(QLocale::German, QLocale::Germany);
    return German.toString(count);
}

QString HexCodeText(std::uint32_t color)
{
    std::string hex;
    Quorvels::AppendHexCode(hex, color);
    return QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size()));
}

QString VehicleToolTipLine(const Quorvels::TColorTable& table, std::size_t color)
{
    const Quorvels::TVehicleTable& vehicles = table.Vehicles();
    if (!vehicles.HasSections())
        return {};
    // A name in both "car" and "car4", or repeated, is one vehicle here.
    const TToolTipVehicles shown = ToolTipVehicles(vehicles, color, Quorvels::SameVehicleName);
    // Sections without a vehicle for this colour are said in words; a table without sections gives
    // an empty string.
    if (shown.Names.empty())
        return QStringLiteral("Keine Fahrzeuge");
    QStringList names;
    for (const std::string_view name : shown.Names)
        names << FileText(name, table, CellTextLimit);
    QString line = QStringLiteral("Fahrzeuge: ") + names.join(QStringLiteral(", "));
    if (shown.More == 1)
        line += QStringLiteral(" und 1 weiteres");
    else if (shown.More > 1)
        line += QStringLiteral(" und %1 weitere").arg(CountText(static_cast<long long>(shown.More)));
    return line;
}

} // namespace Quorvels
