// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TVehicleListModel.h"

#include <QFont>
#include <QPalette>

#include <climits>

#include "TColorTableModel.h"
#include "VehicleCheck.h"
#include "WindowText.h"

namespace {

constexpr int NameColumn = 0;
constexpr int SectionColumn = 1;
constexpr int CombinationColumn = 2;

} // namespace

TVehicleListModel::TVehicleListModel(const Quorvels::TColorTable& table, QObject* parent)
    : QAbstractTableModel(parent), Table(table)
{
    BeginReload();
    EndReload();
}

int TVehicleListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Rows.size());
}

int TVehicleListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

int TVehicleListModel::AllVehicles() const noexcept
{
    return static_cast<int>(Names.size());
}

bool TVehicleListModel::HasSections() const
{
    return Table.Vehicles().HasSections();
}

const Quorvels::TVehicle& TVehicleListModel::VehicleOf(const TRow& row) const
{
    return Table.Vehicles().Vehicles()[row.Vehicle];
}

QVariant TVehicleListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TRow& row = Rows[static_cast<std::size_t>(index.row())];
    const Quorvels::TVehicleTable& vehicles = Table.Vehicles();
    const Quorvels::TVehicle& vehicle = VehicleOf(row);
    const int column = index.column();
    if (column < FirstColorColumn) {
        switch (role) {
        case Qt::DisplayRole:
            // A vehicle's section stands on its first combination only; its
            // name on each, so a row at the view's top still says whose it is.
            if (column == SectionColumn && row.Combination > 0)
                return QString();
            [[fallthrough]];
        case Qt::AccessibleTextRole:
            if (column == NameColumn)
                return Names[row.Vehicle];
            if (column == SectionColumn) {
                const std::string_view section = Quorvels::SectionName(vehicle.Section);
                return QString::fromLatin1(section.data(), static_cast<qsizetype>(section.size()));
            }
            return QString::number(row.Combination + 1);
        case Qt::ToolTipRole:
            return QStringLiteral("Zeile %1").arg(vehicle.Line);
        case Qt::ForegroundRole:
            // The repeated name is quieter than the first.
            if (column == NameColumn && row.Combination > 0)
                return QPalette().brush(QPalette::PlaceholderText);
            return {};
        default:
            return {};
        }
    }

    const std::size_t size = Quorvels::CombinationSize(vehicle.Section);
    const auto slot = static_cast<std::size_t>(column - FirstColorColumn);
    if (slot >= size)
        return {};
    const std::uint32_t color = vehicles.Numbers(vehicle)[row.Combination * size + slot];
    std::uint32_t value = 0;
    const bool hasValue = vehicles.ColorValue(color, value);
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(color);
    case Qt::FontRole:
        // The colour the list follows stands out.
        if (ColorFilter >= 0 && static_cast<long long>(color) == ColorFilter) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case ColorNumberRole:
        return QVariant::fromValue(static_cast<qlonglong>(color));
    case TColorTableModel::SwatchRole:
        if (hasValue)
            return QVariant::fromValue(static_cast<uint>(value));
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        if (const QString notLoaded = NotLoadedText(color); !notLoaded.isEmpty())
            return notLoaded;
        if (hasValue)
            return QStringLiteral("Farbe %1 · %2").arg(color).arg(HexCodeText(value));
        if (color < vehicles.ColorCount())
            return QStringLiteral("Farbe %1 · ohne Farbwert").arg(color);
        return QStringLiteral("Farbe %1 fehlt: %2")
            .arg(color)
            .arg(QString::fromStdString(Quorvels::ColorRangeText(vehicles.ColorCount())));
    }
    default:
        return {};
    }
}

QVariant TVehicleListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn: return QStringLiteral("Fahrzeug");
    case SectionColumn: return QStringLiteral("Abschnitt");
    case CombinationColumn: return QStringLiteral("Kombination");
    default: return QStringLiteral("Farbe %1").arg(section - FirstColorColumn + 1);
    }
}

Qt::ItemFlags TVehicleListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TVehicleListModel::SetNameFilter(const QString& text)
{
    if (text == NameFilter)
        return;
    NameFilter = text;
    Rebuild();
}

void TVehicleListModel::SetColorFilter(long long color)
{
    if (color == ColorFilter)
        return;
    ColorFilter = color;
    Rebuild();
}

void TVehicleListModel::BeginReload()
{
    beginResetModel();
    Rows.clear();
    Names.clear();
    Shown = 0;
}

void TVehicleListModel::EndReload()
{
    // Read on first use: a file's vehicles cost nothing until this window asks.
    try {
        const Quorvels::TVehicleTable& vehicles = Table.Vehicles();
        Names.reserve(vehicles.Vehicles().size());
        for (const Quorvels::TVehicle& vehicle : vehicles.Vehicles())
            Names.push_back(FileText(vehicle.Name, Table, TColorTableModel::CellTextLimit));
        FillRows();
    } catch (...) {
        Rows.clear();
        Names.clear();
        Shown = 0;
        endResetModel();
        throw;
    }
    endResetModel();
}

void TVehicleListModel::Rebuild()
{
    beginResetModel();
    FillRows();
    endResetModel();
}

void TVehicleListModel::FillRows()
{
    Rows.clear();
    Shown = 0;
    const Quorvels::TVehicleTable& vehicles = Table.Vehicles();
    for (std::size_t index = 0; index < vehicles.Vehicles().size() && index < Names.size(); ++index) {
        if (ColorFilter >= 0 && !vehicles.Uses(index, static_cast<std::uint64_t>(ColorFilter)))
            continue;
        if (!NameFilter.isEmpty() && !Names[index].contains(NameFilter, Qt::CaseInsensitive))
            continue;
        ++Shown;
        const std::size_t combinations = vehicles.Vehicles()[index].CombinationCount();
        for (std::size_t combination = 0; combination < combinations && Rows.size() < INT_MAX; ++combination)
            Rows.push_back({static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(combination)});
    }
}

QString TVehicleListModel::NotLoadedText(std::uint64_t color) const
{
    // A load that stopped at a line kept the rows up to it, that line's last.
    if (Table.RowCount() == 0 || Table.SwatchCount() >= Table.RowCount() || color < Table.RowCount())
        return {};
    const Quorvels::TVehicleTable& vehicles = Table.Vehicles();
    const std::size_t line = vehicles.ColorLine(color);
    const std::size_t stopLine = vehicles.ColorLine(Table.RowCount() - 1);
    if (line == 0 || stopLine == 0)
        return {};
    return QStringLiteral("Farbe %1: Zeile %2 steht nach dem Fehler in Zeile %3 und ist nicht geladen")
        .arg(color)
        .arg(line)
        .arg(stopLine);
}

int TVehicleListModel::FirstRowOfLine(std::size_t line) const
{
    const Quorvels::TVehicleTable& vehicles = Table.Vehicles();
    for (std::size_t row = 0; row < Rows.size(); ++row)
        if (vehicles.Vehicles()[Rows[row].Vehicle].Line == line)
            return static_cast<int>(row);
    return -1;
}

bool TVehicleListModel::HasVehicleAtLine(std::size_t line) const
{
    for (const Quorvels::TVehicle& vehicle : Table.Vehicles().Vehicles())
        if (vehicle.Line == line)
            return true;
    return false;
}

TVehicleListModel::TCombination TVehicleListModel::CombinationAt(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= Rows.size())
        return {};
    return {Rows[static_cast<std::size_t>(row)].Vehicle, Rows[static_cast<std::size_t>(row)].Combination, true};
}

int TVehicleListModel::RowOf(const TCombination& combination) const
{
    if (!combination.Valid)
        return -1;
    for (std::size_t row = 0; row < Rows.size(); ++row)
        if (Rows[row].Vehicle == combination.Vehicle && Rows[row].Combination == combination.Combination)
            return static_cast<int>(row);
    return -1;
}
