// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TCheckListModel.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "ColorLine.h"
#include "DecodedText.h"
#include "FileCheck.h"
#include "System.h"
#include "TError.h"
#include "TModelNumbers.h"
#include "TColorTableModel.h"
#include "TTextCodec.h"
#include "VehicleLine.h"
#include "WindowText.h"

namespace Quorvels {

TCheckListModel::TCheckListModel(const TColorTableModel& colors, QObject* parent)
    : QAbstractTableModel(parent), Colors(colors), Table(colors.Table())
{
}

int TCheckListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Findings.Size());
}

int TCheckListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TCheckListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::ToolTipRole) {
        const Quorvels::TPaddedText text = Checked != nullptr ? Checked->Text() : Quorvels::TPaddedText();
        const std::size_t start = Findings.LineStart(row);
        const Quorvels::TLineCut cut = Quorvels::CutLine(text, std::min(start, text.size()));
        return WrapToolTip(FileText(start < text.size() ? std::string_view(cut.Line, cut.Length) : std::string_view(),
                                    Table, CellTextLimit));
    }
    const Quorvels::TCheckReport report = Findings.At(row);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case LineColumn: return QString::number(report.Line);
        case KindColumn:
            return report.Kind == Quorvels::TCheckReport::TKind::Error ? QStringLiteral("Fehler")
                                                                        : QStringLiteral("Warnung");
        default: return QString::fromStdString(report.Message);
        }
    case Qt::TextAlignmentRole:
        if (index.column() == LineColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant TCheckListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case LineColumn: return QStringLiteral("Zeile");
    case KindColumn: return QStringLiteral("Art");
    default: return QStringLiteral("Meldung");
    }
}

void TCheckListModel::Check()
{
    beginResetModel();
    struct TEndReset {
        TCheckListModel& Model;
        ~TEndReset() { Model.endResetModel(); }
    } endReset{*this};
    Findings.Clear();
    Checked = nullptr;
    Reread = Quorvels::TLoadedFile();
    // Named as the error box and the dump tool name a file.
    const std::filesystem::path& name = Colors.FilePath();
    const std::u8string shown = name.filename().u8string();
    FileName = QString::fromStdString(
        Quorvels::TerminalText(std::string_view(reinterpret_cast<const char*>(shown.data()), shown.size())));
    // Spelled as the file system has it, as the dump tool prints the path it is given.
#ifdef _WIN32
    PathName = QString::fromStdWString(name.native());
#else
    PathName = QFile::decodeName(QByteArray::fromStdString(name.native()));
#endif
    if (name.empty())
        return;
    // The game's reading goes on behind a NUL: a table not holding the whole file is read again, whole.
    const bool reuse = Table.HoldsCheckedText();
    if (!reuse) {
        Quorvels::TFileBuffer lines;
        if (!Quorvels::FileExists(name) || !lines.LoadFromFile(name, Quorvels::TFileBuffer::TExtent::Whole))
            return;
        Reread = Quorvels::TLoadedFile(std::move(lines));
    }
    const Quorvels::TLoadedFile& file = reuse ? Table.File() : Reread;
    Checked = &file;
    // A vehicles.ide beside the file is checked against as --check does; one
    // that cannot be read adds nothing, as it gives F2 no model numbers.
    Quorvels::TModelReader readModels;
    if (const Quorvels::TModelNumbers* models = Colors.ModelNumbers())
        readModels = [&, models](std::span<const std::string_view> names) {
            // The names the load looked up hold the vehicles' and the game's
            // (its vehicle lines, those that do not fit too): each found there;
            // the IDE is read again only for a name it lacks.
            const std::vector<std::string_view>& known = Colors.ModelNames();
            std::vector<std::uint32_t> byName(known.size());
            for (std::uint32_t i = 0; i < byName.size(); ++i) byName[i] = i;
            const auto less = Quorvels::VehicleNameLess;
            std::stable_sort(byName.begin(), byName.end(), [&](std::uint32_t a, std::uint32_t b) { return less(known[a], known[b]); });
            std::vector<std::uint32_t> indices;
            indices.reserve(names.size());
            for (const std::string_view vehicle : names) {
                const auto found = std::lower_bound(byName.begin(), byName.end(), vehicle,
                                                    [&](std::uint32_t a, std::string_view b) { return less(known[a], b); });
                if (found == byName.end() || !Quorvels::SameVehicleName(known[*found], vehicle)) break;
                indices.push_back(*found);
            }
            if (indices.size() == names.size()) return models->Select(indices);
            try {
                if (const std::optional<std::filesystem::path> ide = Quorvels::FindIdeBeside(name))
                    if (std::optional<Quorvels::TModelNumbers> read = Quorvels::TModelNumbers::ReadFile(*ide, names))
                        return std::move(*read);
            } catch (const Quorvels::TError&) {
            }
            return Quorvels::TModelNumbers();
        };
    // Kept as they come, in line order: one walk over the lines finds where each one's starts.
    const Quorvels::TPaddedText text = file.Text();
    std::size_t pos = 0;
    std::size_t line = 1;
    Quorvels::CheckFileLines(
        file,
        [&](const Quorvels::TCheckReport& report) {
            for (; line < report.Line && pos < text.size(); ++line) pos = Quorvels::CutLine(text, pos).Next;
            Findings.Add(report, pos);
        },
        readModels);
}

QString TCheckListModel::Summary() const
{
    if (Findings.Size() == 0)
        return QStringLiteral("Keine Befunde");
    const int warnings = Warnings();
    return QStringLiteral("%1 Fehler, %2 %3")
        .arg(CountText(static_cast<int>(Findings.Errors())), CountText(warnings),
             warnings == 1 ? QStringLiteral("Warnung") : QStringLiteral("Warnungen"));
}

QString TCheckListModel::CheckLine(int row) const
{
    return ReportLine(FileName, row);
}

QString TCheckListModel::CopiedLine(int row) const
{
    return ReportLine(PathName, row);
}

QString TCheckListModel::ReportLine(const QString& name, int row) const
{
    const Quorvels::TCheckReport report = Report(row);
    return QStringLiteral("%1:%2: %3: %4")
        .arg(name)
        .arg(report.Line)
        .arg(report.Kind == Quorvels::TCheckReport::TKind::Error ? QStringLiteral("Fehler") : QStringLiteral("Warnung"))
        .arg(QString::fromStdString(report.Message));
}

} // namespace Quorvels
