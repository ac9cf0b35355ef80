// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TColorTableModel.h"

#include <climits>
#include <string>

#include "ColorLine.h"


namespace {

const QString Ellipsis = QStringLiteral("…");

// The first `limit` bytes of `bytes`, drawn back to the start of a UTF-8
// sequence the cut would split (a code page's text loses at most three bytes).
std::string_view Head(std::string_view bytes, std::size_t limit)
{
    std::size_t cut = limit;
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80; ++back)
        --cut;
    return bytes.substr(0, cut);
}

// `bytes` as characters, at most `limit` bytes of them, with "…" for the cut.
// A text cut short is decoded by its head alone.
QString ToQString(std::string_view bytes, const Quorvels::TColorTable& table, std::size_t limit)
{
    const bool cut = bytes.size() > limit;
    if (cut)
        bytes = Head(bytes, limit);
    // Most texts are plain ASCII, which needs no decoding pass.
    bool ascii = true;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    QString text;
    if (ascii) {
        text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } else {
        const std::string utf8 = table.Codec().ToUtf8(bytes);
        text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    return cut ? text + Ellipsis : text;
}

} // namespace

TColorTableModel::TColorTableModel(const Quorvels::TColorTable& table, QObject* parent)
    : QAbstractTableModel(parent), Table(table)
{
}

int TColorTableModel::Rows() const noexcept
{
    const std::size_t rows = Table.RowCount();
    return rows > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(rows);
}

QModelIndex TColorTableModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || column >= ColumnCount || row >= Rows())
        return {};
    return createIndex(row, column);
}

bool TColorTableModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && Rows() > 0;
}

int TColorTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Rows();
}

int TColorTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TColorTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // Column 0 is the colour number, which is the row's index in its load.
        if (column == 0)
            return QString::number(index.row());
        // Called while painting: an error here must not reach Qt's event loop.
        try {
            return CellText(row, column);
        } catch (...) {
            return QString();
        }
    case Qt::AccessibleTextRole:
        // Read out as words: the tabs that align a comment are blanks to a listener.
        if (column == 0)
            return {};
        try {
            return CellText(row, column).replace(QLatin1Char('\t'), QLatin1Char(' '));
        } catch (...) {
            return QString();
        }
    case Qt::ToolTipRole:
        try {
            return ToolTip(index.row());
        } catch (...) {
            return {};
        }
    case Qt::AccessibleDescriptionRole:
        // A screen reader names the swatch's colour by its hex code.
        if (column == 0) {
            const QString hex = HexCode(index.row());
            if (!hex.isEmpty())
                return hex;
        }
        return {};
    case SwatchRole:
        if (column == 0) {
            std::uint32_t color = 0;
            if (RowSwatch(row, color))
                return QVariant::fromValue(static_cast<uint>(color));
        }
        return {};
    default:
        return {};
    }
}

QString TColorTableModel::CellText(std::size_t row, int column) const
{
    const Quorvels::TColorRow& cut = CutRow(row);
    const int text = column - 1;
    return ToQString(text < cut.TextCount ? cut.Texts[text] : std::string_view(), Table, CellTextLimit);
}

const Quorvels::TColorRow& TColorTableModel::CutRow(std::size_t row) const
{
    if (row != CutRowNumber) {
        CutRowValue = Table.Row(row);
        CutRowNumber = row;
    }
    return CutRowValue;
}

bool TColorTableModel::RowSwatch(std::size_t row, std::uint32_t& color) const
{
    if (row >= Table.RowCount())
        return false;
    const Quorvels::TColorRow& cut = CutRow(row);
    if (!cut.HasImageIndex || !cut.HasSwatch)
        return false;
    color = cut.Swatch;
    return true;
}

QString TColorTableModel::LineText(int row) const
{
    return ToQString(Table.Line(static_cast<std::size_t>(row)), Table, LineTextLimit);
}

QString TColorTableModel::HexCode(int row) const
{
    std::uint32_t color = 0;
    if (!RowSwatch(static_cast<std::size_t>(row), color))
        return {};
    std::string hex;
    Quorvels::AppendHexCode(hex, color);
    return QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size()));
}

std::size_t TColorTableModel::FileLine(int row) const noexcept
{
    return LineNumbers.Line(static_cast<std::size_t>(row));
}

QString TColorTableModel::ToolTip(int row) const
{
    const QString line = QStringLiteral("Zeile %1").arg(FileLine(row));
    const QString hex = HexCode(row);
    return hex.isEmpty() ? line : hex + QStringLiteral(" · ") + line;
}

QVariant TColorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0: return QStringLiteral("Farbe Nr.");
    case 1: return QStringLiteral("Rot");
    case 2: return QStringLiteral("Grün");
    case 3: return QStringLiteral("Blau");
    case 4: return QStringLiteral("Kommentar");
    default: return {};
    }
}

Qt::ItemFlags TColorTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
