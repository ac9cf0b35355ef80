// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TColorTableModel.h"

#include <climits>
#include <string>

#include "ColorLine.h"
#include "ColorLoader.h"

namespace {

QString ToQString(std::string_view bytes, const Quorvels::TColorTable& table)
{
    // Most texts are plain ASCII, which needs no decoding pass.
    bool ascii = true;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::string text = table.Codec().ToUtf8(bytes);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TColorTableModel::TColorTableModel(QObject* parent) : QAbstractTableModel(parent) {}

bool TColorTableModel::Load(const std::filesystem::path& name)
{
    beginResetModel();
    struct TEndReset {
        TColorTableModel& Model;
        ~TEndReset()
        {
            Model.LineNumbers.Reset();
            Model.endResetModel();
        }
    } endReset{*this};
    return Quorvels::LoadColorFile(name, ColorTable);
}

std::optional<std::uint32_t> TColorTableModel::ColorValue(int row) const noexcept
{
    std::uint32_t color = 0;
    if (row < 0 || !ColorTable.RowSwatch(static_cast<std::size_t>(row), color))
        return std::nullopt;
    return color;
}

int TColorTableModel::Rows() const noexcept
{
    const std::size_t rows = ColorTable.RowCount();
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
            return ToQString(ColorTable.Text(row, column - 1), ColorTable);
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
            if (const std::optional<std::uint32_t> color = ColorValue(index.row()))
                return QVariant::fromValue(static_cast<uint>(*color));
        }
        return {};
    default:
        return {};
    }
}

QString TColorTableModel::LineText(int row) const
{
    return ToQString(ColorTable.Line(static_cast<std::size_t>(row)), ColorTable);
}

QString TColorTableModel::HexCode(int row) const
{
    const std::optional<std::uint32_t> color = ColorValue(row);
    if (!color)
        return {};
    std::string hex;
    Quorvels::AppendHexCode(hex, *color);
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
