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
#include "TLoadedFile.h"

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

    // `table` decodes the texts; it is the same file's load.
    explicit TCheckListModel(const Quorvels::TColorTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Checks the file `name` afresh; no file (none loaded, or gone) has no findings.
    // Throws as reading a file does (memory run out, a file that cannot be opened).
    void Check(const std::filesystem::path& name);

    const Quorvels::TCheckReport& Report(int row) const { return Reports[static_cast<std::size_t>(row)]; }
    int Warnings() const noexcept { return static_cast<int>(Reports.size()) - ErrorCount; }
    // "3 Fehler, 57 Warnungen", or "Keine Befunde".
    QString Summary() const;
    // Row `row` as the dump tool's --check writes it: "quorvels.dat:12: Fehler: …".
    QString CheckLine(int row) const;

private:
    const Quorvels::TColorTable& Table;
    Quorvels::TLoadedFile File;
    std::vector<Quorvels::TCheckReport> Reports;
    // Each report's line of the file, as it stands.
    std::vector<std::string_view> LineTexts;
    QString FileName;
    int ErrorCount = 0;
};
