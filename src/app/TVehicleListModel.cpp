// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TVehicleListModel.h"

#include <QFont>
#include <QPalette>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "DecodedText.h"
#include "TColorTableModel.h"
#include "VehicleCheck.h"
#include "WindowText.h"

namespace Quorvels {

namespace {

// Turns the vehicle table into a flat list of rows, one per colour combination, without copying
// cell text. FillRows picks the vehicles that pass the colour and name filters and records each
// one's first row in RowStarts; RowAt turns a row back into vehicle and combination for data, and
// RowOf goes the other way. Filter changes, new model numbers and reloads each refill the rows
// inside a model reset. BeginReload must come before the table changes and EndReload after, since
// the rows hold only indices into it.
constexpr int NameColumn = 0;
constexpr int SectionColumn = 1;
constexpr int CombinationColumn = 2;

// Unlike std::tolower this does not depend on the locale and is defined for negative chars: bytes
// outside A to Z pass unchanged.
char FoldAscii(char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` holds `folded` (lower-case ASCII) with ASCII case ignored.
bool ContainsFolded(std::string_view text, std::string_view folded) noexcept
{
    if (folded.size() > text.size())
        return false;
    // Only `text` is folded here, so the caller must have folded the other side. An empty `folded`
    // matches at once, even in an empty text.
    for (std::size_t at = 0; at + folded.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < folded.size() && FoldAscii(text[at + i]) == folded[i])
            ++i;
        if (i == folded.size())
            return true;
    }
    return false;
}

} // namespace

TVehicleListModel::TVehicleListModel(const Quorvels::TColorTable& table, QObject* parent)
    : QAbstractTableModel(parent), Table(table)
{
    BeginReload();
    EndReload();
}

// Colors has to be set before the reload pair runs: both Vehicles and ReadModels take their data
// from it.
TVehicleListModel::TVehicleListModel(const TColorTableModel& colors, QObject* parent)
    : QAbstractTableModel(parent), Table(colors.Table()), Colors(&colors)
{
    BeginReload();
    EndReload();
}

// The colour model, when set, is the source of the vehicles; otherwise the colour table is.
// Indices in ShownList are valid only for the table returned here, so a change of source needs the
// rows refilled.
const Quorvels::TVehicleTable& TVehicleListModel::Vehicles() const
{
    return Colors != nullptr ? Colors->Vehicles() : Table.Vehicles();
}

int TVehicleListModel::rowCount(const QModelIndex& parent) const
{
    // RowStarts is empty only between loads or after a failed one; a loaded table with nothing to
    // show holds the single entry 0.
    return parent.isValid() || RowStarts.empty() ? 0 : static_cast<int>(RowStarts.back());
}

int TVehicleListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString TVehicleListModel::VehicleName(int vehicle) const
{
    // AllVehicles is 0 while nothing is loaded, so this check also keeps the table from being read
    // during a reload.
    if (vehicle < 0 || vehicle >= AllVehicles())
        return {};
    return FileText(Vehicles().Vehicles()[static_cast<std::size_t>(vehicle)].Name, Table,
                    TColorTableModel::CellTextLimit);
}

int TVehicleListModel::AllVehicles() const noexcept
{
    return Loaded ? static_cast<int>(std::min<std::size_t>(Vehicles().Vehicles().size(), INT_MAX)) : 0;
}

bool TVehicleListModel::HasSections() const
{
    return Vehicles().HasSections();
}

std::size_t TVehicleListModel::ByteCount() const noexcept
{
    // Counts capacity, not size, so room reserved for vehicles that a filter then left out is
    // included.
    return (ShownList.capacity() + RowStarts.capacity()) * sizeof(std::uint32_t);
}

TVehicleListModel::TRow TVehicleListModel::RowAt(int row) const noexcept
{
    // The last vehicle whose rows begin at or before `row`.
    const auto row32 = static_cast<std::uint32_t>(row);
    // Finds the first start beyond the row and steps back one. With starts {0, 2, 5, 6}, row 4
    // finds the 5, so it belongs to the vehicle at position 1, as combination 4 - 2 = 2. The last
    // entry is the row count, not a vehicle, and is left out of the search. Needs a row below
    // rowCount(): an empty RowStarts has no last entry to step back from.
    const auto next = std::upper_bound(RowStarts.begin(), RowStarts.end() - 1, row32);
    const auto shown = static_cast<std::size_t>(next - RowStarts.begin()) - 1;
    return {ShownList[shown], row32 - RowStarts[shown]};
}

const Quorvels::TVehicle& TVehicleListModel::VehicleOf(const TRow& row) const
{
    return Vehicles().Vehicles()[row.Vehicle];
}

QVariant TVehicleListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // RowAt does no range check of its own; checkIndex above has made sure the row exists.
    const TRow row = RowAt(index.row());
    const Quorvels::TVehicleTable& vehicles = Vehicles();
    const Quorvels::TVehicle& vehicle = VehicleOf(row);
    const int column = index.column();
    // The model column lies behind the four colour columns (3 to 6), so it needs its own test to
    // be handled with the text columns.
    if (column < FirstColorColumn || column == ModelColumn) {
        switch (role) {
        case Qt::DisplayRole:
            // A vehicle's section stands on its first combination only; its
            // name and model on each, so a row at the view's top still says whose it is.
            if (column == SectionColumn && row.Combination > 0)
                return QString();
            // The accessible text skips the blanking above: a screen reader gets the section on
            // every row, also where the cell looks empty.
            [[fallthrough]];
        case Qt::AccessibleTextRole:
            if (column == NameColumn)
                return FileText(vehicle.Name, Table, TColorTableModel::CellTextLimit);
            if (column == ModelColumn) {
                const std::optional<std::uint16_t> model = Models != nullptr ? Models->Model(row.Vehicle) : std::nullopt;
                return model ? QString::number(*model) : QString();
            }
            if (column == SectionColumn) {
                const std::string_view section = Quorvels::SectionName(vehicle.Section);
                return QString::fromLatin1(section.data(), static_cast<qsizetype>(section.size()));
            }
            return QString::number(row.Combination + 1);
        case Qt::ToolTipRole:
            return QStringLiteral("Zeile %1").arg(vehicle.Line);
        case Qt::ForegroundRole:
            // The repeated name and model are quieter than the first.
            if ((column == NameColumn || column == ModelColumn) && row.Combination > 0)
                return QPalette().brush(QPalette::PlaceholderText);
            return {};
        default:
            return {};
        }
    }

    const std::size_t size = Quorvels::CombinationSize(vehicle.Section);
    const auto slot = static_cast<std::size_t>(column - FirstColorColumn);
    // A "car" vehicle has two colours per combination, so its third and fourth colour cells stay
    // empty for every role.
    if (slot >= size)
        return {};
    // A vehicle's numbers lie in one run, combination after combination: with four colours each,
    // slot 2 of combination 1 is at 1 * 4 + 2 = 6.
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
        // Wide enough for every unsigned 32-bit colour number, and signed like the colour filter,
        // where -1 means none.
        return QVariant::fromValue(static_cast<qlonglong>(color));
    case TColorTableModel::SwatchRole:
        if (hasValue)
            return QVariant::fromValue(static_cast<uint>(value));
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        // Comes before the other texts: for a colour behind the line where the load stopped, that
        // is the explanation to give, whatever the vehicle table knows of its value.
        if (const QString notLoaded = NotLoadedText(color); !notLoaded.isEmpty())
            return notLoaded;
        if (hasValue)
            return QStringLiteral("Farbe %1 · %2").arg(color).arg(HexCodeText(value));
        // The number is within the file's range but has no colour value; from ColorCount() on the
        // colour does not exist, and the text below names the valid range.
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
    case ModelColumn: return QStringLiteral("Modell");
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
    // An unchanged filter causes no reset, which would cost the views their selection.
    if (text == NameFilter)
        return;
    NameFilter = text;
    const QByteArray latin1 = text.toLatin1();
    // ASCII characters are one Latin-1 byte each, so the folded copy is exact. With any other
    // character AsciiFilter stays empty, and an empty search text matches everything: NameMatches
    // must test FilterIsAscii before using it.
    FilterIsAscii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    AsciiFilter.clear();
    if (FilterIsAscii)
        for (const char c : latin1)
            AsciiFilter += FoldAscii(c);
    Rebuild();
}

void TVehicleListModel::SetColorFilter(long long color)
{
    if (color == ColorFilter)
        return;
    ColorFilter = color;
    Rebuild();
}

// Opens a model reset that only EndReload closes, so the two must be called as a pair.
void TVehicleListModel::BeginReload()
{
    beginResetModel();
    Loaded = false;
    ShownList = {};
    RowStarts = {};
}

void TVehicleListModel::EndReload()
{
    // Read on first use: a file's vehicles cost nothing until this window asks.
    try {
        (void)Vehicles();
        Loaded = true;
        ReadModels();
        FillRows();
    } catch (...) {
        // The reset is closed on failure too: views would otherwise wait for its end. They are
        // left with an empty model, and the caller still gets the exception.
        Loaded = false;
        ShownList = {};
        RowStarts = {};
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

void TVehicleListModel::SetModelNumbers(const TColorTableModel* colors)
{
    Colors = colors;
    if (!Loaded)
        return; // read by the reload under way
    // The rows are refilled as well, not just the numbers: the name filter also matches model
    // numbers, and Vehicles() reads from the new Colors.
    beginResetModel();
    ReadModels();
    FillRows();
    endResetModel();
}

void TVehicleListModel::ReadModels()
{
    Models = Colors != nullptr ? Colors->ModelNumbers() : nullptr;
}

bool TVehicleListModel::NameMatches(std::uint32_t index) const
{
    if (NameFilter.isEmpty())
        return true;
    // Digits match anywhere in the number, so "41" finds model 411. A filter with a non-ASCII
    // character cannot match digits and goes on to the name.
    if (Models != nullptr && FilterIsAscii) {
        const std::optional<std::uint16_t> model = Models->Model(index);
        if (model && std::to_string(*model).find(AsciiFilter) != std::string::npos)
            return true;
    }
    const Quorvels::TVehicle& vehicle = Vehicles().Vehicles()[index];
    // An ASCII name as long as a cell shows it is matched in place; any
    // other is matched as the cell shows it, decoded.
    if (FilterIsAscii && vehicle.Name.size() <= TColorTableModel::CellTextLimit && Quorvels::IsAscii(vehicle.Name))
        return ContainsFolded(vehicle.Name, AsciiFilter);
    return FileText(vehicle.Name, Table, TColorTableModel::CellTextLimit).contains(NameFilter, Qt::CaseInsensitive);
}

void TVehicleListModel::FillRows()
{
    // Cleared before the Loaded test, so that an unloaded model reports no rows.
    ShownList.clear();
    RowStarts.clear();
    if (!Loaded)
        return;
    const Quorvels::TVehicleTable& vehicles = Vehicles();
    const std::span<const Quorvels::TVehicle> all = vehicles.Vehicles();
    // The colour's users are the vehicles to look at, else every one.
    const std::span<const std::uint32_t> users =
        ColorFilter >= 0 ? vehicles.Users(static_cast<std::uint64_t>(ColorFilter)) : std::span<const std::uint32_t>();
    // With a colour filter only that colour's users are walked, so the cost follows their number
    // and not the file's size; any negative filter means no filter.
    const std::size_t candidates = ColorFilter >= 0 ? users.size() : all.size();
    ShownList.reserve(candidates);
    // One start per vehicle plus the closing row count.
    RowStarts.reserve(candidates + 1);
    std::size_t rows = 0;
    for (std::size_t at = 0; at < candidates; ++at) {
        const std::uint32_t index = ColorFilter >= 0 ? users[at] : static_cast<std::uint32_t>(at);
        const Quorvels::TVehicle& vehicle = all[index];
        if (!NameMatches(index))
            continue;
        ShownList.push_back(index);
        // The start is the sum of the combinations listed so far. Once that sum has reached
        // INT_MAX, further vehicles get no rows.
        RowStarts.push_back(static_cast<std::uint32_t>(rows));
        // The view counts its rows in an int.
        rows = std::min<std::size_t>(rows + vehicle.CombinationCount(), INT_MAX);
    }
    // Closes the last vehicle's range: combination counts of 2, 3 and 1 give {0, 2, 5, 6}. RowOf
    // reads the entry after a vehicle's own, so this one must always be there.
    RowStarts.push_back(static_cast<std::uint32_t>(rows));
}

// Fewer swatches than rows mark a load that stopped early. With 100 rows kept, colour 99 is on the
// stopping line and colour 100 is the first that can be reported. A line of 0 means that none is
// known, and then no text is given.
QString TVehicleListModel::NotLoadedText(std::uint64_t color) const
{
    // A load that stopped at a line kept the rows up to it, that line's last.
    if (Table.RowCount() == 0 || Table.SwatchCount() >= Table.RowCount() || color < Table.RowCount())
        return {};
    const Quorvels::TVehicleTable& vehicles = Vehicles();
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
    if (!Loaded)
        return -1;
    const Quorvels::TVehicleTable& vehicles = Vehicles();
    // Compares file lines, so it can find a vehicle again after a reload has changed the indices;
    // vehicles that the filters left out are not found.
    for (std::size_t shown = 0; shown < ShownList.size(); ++shown)
        if (vehicles.Vehicles()[ShownList[shown]].Line == line)
            return static_cast<int>(RowStarts[shown]);
    return -1;
}

bool TVehicleListModel::HasVehicleAtLine(std::size_t line) const
{
    for (const Quorvels::TVehicle& vehicle : Vehicles().Vehicles())
        if (vehicle.Line == line)
            return true;
    return false;
}

TVehicleListModel::TCombination TVehicleListModel::CombinationAt(int row) const
{
    // The default result has Valid false, which RowOf answers with -1, so a missing row can be
    // passed on unchecked.
    if (row < 0 || row >= rowCount())
        return {};
    const TRow at = RowAt(row);
    return {at.Vehicle, at.Combination, true};
}

int TVehicleListModel::RowOf(const TCombination& combination) const
{
    if (!combination.Valid)
        return -1;
    // The shown vehicles are in file order.
    const auto shown = std::lower_bound(ShownList.begin(), ShownList.end(), combination.Vehicle);
    if (shown == ShownList.end() || *shown != combination.Vehicle)
        return -1;
    const auto index = static_cast<std::size_t>(shown - ShownList.begin());
    const std::uint32_t row = RowStarts[index] + combination.Combination;
    // A remembered combination may no longer exist after a reload. With starts {0, 2, 5, 6},
    // combination 2 of the vehicle at position 1 is row 4, but combination 3 would be row 5, the
    // next vehicle's, and gives -1.
    return row < RowStarts[index + 1] ? static_cast<int>(row) : -1;
}

} // namespace Quorvels
