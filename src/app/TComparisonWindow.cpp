// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TComparisonWindow.h"

#include <QAction>
#include <QLabel>
#include <QTableView>

#include "Commands.h"
#include "ErrorBox.h"
#include "ReportView.h"
#include "TComparisonModel.h"
#include "TSwatchDelegate.h"

namespace Quorvels {

namespace {

constexpr int ColumnWidths[TComparisonModel::ColumnCount] = {95, 110, 140, 140, 50, 200};

} // namespace

TComparisonWindow::TComparisonWindow(const QList<QAction*>& commands, QWidget* parent)
    : QWidget(parent, Qt::Window),
      Summary(new QLabel(this)),
      View(new QTableView(this)),
      Model(new TComparisonModel(this))
{
    SetUpSideWindow(this, QStringLiteral("ComparisonWindow"), QStringLiteral("Vergleich — Quorvels"));

    Summary->setObjectName(QStringLiteral("ComparisonSummaryLabel"));
    Summary->setWordWrap(true);
    View->setObjectName(QStringLiteral("ComparisonListView"));
    View->setAccessibleName(QStringLiteral("Unterschiede der beiden Dateien"));
    SetUpReportView(View, qMax(View->fontMetrics().height(), TSwatchDelegate::SwatchSize) + 4);
    View->setModel(Model);
    LayOutSummaryList(this, Summary, View);
    // The old and new colours' swatches, side by side.
    auto* swatches = new TSwatchDelegate(View);
    View->setItemDelegateForColumn(TComparisonModel::OldColumn, swatches);
    View->setItemDelegateForColumn(TComparisonModel::NewColumn, swatches);
    for (int column = 0; column < TComparisonModel::ColumnCount; ++column)
        View->setColumnWidth(column, ColumnWidths[column]);

    // The window's keys, and the list's own: Enter chooses, Ctrl+C copies. F5
    // compares again, in place of the main window's, which loads its file again.
    QAction* again = MakeAction(TCommand::Reload, this);
    connect(again, &QAction::triggered, this, [this] { CallHandler([this] { CompareAgain(); }); });
    for (QAction* command : commands)
        if (command->shortcuts() != again->shortcuts())
            addAction(command);
    QAction* close = MakeAction(TCommand::CloseWindow, this);
    connect(close, &QAction::triggered, this, &QWidget::close);
    QAction* choose = MakeAction(TCommand::ChooseItem, View, Qt::WidgetShortcut);
    connect(choose, &QAction::triggered, this, [this] { ChooseCurrentChange(); });
    QAction* copy = MakeAction(TCommand::CopyRow, View, Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { CopySelectedChanges(); });
    View->viewport()->installEventFilter(this);

    resize(720, parent->height());
    View->setFocus();
}

void TComparisonWindow::CompareAgain()
{
    Compare(Model->OldName(), Model->NewName());
}

void TComparisonWindow::Compare(const std::filesystem::path& old, const std::filesystem::path& other)
{
    // A file that cannot be read leaves no rows and no summary.
    Summary->clear();
    Model->Compare(old, other);
    Summary->setText(Model->Summary());
    ShowFirstRow(View);
}

void TComparisonWindow::ChooseCurrentChange()
{
    const QModelIndex current = View->currentIndex();
    if (!current.isValid())
        return;
    if (const long long number = Model->ColorNumber(current.row()); number >= 0) {
        emit ColorChosen(number);
        return;
    }
    // A vehicle the list's file has (changed or removed in the other) is shown in F2.
    const Quorvels::TVehicleChange* vehicle = Model->VehicleChange(current.row());
    if (vehicle != nullptr && vehicle->Old.Exists)
        emit VehicleChosen(vehicle->Old.Line);
}

void TComparisonWindow::CopySelectedChanges() const
{
    CopySelectedRows(View, [this](int row) { return Model->ChangeText(row); });
}

bool TComparisonWindow::eventFilter(QObject* watched, QEvent* event)
{
    ChooseOnDoubleClick(View, watched, event, [this](int) { ChooseCurrentChange(); });
    return QWidget::eventFilter(watched, event);
}

} // namespace Quorvels
