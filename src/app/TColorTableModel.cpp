// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TColorTableModel.h"

#include <climits>
#include <string>

#include "ColorLine.h"
#include "ColorLoader.h"
#include "TError.h"
#include "WindowText.h"

namespace Quorvels {

// Serves the rows of a colour file to Qt's views and cuts a line into its texts only when a cell
// or swatch is asked for. Load() refills the table inside one model reset and drops what was
// derived from the load before: model numbers, line numbers and the last row cut. Cells, swatches
// and hex codes all go through CutRow(), so repeated questions about one row share one cut. The
// caches are mutable and filled by const methods without a lock, so even reading the model belongs
// on one thread.
TColorTableModel::TColorTableModel(QObject* parent) : QAbstractTableModel(parent) {}

bool TColorTableModel::Load(const std::filesystem::path& name)
{
    beginResetModel();
    // The reset ends on every way out, errors included: the view then shows
    // what the load left.
    struct TEndReset {
        TColorTableModel& Model;
        ~TEndReset()
        {
            // Both caches still describe the load before and must go ahead of endResetModel(),
            // whose signal lets views read rows at once. Otherwise a cut kept for row 12 of the
            // old file would be shown as row 12 of the new one.
            Model.LineNumbers.Reset();
            Model.CutRowNumber = NoRow;
            Model.endResetModel();
        }
    } endReset{*this};
    LoadedPath = name;
    Models.reset();
    // These are string_views taken from the table, so they are dropped before the load replaces
    // the text.
    ModelNameList.clear();
    ModelsRead = false;
    // While a check window is open its check reads the file whole, past a NUL.
    return Quorvels::LoadColorFile(name, ColorTable,
                                   ColorTable.KeepsChecked() ? Quorvels::TFileBuffer::TExtent::Whole
                                                             : Quorvels::TFileBuffer::TExtent::UpToNul);
}

const Quorvels::TModelNumbers* TColorTableModel::ModelNumbers() const
{
    if (!ModelsRead && !LoadedPath.empty()) {
        if (const std::optional<std::filesystem::path> ide = Quorvels::FindIdeBeside(LoadedPath)) {
            try {
                // One read for the check's game findings too, whose vehicles are these lines.
                ModelNameList = Quorvels::VehicleNames(ColorTable.Vehicles());
                // Appended behind the vehicles' names, which so keep their positions in the list.
                for (const Quorvels::TVehicleMisfitLine& misfit : ColorTable.Vehicles().Misfits())
                    ModelNameList.push_back(misfit.Cut.Name);
                Models = Quorvels::TModelNumbers::ReadFile(*ide, ModelNameList);
            } catch (const Quorvels::TError&) {
                // An IDE that cannot be read gives no model numbers; the colours are the window's business.
            }
        }
        // Set after a missing or unreadable IDE too, so that it is looked for once per load and
        // not on every call. Any other exception, such as std::bad_alloc, leaves before this line,
        // and the next call tries again.
        ModelsRead = true;
    }
    return Models ? &*Models : nullptr;
}

std::optional<std::uint32_t> TColorTableModel::ColorValue(int row) const
{
    std::uint32_t color = 0;
    // The sign is tested before the cast, which would turn -1 into a huge row number; RowSwatch()
    // tests the upper end.
    if (row < 0 || !RowSwatch(static_cast<std::size_t>(row), color))
        return std::nullopt;
    return color;
}

int TColorTableModel::Rows() const noexcept
{
    // Qt counts rows in int. A table with more rows than that shows its first INT_MAX, where a
    // bare cast could give a negative count.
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
    // Lets through only cells of this model within its present size; the cast of the row and the
    // reads below rely on that.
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
        // 0 is a colour value of its own, black, so a row without a swatch answers with an empty
        // QVariant and not with 0.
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
    // Column 0 holds the number, so column 1 shows Texts[0] and column 4 shows Texts[3]; with a
    // TextCount of 3, column 4 stays blank. data() answers column 0 before calling this, as it
    // would give index -1 here.
    const int text = column - 1;
    return FileText(text < cut.TextCount ? cut.Texts[text] : std::string_view(), ColorTable, CellTextLimit);
}

const Quorvels::TColorRow& TColorTableModel::CutRow(std::size_t row) const
{
    // NoRow matches no row, so the first call after a load cuts afresh. The number is stored after
    // the cut: if Row() throws, the old number still goes with the old value. The reference
    // returned is to the one kept row, and its contents change with the next call for another row.
    if (row != CutRowNumber) {
        CutRowValue = ColorTable.Row(row);
        CutRowNumber = row;
    }
    return CutRowValue;
}

bool TColorTableModel::RowSwatch(std::size_t row, std::uint32_t& color) const
{
    if (row >= ColorTable.RowCount())
        return false;
    const Quorvels::TColorRow& cut = CutRow(row);
    // On false `color` is left as it was, so callers must look at the result first.
    if (!cut.HasColorTexts || !cut.HasSwatch)
        return false;
    color = cut.Swatch;
    return true;
}

QString TColorTableModel::LineText(int row) const
{
    // Reads the line from the table directly, so copying many rows leaves the kept cut alone. The
    // row is not tested here and must exist.
    return FileText(ColorTable.Line(static_cast<std::size_t>(row)), ColorTable, LineTextLimit);
}

QString TColorTableModel::HexCode(int row) const
{
    std::uint32_t color = 0;
    // A negative row becomes a huge number in the cast, which RowSwatch() refuses, so the result
    // is "" as for a row without a swatch.
    if (!RowSwatch(static_cast<std::size_t>(row), color))
        return {};
    return HexCodeText(color);
}

std::size_t TColorTableModel::FileLine(int row) const noexcept
{
    return LineNumbers.Line(static_cast<std::size_t>(row));
}

QString TColorTableModel::ToolTip(int row) const
{
    const QString line = QStringLiteral("Zeile %1").arg(FileLine(row));
    const QString hex = HexCode(row);
    // Gives "#ff0000 · Zeile 12", or just "Zeile 12" without a swatch; the vehicles, if there are
    // any, go on a line below.
    const QString tip = hex.isEmpty() ? line : hex + QStringLiteral(" · ") + line;
    const QString vehicles = VehicleToolTipLine(ColorTable, static_cast<std::size_t>(row));
    return WrapToolTip(vehicles.isEmpty() ? tip : tip + QLatin1Char('\n') + vehicles);
}

QVariant TColorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Qt's default for row headers counts from 1, whereas the colour numbers in column 0 count
    // from 0.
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
    // Without Qt::ItemIsEditable the views offer no editing; ItemNeverHasChildren spares them
    // looking for child rows.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace Quorvels
