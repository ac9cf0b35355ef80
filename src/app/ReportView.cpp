// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ReportView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorvels {

void SetUpReportView(QTableView* view, int rowHeight)
{
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setTabKeyNavigation(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->horizontalHeader()->setHighlightSections(false);
}

void CopySelectedRows(const QTableView* view, const std::function<QString(int)>& line)
{
    QModelIndexList rows = view->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString text;
    for (const QModelIndex& row : rows)
        text += line(row.row()) + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
}

void ShowFirstRow(QTableView* view)
{
    if (view->model()->rowCount() > 0)
        view->setCurrentIndex(view->model()->index(0, 0));
    view->scrollToTop();
}

void ChooseOnDoubleClick(QTableView* view, const QObject* watched, const QEvent* event,
                         const std::function<void(int)>& choose)
{
    if (watched != view->viewport() || event->type() != QEvent::MouseButtonDblClick)
        return;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const QModelIndex index = view->indexAt(mouse->position().toPoint());
    if (mouse->button() == Qt::LeftButton && index.isValid())
        QMetaObject::invokeMethod(
            view, [view, choose, row = index.row()] {
                if (row < view->model()->rowCount())
                    choose(row);
            },
            Qt::QueuedConnection);
}

void SetUpSideWindow(QWidget* window, const QString& name, const QString& title)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether or not this one is open.
    window->setAttribute(Qt::WA_QuitOnClose, false);
}

void LayOutSummaryList(QWidget* window, QLabel* summary, QTableView* view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    summary->setBuddy(view);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(summary);
    layout->addWidget(view, 1);
}

} // namespace Quorvels
