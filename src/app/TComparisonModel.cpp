// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TComparisonModel.h"

#include <QColor>

#include <climits>
#include <string>

#include "DecodedText.h"
#include "Strings.h"
#include "System.h"
#include "TColorTableModel.h"
#include "TError.h"
#include "WholeFile.h"
#include "WindowText.h"

namespace Quorvels {

namespace {

// Added rows are tinted green, removed ones red, as diff viewers mark them.
const QColor AddedTint(218, 242, 218);
const QColor RemovedTint(248, 222, 222);

QString Utf8Text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString KindText(Quorvels::TChangeKind kind)
{
    switch (kind) {
    case Quorvels::TChangeKind::Changed: return QStringLiteral("~ geändert");
    case Quorvels::TChangeKind::Added: return QStringLiteral("+ hinzugefügt");
    case Quorvels::TChangeKind::Removed: return QStringLiteral("- entfernt");
    }
    // No label is a default, so this line answers only a value outside the three kinds, with an
    // empty text.
    return {};
}

// A changed row gets an invalid QVariant, which leaves it the view's own background.
QVariant KindTint(Quorvels::TChangeKind kind)
{
    if (kind == Quorvels::TChangeKind::Added)
        return AddedTint;
    if (kind == Quorvels::TChangeKind::Removed)
        return RemovedTint;
    return {};
}

// One file's text in its code page, cut as a cell's.
QString DecodedText(const Quorvels::TLoadedFile& file, std::string_view bytes)
{
    return Utf8Text(Quorvels::DecodedCut(file.Codec(), bytes, CellTextLimit));
}

// Turns ReadWholeFile's empty result into the error that Compare passes on, so its callers have
// one way of failing to handle.
Quorvels::TLoadedFile ReadCompared(const std::filesystem::path& name)
{
    std::optional<Quorvels::TLoadedFile> file = ReadWholeFile(name);
    if (!file)
        throw Quorvels::TError::CannotOpen(Quorvels::System::FullPath(name), "Das ist keine Datei.");
    // *file is no plain local name, so without std::move the return would not move the loaded file
    // out of the optional.
    return std::move(*file);
}

} // namespace

TComparisonModel::TComparisonModel(QObject* parent) : QAbstractTableModel(parent) {}

TComparisonModel::~TComparisonModel() = default;

// OldPath and NewPath stay, for two reasons: a failed comparison can be run again with the same
// names, and Compare's arguments may be references to these very members, as when the window
// compares again.
void TComparisonModel::Clear() noexcept
{
    // The comparison goes before the files, since it holds pointers into them.
    Comparison.reset();
    Colors = {};
    Counts = {};
    OldFile.reset();
    NewFile.reset();
}

void TComparisonModel::Compare(const std::filesystem::path& oldName, const std::filesystem::path& newName)
{
    beginResetModel();
    // The guard ends the reset on every way out. When reading throws, the catch block has already
    // emptied the model by the time the guard runs, so views are told of a reset to no rows.
    struct TEndReset {
        TComparisonModel& Model;
        ~TEndReset() { Model.endResetModel(); }
    } endReset{*this};
    Clear();
    OldPath = oldName;
    NewPath = newName;
    try {
        // Both files must be in their final place on the heap before the comparison is built from
        // them. They must not be replaced while it lives.
        OldFile = std::make_unique<Quorvels::TLoadedFile>(ReadCompared(oldName));
        NewFile = std::make_unique<Quorvels::TLoadedFile>(ReadCompared(newName));
        Comparison = std::make_unique<Quorvels::TFileComparison>(*OldFile, *NewFile, Profile);
        Counts = Comparison->WalkColors([this](const Quorvels::TColorChange& change) {
            // Past MaxColorRows a change is no longer stored, yet the callback still returns true
            // so that the walk goes on and the counts cover the rest.
            if (Colors.size() < MaxColorRows)
                Colors.push_back(change);
            return true;
        });
    } catch (...) {
        // If the second file fails, the first is already loaded; this drops it too, so no half
        // comparison remains.
        Clear();
        throw;
    }
}

int TComparisonModel::ColorRows() const noexcept
{
    return static_cast<int>(std::min<std::size_t>(Colors.size(), INT_MAX));
}

int TComparisonModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !Comparison)
        return 0;
    // Colours first, then vehicles, in one flat list. The sum is taken in size_t and cut to
    // INT_MAX, because this class sets no limit on the vehicles.
    return static_cast<int>(std::min<std::size_t>(Colors.size() + Comparison->VehicleChanges().size(), INT_MAX));
}

int TComparisonModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

long long TComparisonModel::ColorNumber(int row) const noexcept
{
    return row >= 0 && row < ColorRows() ? static_cast<long long>(Colors[static_cast<std::size_t>(row)].Number) : -1;
}

// With 5 colour rows and 3 vehicles, row 6 gives vehicle 1, while rows 4 and 8 give null. A
// negative row is below ColorRows() and gives null as well. The pointer leads into Comparison, so
// it ends with the next Compare.
const Quorvels::TVehicleChange* TComparisonModel::VehicleChange(int row) const noexcept
{
    if (!Comparison || row < ColorRows() || row >= rowCount())
        return nullptr;
    return &Comparison->VehicleChanges()[static_cast<std::size_t>(row - ColorRows())];
}

QString TComparisonModel::ChangeText(int row) const
{
    if (const Quorvels::TVehicleChange* vehicle = VehicleChange(row))
        return Utf8Text(Comparison->VehicleChangeText(*vehicle));
    // Before any comparison Colors is empty, so every row returns here and Comparison is not
    // dereferenced below.
    if (row < 0 || row >= ColorRows())
        return {};
    return Utf8Text(Comparison->ColorChangeText(Colors[static_cast<std::size_t>(row)]));
}

// Both names go into a single arg call, so a "%2" inside the first file's name stays as it is;
// chained calls would replace it.
QString TComparisonModel::Summary() const
{
    if (!Comparison)
        return {};
    // Which two files, and that the game reads both.
    const QString files = QStringLiteral("%1 → %2, wie San Andreas sie liest: ")
                              .arg(ShownFileName(OldPath), ShownFileName(NewPath));
    if (!Counts.Any())
        return files + QStringLiteral("keine Unterschiede");
    // The counts cover all changes and Colors only the stored ones, so the note about a shortened
    // list appears just when the limit was passed.
    const QString listed = Counts.Colors() > Colors.size()
        ? QStringLiteral(" (gelistet sind die ersten %1 Farben)").arg(Colors.size())
        : QString();
    return files + Utf8Text(Comparison->SummaryText(Counts)) + listed;
}

QVariant TComparisonModel::data(const QModelIndex& index, int role) const
{
    // Lets through only an index of this model within its rows and columns. The unchecked access
    // to Colors further down relies on it.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const int column = index.column();
    if (const Quorvels::TVehicleChange* vehicle = VehicleChange(row)) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return VehicleData(*vehicle, column);
        case Qt::BackgroundRole:
            return KindTint(vehicle->Kind);
        case Qt::ToolTipRole:
            return ChangeText(row);
        default:
            return {};
        }
    }
    // The row is below rowCount() and is no vehicle's, so it lies within Colors.
    const Quorvels::TColorChange& change = Colors[static_cast<std::size_t>(row)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return ColorData(change, column, role);
    case Qt::BackgroundRole:
        return KindTint(change.Kind);
    case TColorTableModel::SwatchRole: {
        // Any column but the old one picks the new value here; the column test that follows is
        // what keeps swatches out of the other columns.
        const std::optional<std::uint32_t>& value = column == OldColumn ? change.Old : change.New;
        if ((column == OldColumn || column == NewColumn) && value)
            return QVariant::fromValue(static_cast<uint>(*value));
        return {};
    }
    default:
        return {};
    }
}

QString TComparisonModel::ColorData(const Quorvels::TColorChange& change, int column, int role) const
{
    // The tooltip is the same in each column of a colour row. A line of 0 or less is left out:
    // OldLine 12 with NewLine 0 gives just "Alt: Zeile 12".
    if (role == Qt::ToolTipRole) {
        // Where the colour stands in each file.
        QStringList lines;
        if (change.OldLine > 0)
            lines << QStringLiteral("Alt: Zeile %1").arg(change.OldLine);
        if (change.NewLine > 0)
            lines << QStringLiteral("Neu: Zeile %1").arg(change.NewLine);
        if (change.PastRoom)
            lines << QStringLiteral("kein Platz im Spiel");
        return lines.join(QStringLiteral(" · "));
    }
    switch (column) {
    case KindColumn: return KindText(change.Kind);
    case WhatColumn: return QString::number(change.Number);
    case OldColumn:
    case NewColumn: {
        const std::optional<std::uint32_t>& value = column == OldColumn ? change.Old : change.New;
        // Tells two empty cases apart: a colour line that stands in the file but gives no value,
        // and a colour with no line there at all.
        const bool exists = column == OldColumn ? change.OldLine > 0 : change.NewLine > 0;
        if (value)
            return HexCodeText(*value);
        return exists ? QStringLiteral("ohne Farbwert") : QStringLiteral("–");
    }
    case DeltaEColumn: {
        if (!change.DeltaE)
            return {};
        std::string text;
        Quorvels::AppendTwoDecimals(text, *change.DeltaE, ',');
        return Utf8Text(text);
    }
    // The bytes must be decoded with the codec of the file they come from, as the two files may
    // differ in code page.
    case CommentColumn: return DecodedText(change.CommentFromOld() ? *OldFile : *NewFile, change.Comment());
    default: return {};
    }
}

QString TComparisonModel::VehicleData(const Quorvels::TVehicleChange& change, int column) const
{
    switch (column) {
    case KindColumn: return KindText(change.Kind);
    case WhatColumn: return DecodedText(change.New.Exists ? *NewFile : *OldFile, change.Name());
    case OldColumn:
    case NewColumn: {
        // One side's combinations as the tool writes them, without the other's.
        Quorvels::TVehicleChange side = change;
        (column == OldColumn ? side.New : side.Old).Exists = false;
        // An added vehicle shows the dash under "Alt", a removed one under "Neu". The flag cleared
        // above is the other side's, so this column's own is still as the comparison set it.
        if (!(column == OldColumn ? side.Old : side.New).Exists)
            return QStringLiteral("–");
        std::string text;
        Quorvels::AppendVehicleCombinations(text, side);
        return Utf8Text(text).trimmed();
    }
    default: return {};
    }
}

QVariant TComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the rows from 1 in the vertical header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case KindColumn: return QStringLiteral("Änderung");
    case WhatColumn: return QStringLiteral("Farbe / Fahrzeug");
    case OldColumn: return QStringLiteral("Alt");
    case NewColumn: return QStringLiteral("Neu");
    case DeltaEColumn: return QStringLiteral("ΔE");
    case CommentColumn: return QStringLiteral("Kommentar");
    default: return {};
    }
}

Qt::ItemFlags TComparisonModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemNeverHasChildren agrees with rowCount, which gives 0 under any valid parent.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace Quorvels
