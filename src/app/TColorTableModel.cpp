// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TColorTableModel.h"

#include <climits>
#include <string>

#include "ColorLine.h"
#include "ColorLoader.h"
#include "TError.h"
#include "TGameRows.h"
#include "WholeFile.h"
#include "WindowText.h"

namespace Quorvels {

TColorTableModel::TColorTableModel(QObject* parent) : QAbstractTableModel(parent) {}

TColorTableModel::~TColorTableModel() = default;

void TColorTableModel::SetReading(TReading reading)
{
    if (reading == Shown)
        return;
    // The rows of the other reading go now, so that they never show under this one.
    beginResetModel();
    Shown = reading;
    Game.reset();
    ColorTable.Clear();
    LineNumbers.Reset();
    CutRowNumber = NoRow;
    endResetModel();
}

bool TColorTableModel::Load(const std::filesystem::path& name)
{
    beginResetModel();
    // The reset ends on every way out, errors included: the view then shows
    // what the load left.
    struct TEndReset {
        TColorTableModel& Model;
        ~TEndReset()
        {
            Model.LineNumbers.Reset();
            Model.CutRowNumber = NoRow;
            Model.endResetModel();
        }
    } endReset{*this};
    LoadedPath = name;
    Models.reset();
    ModelNameList.clear();
    ModelsRead = false;
    if (Shown == TReading::File) {
        Game.reset();
        // While a check window is open its check reads the file whole, past a NUL.
        return Quorvels::LoadColorFile(name, ColorTable,
                                       ColorTable.KeepsChecked() ? Quorvels::TFileBuffer::TExtent::Whole
                                                                 : Quorvels::TFileBuffer::TExtent::UpToNul);
    }
    // The game reads on behind a NUL: the whole file, kept by a table without rows.
    std::optional<Quorvels::TLoadedFile> file = ReadWholeFile(name);
    if (!file)
        return false;
    Game.reset();
    ColorTable.Reset(std::move(*file), 0);
    ColorTable.ReleaseUnused();
    Game = std::make_unique<TGameRows>(ColorTable);
    return true;
}

const Quorvels::TModelNumbers* TColorTableModel::ModelNumbers() const
{
    if (!ModelsRead && !LoadedPath.empty()) {
        if (const std::optional<std::filesystem::path> ide = Quorvels::FindIdeBeside(LoadedPath)) {
            try {
                // One read for the check's game findings too, whose vehicles are these
                // lines; the vehicles of the reading shown, whose indices F2 looks up.
                ModelNameList = Quorvels::VehicleNames(Vehicles());
                for (const Quorvels::TVehicleMisfitLine& misfit : ColorTable.Vehicles().Misfits())
                    ModelNameList.push_back(misfit.Cut.Name);
                Models = Quorvels::TModelNumbers::ReadFile(*ide, ModelNameList);
            } catch (const Quorvels::TError&) {
                // An IDE that cannot be read gives no model numbers; the colours are the window's business.
            }
        }
        ModelsRead = true;
    }
    return Models ? &*Models : nullptr;
}

std::optional<std::uint32_t> TColorTableModel::ColorValue(int row) const
{
    std::uint32_t color = 0;
    if (row < 0 || !RowSwatch(static_cast<std::size_t>(row), color))
        return std::nullopt;
    return color;
}

int TColorTableModel::Rows() const noexcept
{
    const std::size_t rows = Game ? Game->Count() : ColorTable.RowCount();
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
        // A screen reader names the swatch's colour by its hex code, and what the game did.
        if (column == 0) {
            const QString hex = HexCode(index.row());
            if (Game && Game->Changed(row)) {
                const QString changed = QStringLiteral("vom Spiel geändert: ") + Game->Notes(row);
                return hex.isEmpty() ? changed : hex + QStringLiteral(", ") + changed;
            }
            if (!hex.isEmpty())
                return hex;
        }
        return {};
    case GameMarkRole:
        if (column == 0 && Game && Game->Changed(row))
            return true;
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
    if (Game)
        return Game->CellText(row, column, CellTextLimit);
    const Quorvels::TColorRow& cut = CutRow(row);
    const int text = column - 1;
    return FileText(text < cut.TextCount ? cut.Texts[text] : std::string_view(), ColorTable, CellTextLimit);
}

const Quorvels::TColorRow& TColorTableModel::CutRow(std::size_t row) const
{
    if (row != CutRowNumber) {
        CutRowValue = ColorTable.Row(row);
        CutRowNumber = row;
    }
    return CutRowValue;
}

bool TColorTableModel::RowSwatch(std::size_t row, std::uint32_t& color) const
{
    if (Game)
        return row < Game->Count() && Game->Swatch(row, color);
    if (row >= ColorTable.RowCount())
        return false;
    const Quorvels::TColorRow& cut = CutRow(row);
    if (!cut.HasColorTexts || !cut.HasSwatch)
        return false;
    color = cut.Swatch;
    return true;
}

QString TColorTableModel::LineText(int row) const
{
    if (Game)
        return Game->LineText(static_cast<std::size_t>(row), LineTextLimit);
    return FileText(ColorTable.Line(static_cast<std::size_t>(row)), ColorTable, LineTextLimit);
}

QString TColorTableModel::HexCode(int row) const
{
    std::uint32_t color = 0;
    if (!RowSwatch(static_cast<std::size_t>(row), color))
        return {};
    return HexCodeText(color);
}

std::size_t TColorTableModel::FileLine(int row) const noexcept
{
    if (Game)
        return Game->FileLine(static_cast<std::size_t>(row));
    return LineNumbers.Line(static_cast<std::size_t>(row));
}

std::string_view TColorTableModel::CommentBytes(int row) const noexcept
{
    if (Game)
        return Game->Comment(static_cast<std::size_t>(row));
    return ColorTable.Text(static_cast<std::size_t>(row), 3);
}

long long TColorTableModel::RowOfFinding(std::size_t line, long long number) const noexcept
{
    return Game ? Game->RowOfLine(line) : number;
}

std::vector<Quorvels::TColorMatch> TColorTableModel::Nearest(std::uint32_t color, std::size_t count) const
{
    return Game ? Game->Nearest(color, count) : Quorvels::NearestRows(ColorTable, color, count);
}

const Quorvels::TVehicleTable& TColorTableModel::Vehicles() const
{
    return Game ? Game->Vehicles() : ColorTable.Vehicles();
}

QString TColorTableModel::ToolTip(int row) const
{
    const QString line = QStringLiteral("Zeile %1").arg(FileLine(row));
    const QString hex = HexCode(row);
    QString tip = hex.isEmpty() ? line : hex + QStringLiteral(" · ") + line;
    // What the game made of the line.
    if (Game && Game->Changed(static_cast<std::size_t>(row)))
        tip += QStringLiteral("\nDas Spiel: ") + Game->Notes(static_cast<std::size_t>(row));
    const QString vehicles = VehicleToolTipLine(Vehicles(), ColorTable, static_cast<std::size_t>(row));
    return WrapToolTip(vehicles.isEmpty() ? tip : tip + QLatin1Char('\n') + vehicles);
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

} // namespace Quorvels
