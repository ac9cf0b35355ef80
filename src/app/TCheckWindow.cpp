// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TCheckWindow.h"

#include <QAction>
#include <QLabel>
#include <QTableView>

#include "Commands.h"
#include "ErrorBox.h"
#include "ReportView.h"
#include "TCheckListModel.h"
#include "TColorTableModel.h"

namespace Quorvels {

TCheckWindow::TCheckWindow(TColorTableModel* colors, const QList<QAction*>& commands, QWidget* parent)
    : QWidget(parent, Qt::Window),
      Colors(colors),
      Summary(new QLabel(this)),
      View(new QTableView(this)),
      Model(new TCheckListModel(*colors, this))
{
    SetUpSideWindow(this, QStringLiteral("CheckWindow"), QStringLiteral("Prüfung — Quorvels"));

    Summary->setObjectName(QStringLiteral("CheckSummaryLabel"));
    View->setObjectName(QStringLiteral("CheckListView"));
    View->setAccessibleName(QStringLiteral("Befunde der Prüfung"));
    SetUpReportView(View, View->fontMetrics().height() + 4);
    View->setModel(Model);
    LayOutSummaryList(this, Summary, View);
    View->setColumnWidth(TCheckListModel::LineColumn, View->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    View->setColumnWidth(TCheckListModel::KindColumn, View->fontMetrics().horizontalAdvance(QStringLiteral("Warnung")) + 16);

    // The window's keys, and the list's own: Enter chooses, Ctrl+C copies.
    addActions(commands);
    QAction* close = MakeAction(TCommand::CloseWindow, this);
    connect(close, &QAction::triggered, this, &QWidget::close);
    QAction* choose = MakeAction(TCommand::ChooseItem, View, Qt::WidgetShortcut);
    connect(choose, &QAction::triggered, this, [this] { ChooseCurrentFinding(); });
    QAction* copy = MakeAction(TCommand::CopyRow, View, Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { CopySelectedFindings(); });
    View->viewport()->installEventFilter(this);

    // A load (F5, Ctrl+O, a drop) is checked again, in the text it keeps for it.
    colors->KeepCheckedText(true);
    connect(this, &QObject::destroyed, colors, [colors] { colors->KeepCheckedText(false); });
    connect(colors, &QAbstractItemModel::modelReset, this, [this] { CallHandler([this] { Check(); }); });
    CallHandler([this] { Check(); });

    resize(640, parent->height());
    View->setFocus();
}

void TCheckWindow::Check()
{
    try {
        Model->Check();
    } catch (...) {
        Summary->setText(Model->Summary());
        throw;
    }
    Summary->setText(Model->Summary());
    ShowFirstRow(View);
}

void TCheckWindow::ChooseCurrentFinding()
{
    const QModelIndex current = View->currentIndex();
    if (current.isValid())
        emit FindingChosen(Model->Report(current.row()));
}

void TCheckWindow::CopySelectedFindings() const
{
    CopySelectedRows(View, [this](int row) { return Model->CopiedLine(row); });
}

bool TCheckWindow::eventFilter(QObject* watched, QEvent* event)
{
    ChooseOnDoubleClick(View, watched, event, [this](int row) { emit FindingChosen(Model->Report(row)); });
    return QWidget::eventFilter(watched, event);
}

} // namespace Quorvels
