// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TVehicleWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "Commands.h"
#include "ErrorBox.h"
#include "TColorTableModel.h"
#include "TSwatchDelegate.h"
#include "TVehicleListModel.h"

namespace {

constexpr int ColumnWidths[TVehicleListModel::ColumnCount] = {110, 65, 85, 62, 62, 62, 62};

} // namespace

TVehicleWindow::TVehicleWindow(TColorTableModel* colors, const QList<QAction*>& commands, QWidget* parent)
    : QWidget(parent, Qt::Window),
      Filter(new QLineEdit(this)),
      ColorOnly(new QCheckBox(QStringLiteral("Nur Fahrzeuge mit der gewählten Farbe"), this)),
      View(new QTableView(this)),
      Status(new QLabel(this)),
      Model(new TVehicleListModel(colors->Table(), this)),
      Commands(commands)
{
    setObjectName(QStringLiteral("VehicleWindow"));
    setWindowTitle(QStringLiteral("Fahrzeuge — Quorvels"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Filter->setObjectName(QStringLiteral("VehicleFilterEdit"));
    Filter->setPlaceholderText(QStringLiteral("Fahrzeugname filtern"));
    Filter->setClearButtonEnabled(true);
    Filter->setToolTip(QStringLiteral("Zeigt nur die Fahrzeuge, deren Name diesen Text enthält"));
    Filter->setAccessibleName(QStringLiteral("Fahrzeugname filtern"));

    ColorOnly->setObjectName(QStringLiteral("ColorOnly"));
    ColorOnly->setChecked(true);
    ColorOnly->setToolTip(
        QStringLiteral("Zeigt nur die Fahrzeuge, die die in der Farbliste gewählte Farbe nutzen"));
    ColorOnly->setAccessibleName(ColorOnly->text());

    View->setObjectName(QStringLiteral("View"));
    View->setAccessibleName(QStringLiteral("Fahrzeuge und ihre Farbkombinationen"));
    View->setShowGrid(false);
    View->setWordWrap(false);
    View->setCornerButtonEnabled(false);
    View->setTabKeyNavigation(false);
    View->setSelectionBehavior(QAbstractItemView::SelectItems);
    View->setSelectionMode(QAbstractItemView::SingleSelection);
    View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View->verticalHeader()->hide();
    View->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    View->verticalHeader()->setDefaultSectionSize(
        qMax(View->fontMetrics().height(), TSwatchDelegate::SwatchSize) + 4);
    // Given its model once its rows' height is fixed, so the header takes the rows as they are.
    View->setModel(Model);
    View->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    View->horizontalHeader()->setHighlightSections(false);
    auto* swatches = new TSwatchDelegate(View);
    for (int column = 0; column < TVehicleListModel::ColumnCount; ++column) {
        View->setColumnWidth(column, ColumnWidths[column]);
        if (column >= TVehicleListModel::FirstColorColumn)
            View->setItemDelegateForColumn(column, swatches);
    }
    // Enter, and the double-click, as the main list takes them.
    QAction* choose = MakeAction(TCommand::ChooseItem, this);
    connect(choose, &QAction::triggered, this, [this] { ChooseCurrentColor(); });
    ListCommands.append(choose);
    View->viewport()->installEventFilter(this);

    Status->setObjectName(QStringLiteral("VehicleStatusLabel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Filter);
    layout->addWidget(ColorOnly);
    layout->addWidget(View, 1);
    layout->addWidget(Status);
    setTabOrder(Filter, ColorOnly);
    setTabOrder(ColorOnly, View);

    QAction* close = MakeAction(TCommand::CloseWindow, this);
    connect(close, &QAction::triggered, this, &QWidget::close);
    Commands.append(close);
    ListCommands += Commands;
    // The window's key preview.
    for (QWidget* widget : {static_cast<QWidget*>(Filter), static_cast<QWidget*>(ColorOnly), static_cast<QWidget*>(View)})
        widget->installEventFilter(this);

    connect(Filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        Model->SetNameFilter(text);
        ShowStatus();
    });
    connect(ColorOnly, &QCheckBox::toggled, this, [this] { FollowSelection(); });

    // A load replaces the table this window reads.
    connect(colors, &QAbstractItemModel::modelAboutToBeReset, this, [this] { Model->BeginReload(); });
    connect(colors, &QAbstractItemModel::modelReset, this, [this] {
        CallHandler([this] { Model->EndReload(); });
        FollowSelection();
    });

    // Beside the main window where the screen has room, else over its right part.
    resize(590, parent->height());
    if (const QScreen* screen = parent->screen()) {
        const QRect area = screen->availableGeometry();
        const QRect main = parent->frameGeometry();
        int x = main.right() + 8;
        if (x + width() > area.right())
            x = qMax(area.left(), main.left() - width() - 8);
        move(x, qBound(area.top(), main.top(), qMax(area.top(), area.bottom() - height())));
    }
    FollowSelection();
    Filter->setFocus();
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
        text = QStringLiteral("%1 Fahrzeuge").arg(Model->AllVehicles());
    else
        text = QStringLiteral("%1 von %2 Fahrzeugen").arg(Model->ShownVehicles()).arg(Model->AllVehicles());
    if (Model->ColorFilterNumber() >= 0)
        text += QStringLiteral(" · Farbe %1").arg(Model->ColorFilterNumber());
    Status->setText(text);
}

void TVehicleWindow::ChooseCurrentColor()
{
    const QVariant color = View->currentIndex().data(TVehicleListModel::ColorNumberRole);
    if (color.isValid())
        emit ColorChosen(color.toLongLong());
}

bool TVehicleWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A command's key goes no further: the filter's text stays as it is.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
        return TriggerCommand(static_cast<QKeyEvent*>(event), watched == View ? ListCommands : Commands);
    if (watched == View->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = View->indexAt(mouse->position().toPoint());
        const QVariant color = index.data(TVehicleListModel::ColorNumberRole);
        // Once the click is over: following the new colour rebuilds this list,
        // which must not happen under the view's own handling of the click.
        if (mouse->button() == Qt::LeftButton && color.isValid())
            QMetaObject::invokeMethod(
                this, [this, number = color.toLongLong()] { emit ColorChosen(number); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}
