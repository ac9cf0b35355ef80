// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "ColorCheck.h"
#include "TColorTable.h"
#include "TFindingList.h"
#include "TLoadedFile.h"

namespace Quorvels {

class TColorTableModel;

// The check window's rows: every finding of the check of the colour table's
// file (the dump tool's --check), in file order. Columns: the line, the kind
// ("Fehler", "Warnung") and the message; a row's tooltip is its line of the file.
class TCheckListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int LineColumn = 0;
    static constexpr int KindColumn = 1;
    static constexpr int MessageColumn = 2;
    static constexpr int ColumnCount = 3;

    // Checks the loads of `colors`: the same file's load as its table's, with
    // the same model numbers.
    explicit TCheckListModel(const TColorTableModel& colors, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Checks the last load of the table; none (no file loaded yet) has no
    // findings. A load made before the check window opened may have given back
    // text the check reads: its file is then read afresh, and throws as reading
    // a file does (memory run out, a file that cannot be opened).
    void Check();

    Quorvels::TCheckReport Report(int row) const { return Findings.At(static_cast<std::size_t>(row)); }
    int Warnings() const noexcept { return static_cast<int>(Findings.Size() - Findings.Errors()); }
    // "3 Fehler, 57 Warnungen", or "Keine Befunde".
    QString Summary() const;
    // Row `row` as the dump tool's --check writes it: "quorvels.dat:12: Fehler: …".
    QString CheckLine(int row) const;
    // The same with the file's whole path, as --check writes it given that
    // path: what Ctrl+C copies, for an editor to go to the line.
    QString CopiedLine(int row) const;

private:
    QString ReportLine(const QString& name, int row) const;

    const TColorTableModel& Colors;
    const Quorvels::TColorTable& Table;
    // The file read afresh, where the table's load does not hold all the check reads.
    Quorvels::TLoadedFile Reread;
    // The file checked last (the table's or Reread), whose lines the tooltips show.
    const Quorvels::TLoadedFile* Checked = nullptr;
    // The findings, each with where its line of the file starts.
    Quorvels::TFindingList Findings;
    QString FileName;
    QString PathName;
};

} // namespace Quorvels
