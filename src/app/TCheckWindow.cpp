// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TCheckWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "Commands.h"
#include "ErrorBox.h"
#include "ReportView.h"
#include "TCheckListModel.h"
#include "TColorTableModel.h"

namespace Quorvels {

// Lists the findings of the colour table's check under a line that counts them, and emits the one
// the user chooses. The constructor has the table keep the text the check reads, checks once, and
// ties Check() to the table's modelReset, so each later load refreshes the model, the summary and
// the current row. Enter and Ctrl+C arrive as actions, a double-click through an event filter on
// the viewport. The table's keeping of text ends when the window is destroyed.
TCheckWindow::TCheckWindow(TColorTableModel* colors, const QList<QAction*>& commands, QWidget* parent)
    : QWidget(parent, Qt::Window),
      Colors(colors),
      Summary(new QLabel(this)),
      View(new QTableView(this)),
      Model(new TCheckListModel(*colors, this))
{
    setObjectName(QStringLiteral("CheckWindow"));
    setWindowTitle(QStringLiteral("Prüfung — Quorvels"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Summary->setObjectName(QStringLiteral("CheckSummaryLabel"));
    View->setObjectName(QStringLiteral("CheckListView"));
    View->setAccessibleName(QStringLiteral("Befunde der Prüfung"));
    SetUpReportView(View, View->fontMetrics().height() + 4);
    // Set before the column widths below: without a model the header has no sections to size.
    View->setModel(Model);
    View->setSelectionBehavior(QAbstractItemView::SelectRows);
    View->setSelectionMode(QAbstractItemView::ExtendedSelection);
    View->horizontalHeader()->setStretchLastSection(true);
    View->setColumnWidth(TCheckListModel::LineColumn, View->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    View->setColumnWidth(TCheckListModel::KindColumn, View->fontMetrics().horizontalAdvance(QStringLiteral("Warnung")) + 16);
    Summary->setBuddy(View);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary);
    layout->addWidget(View, 1);

    // The window's keys, and the list's own: Enter chooses, Ctrl+C copies.
    addActions(commands);
    QAction* close = MakeAction(TCommand::CloseWindow, this);
    connect(close, &QAction::triggered, this, &QWidget::close);
    QAction* choose = MakeAction(TCommand::ChooseItem, View, Qt::WidgetShortcut);
    connect(choose, &QAction::triggered, this, [this] { ChooseCurrentFinding(); });
    QAction* copy = MakeAction(TCommand::CopyRow, View, Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { CopySelectedFindings(); });
    // An item view gets its mouse events through its viewport, so a filter on the view itself
    // would miss the double-click.
    View->viewport()->installEventFilter(this);

    // A load (F5, Ctrl+O, a drop) is checked again, in the text it keeps for it.
    colors->KeepCheckedText(true);
    // destroyed comes from QObject's destructor, when the window's own members are gone, so the
    // lambda captures `colors` and not `this`.
    connect(this, &QObject::destroyed, colors, [colors] { colors->KeepCheckedText(false); });
    // This runs inside the destructor that ends the reset in TColorTableModel::Load, which no
    // exception may leave; Check() can throw, so it must not be connected bare.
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
        // The label then counts what the model holds now, not the findings of the load before.
        Summary->setText(Model->Summary());
        throw;
    }
    Summary->setText(Model->Summary());
    if (Model->rowCount() > 0)
        View->setCurrentIndex(Model->index(0, 0));
    View->scrollToTop();
}

void TCheckWindow::ChooseCurrentFinding()
{
    const QModelIndex current = View->currentIndex();
    if (current.isValid())
        emit FindingChosen(Model->Report(current.row()));
}

void TCheckWindow::CopySelectedFindings() const
{
    QModelIndexList rows = View->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // selectedRows() promises no order: rows picked as 7, then 2, are copied as 2, 7, in file
    // order.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString text;
    for (const QModelIndex& row : rows)
        text += Model->CopiedLine(row.row()) + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
}

bool TCheckWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == View->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = View->indexAt(mouse->position().toPoint());
        // Once the click is over: choosing may rebuild lists under the view.
        if (mouse->button() == Qt::LeftButton && index.isValid())
            QMetaObject::invokeMethod(
                this, [this, row = index.row()] {
                    // A load may have shortened the list since the click: row 40 is dropped when
                    // only 12 rows are left.
                    if (row < Model->rowCount())
                        emit FindingChosen(Model->Report(row));
                },
                Qt::QueuedConnection);
    }
    // The base class returns false, so the view still handles the event itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace Quorvels
