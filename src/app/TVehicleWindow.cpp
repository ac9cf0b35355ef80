// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TVehicleWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "Commands.h"
#include "ErrorBox.h"
#include "ReportView.h"
#include "TColorTableModel.h"
#include "TSwatchDelegate.h"
#include "TVehicleListModel.h"
#include "WindowText.h"

namespace Quorvels {

namespace {

constexpr int ColumnWidths[TVehicleListModel::ColumnCount] = {110, 65, 85, 62, 62, 62, 62, 55};
// What Ctrl+Plus and Ctrl+Minus add and take, and the least they leave.
constexpr int ColumnStep = 20;
constexpr int MinimumColumnWidth = 20;
constexpr int MeasuredNames = 5000;
// The widest the names' column opens with.
constexpr int MostNameWidth = 400;

} // namespace

TVehicleWindow::TVehicleWindow(TColorTableModel* colors, const QList<QAction*>& commands, QWidget* parent)
    : QWidget(parent, Qt::Window),
      Filter(new QLineEdit(this)),
      ColorOnly(new QCheckBox(QStringLiteral("Nur Fahrzeuge mit der gewählten Farbe"), this)),
      View(new QTableView(this)),
      Status(new QLabel(this)),
      Model(new TVehicleListModel(colors->Table(), this))
{
    setObjectName(QStringLiteral("VehicleWindow"));
    setWindowTitle(QStringLiteral("Fahrzeuge — Quorvels"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Filter->setObjectName(QStringLiteral("VehicleFilterEdit"));
    Filter->setPlaceholderText(QStringLiteral("Fahrzeugname oder Modellnummer filtern"));
    Filter->setClearButtonEnabled(true);
    Filter->setToolTip(QStringLiteral("Zeigt nur die Fahrzeuge, deren Name oder Modellnummer diesen Text enthält"));
    Filter->setAccessibleName(QStringLiteral("Fahrzeugname oder Modellnummer filtern"));

    ColorOnly->setObjectName(QStringLiteral("SelectedColorOnly"));
    ColorOnly->setChecked(true);
    ColorOnly->setToolTip(
        QStringLiteral("Zeigt nur die Fahrzeuge, die die in der Farbliste gewählte Farbe nutzen"));
    ColorOnly->setAccessibleName(ColorOnly->text());

    View->setObjectName(QStringLiteral("VehicleListView"));
    View->setAccessibleName(QStringLiteral("Fahrzeuge und ihre Farbkombinationen"));
    View->setSelectionBehavior(QAbstractItemView::SelectItems);
    View->setSelectionMode(QAbstractItemView::SingleSelection);
    SetUpReportView(View, qMax(View->fontMetrics().height(), TSwatchDelegate::SwatchSize) + 4);
    // Given its model once its rows' height is fixed, so the header takes the rows as they are.
    View->setModel(Model);
    auto* swatches = new TSwatchDelegate(View);
    for (int column = 0; column < TVehicleListModel::ColumnCount; ++column) {
        View->setColumnWidth(column, ColumnWidths[column]);
        if (column >= TVehicleListModel::FirstColorColumn && column < TVehicleListModel::ModelColumn)
            View->setItemDelegateForColumn(column, swatches);
    }
    // Enter, and the double-click, as the main list takes them.
    QAction* choose = MakeAction(TCommand::ChooseItem, View, Qt::WidgetShortcut);
    connect(choose, &QAction::triggered, this, [this] { ChooseCurrentColor(); });
    View->viewport()->installEventFilter(this);
    // The model numbers' column only where a vehicles.ide gives them.
    Model->SetModelNumbers(colors);
    View->setColumnHidden(TVehicleListModel::ModelColumn, !Model->HasModelNumbers());

    Status->setObjectName(QStringLiteral("VehicleStatusLabel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Filter);
    layout->addWidget(ColorOnly);
    layout->addWidget(View, 1);
    layout->addWidget(Status);
    setTabOrder(Filter, ColorOnly);
    setTabOrder(ColorOnly, View);

    // The main window's commands work here too.
    addActions(commands);
    QAction* close = MakeAction(TCommand::CloseWindow, this);
    connect(close, &QAction::triggered, this, &QWidget::close);
    // Ctrl+Plus and Ctrl+Minus widen and narrow the current cell's column.
    QAction* widen = MakeAction(TCommand::WidenColumn, View, Qt::WidgetShortcut);
    connect(widen, &QAction::triggered, this, [this] { ResizeCurrentColumn(ColumnStep); });
    QAction* narrow = MakeAction(TCommand::NarrowColumn, View, Qt::WidgetShortcut);
    connect(narrow, &QAction::triggered, this, [this] { ResizeCurrentColumn(-ColumnStep); });

    connect(Filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        Model->SetNameFilter(text);
        ShowStatus();
    });
    connect(ColorOnly, &QCheckBox::toggled, this, [this] { FollowSelection(); });

    // A load replaces the table this window reads.
    connect(colors, &QAbstractItemModel::modelAboutToBeReset, this, [this] { Model->BeginReload(); });
    connect(colors, &QAbstractItemModel::modelReset, this, [this] {
        CallHandler([this] { Model->EndReload(); });
        View->setColumnHidden(TVehicleListModel::ModelColumn, !Model->HasModelNumbers());
        FitNameColumn(width() / 3);
        FollowSelection();
    });
    // Every rebuild of the list starts at its first match, names in view,
    // except where a choice keeps the current cell.
    connect(Model, &QAbstractItemModel::modelReset, this, [this] { ShowRebuiltList(); });

    // Wide enough for every column, the names' as wide as they are (within
    // reason), where the screen has room (the main window's placement keeps it there).
    for (int column = 0; column < TVehicleListModel::ColumnCount; ++column)
        View->setColumnWidth(column, qMax(View->columnWidth(column), View->horizontalHeader()->sectionSizeHint(column)));
    FitNameColumn(MostNameWidth);
    int columns = 0;
    for (int column = 0; column < TVehicleListModel::ColumnCount; ++column)
        columns += View->isColumnHidden(column) ? 0 : View->columnWidth(column);
    const QMargins margins = layout->contentsMargins();
    // A few pixels spare for the view's own lines.
    resize(qMax(590, columns + 2 * View->frameWidth() + View->verticalScrollBar()->sizeHint().width() + margins.left()
                         + margins.right() + 4),
           parent->height());
    FollowSelection();
    Filter->setFocus();
}

void TVehicleWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once placed, in the size the screen left it.
    if (!NameColumnFitted) {
        NameColumnFitted = true;
        FitNameColumn(width() / 3);
    }
}

void TVehicleWindow::FitNameColumn(int most)
{
    // The longest name, up to `most`; a cut name's tooltip has it whole.
    const QFontMetrics metrics(View->font());
    int width = ColumnWidths[0];
    // Every vehicle's, shown or not, so filtering does not change it; the first
    // ones only, as a hostile file can have millions.
    for (int vehicle = 0; vehicle < qMin(Model->AllVehicles(), MeasuredNames); ++vehicle)
        width = qMax(width, metrics.horizontalAdvance(Model->VehicleName(vehicle)));
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, View) + metrics.averageCharWidth();
    View->setColumnWidth(0, qMin(width + padding, qMax(ColumnWidths[0], most)));
}

void TVehicleWindow::ResizeCurrentColumn(int by)
{
    const int column = qMax(0, View->currentIndex().column());
    View->setColumnWidth(column, qMax(MinimumColumnWidth, View->columnWidth(column) + by));
    if (View->currentIndex().isValid())
        View->scrollTo(View->currentIndex());
}

void TVehicleWindow::ShowRebuiltList()
{
    if (Kept.Valid) {
        const int row = Model->RowOf(Kept);
        const QModelIndex cell = row >= 0 ? Model->index(row, KeptColumn) : Model->index(0, 0);
        if (cell.isValid()) {
            View->setCurrentIndex(cell);
            View->scrollTo(cell);
            return;
        }
    }
    View->scrollToTop();
    View->horizontalScrollBar()->setValue(0);
}

void TVehicleWindow::ShowVehicleAtLine(std::size_t line)
{
    if (!Model->HasVehicleAtLine(line)) {
        Status->setText(QStringLiteral("Aus Zeile %1 ist kein Fahrzeug gelesen").arg(line));
        return;
    }
    // A vehicle the filters hide is shown by showing all.
    if (Model->FirstRowOfLine(line) < 0) {
        Filter->clear();
        ColorOnly->setChecked(false);
    }
    const int row = Model->FirstRowOfLine(line);
    if (row < 0)
        return;
    const QModelIndex cell = Model->index(row, 0);
    View->setCurrentIndex(cell);
    View->scrollTo(cell, QAbstractItemView::PositionAtTop);
    View->setFocus();
}

void TVehicleWindow::SetSelectedColor(long long number)
{
    SelectedColor = number;
    FollowSelection();
}

void TVehicleWindow::FollowSelection()
{
    Model->SetColorFilter(ColorOnly->isChecked() ? SelectedColor : -1);
    ShowStatus();
}

void TVehicleWindow::ShowStatus()
{
    QString text;
    if (!Model->HasSections())
        text = QStringLiteral("Die Datei hat keine Fahrzeugabschnitte (car, car4).");
    else if (Model->ShownVehicles() == Model->AllVehicles())
        text = QStringLiteral("%1 Fahrzeuge").arg(CountText(Model->AllVehicles()));
    else
        text = QStringLiteral("%1 von %2 Fahrzeugen").arg(CountText(Model->ShownVehicles()), CountText(Model->AllVehicles()));
    if (Model->ColorFilterNumber() >= 0)
        text += QStringLiteral(" · Farbe %1").arg(Model->ColorFilterNumber());
    Status->setText(text);
}

void TVehicleWindow::ChooseCurrentColor()
{
    const QModelIndex current = View->currentIndex();
    const QVariant color = current.data(TVehicleListModel::ColorNumberRole);
    if (color.isValid())
        ChooseColor(current, color.toLongLong());
}

void TVehicleWindow::ChooseColor(const QModelIndex& cell, long long number)
{
    // Following the colour may rebuild the list: the same cell stays current.
    Kept = Model->CombinationAt(cell.row());
    KeptColumn = cell.column();
    emit ColorChosen(number);
    Kept = {};
}

bool TVehicleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == View->viewport() && event->type() == QEvent::ToolTip) {
        // A name the column cuts is shown whole in its tooltip, above its line.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = View->indexAt(help->pos());
        if (index.isValid() && index.column() == 0) {
            const QString name = index.data(Qt::AccessibleTextRole).toString();
            const int room = View->visualRect(index).width() - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, View) + 1);
            if (View->fontMetrics().horizontalAdvance(name) > room) {
                QToolTip::showText(help->globalPos(), WrapToolTip(name + QLatin1Char('\n') + index.data(Qt::ToolTipRole).toString()),
                                   View->viewport(), View->visualRect(index));
                return true;
            }
        }
    }
    if (watched == View->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = View->indexAt(mouse->position().toPoint());
        const QVariant color = index.data(TVehicleListModel::ColorNumberRole);
        // Once the click is over: following the new colour rebuilds this list,
        // which must not happen under the view's own handling of the click.
        if (mouse->button() == Qt::LeftButton && color.isValid())
            QMetaObject::invokeMethod(
                this,
                [this, cell = QPersistentModelIndex(index), number = color.toLongLong()] {
                    if (cell.isValid())
                        ChooseColor(cell, number);
                },
                Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Quorvels
