// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TVehicleWindow.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "ErrorBox.h"
#include "TMainWindow.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TSwatchDelegate.h"
#include "TVehicleListModel.h"

namespace {

constexpr int ColumnWidths[TVehicleListModel::ColumnCount] = {110, 65, 85, 62, 62, 62, 62};

} // namespace

TVehicleWindow::TVehicleWindow(TMainWindow* form)
    : QWidget(form, Qt::Window),
      FilterEdit(new QLineEdit(this)),
      SelectedColorOnly(new QCheckBox(QStringLiteral("Nur Fahrzeuge mit der gewählten Farbe"), this)),
      VehicleListView(new QTableView(this)),
      StatusLabel(new QLabel(this)),
      Form(form),
      Model(new TVehicleListModel(form->ColorTable(), this))
{
    setObjectName(QStringLiteral("VehicleWindow"));
    setWindowTitle(QStringLiteral("Fahrzeuge — Quorvels"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    FilterEdit->setObjectName(QStringLiteral("VehicleFilterEdit"));
    FilterEdit->setPlaceholderText(QStringLiteral("Fahrzeugname filtern"));
    FilterEdit->setClearButtonEnabled(true);
    FilterEdit->setToolTip(QStringLiteral("Zeigt nur die Fahrzeuge, deren Name diesen Text enthält"));
    FilterEdit->setAccessibleName(QStringLiteral("Fahrzeugname filtern"));

    SelectedColorOnly->setObjectName(QStringLiteral("SelectedColorOnly"));
    SelectedColorOnly->setChecked(true);
    SelectedColorOnly->setToolTip(
        QStringLiteral("Zeigt nur die Fahrzeuge, die die in der Farbliste gewählte Farbe nutzen"));
    SelectedColorOnly->setAccessibleName(SelectedColorOnly->text());

    VehicleListView->setObjectName(QStringLiteral("VehicleListView"));
    VehicleListView->setAccessibleName(QStringLiteral("Fahrzeuge und ihre Farbkombinationen"));
    VehicleListView->setShowGrid(false);
    VehicleListView->setWordWrap(false);
    VehicleListView->setCornerButtonEnabled(false);
    VehicleListView->setTabKeyNavigation(false);
    VehicleListView->setSelectionBehavior(QAbstractItemView::SelectItems);
    VehicleListView->setSelectionMode(QAbstractItemView::SingleSelection);
    VehicleListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VehicleListView->verticalHeader()->hide();
    VehicleListView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    VehicleListView->verticalHeader()->setDefaultSectionSize(
        qMax(VehicleListView->fontMetrics().height(), TSwatchDelegate::SwatchSize) + 4);
    // Given its model once its rows' size is fixed, so the header takes the rows as they are.
    VehicleListView->setModel(Model);
    VehicleListView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    VehicleListView->horizontalHeader()->setHighlightSections(false);
    auto* swatches = new TSwatchDelegate(VehicleListView);
    for (int column = 0; column < TVehicleListModel::ColumnCount; ++column) {
        VehicleListView->setColumnWidth(column, ColumnWidths[column]);
        if (column >= TVehicleListModel::FirstColorColumn)
            VehicleListView->setItemDelegateForColumn(column, swatches);
    }
    // Enter, and the double-click, as the main list takes them.
    VehicleListView->installEventFilter(this);
    VehicleListView->viewport()->installEventFilter(this);

    StatusLabel->setObjectName(QStringLiteral("VehicleStatusLabel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FilterEdit);
    layout->addWidget(SelectedColorOnly);
    layout->addWidget(VehicleListView, 1);
    layout->addWidget(StatusLabel);
    setTabOrder(FilterEdit, SelectedColorOnly);
    setTabOrder(SelectedColorOnly, VehicleListView);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The main window's reload, open and help keys work here too.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_O),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), QKeySequence(Qt::Key_F1)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, keys] {
            const QKeyCombination key = keys[0];
            CallHandler([&] { Form->FormKeyDown(key.key(), key.keyboardModifiers()); });
        });
    }

    connect(FilterEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        Model->SetNameFilter(text);
        ShowStatus();
    });
    connect(SelectedColorOnly, &QCheckBox::toggled, this, [this] { FollowSelection(); });

    // A load of the main window replaces the table this window reads.
    TColorTableModel* colors = form->ColorTableModel();
    connect(colors, &QAbstractItemModel::modelAboutToBeReset, this, [this] { Model->BeginReload(); });
    connect(colors, &QAbstractItemModel::modelReset, this, [this] {
        CallHandler([this] { Model->EndReload(); });
        FollowSelection();
    });
    connect(form->QuorvelListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { FollowSelection(); });

    // Beside the main window where the screen has room, else over its right part.
    resize(590, form->height());
    if (const QScreen* screen = form->screen()) {
        const QRect area = screen->availableGeometry();
        const QRect main = form->frameGeometry();
        int x = main.right() + 8;
        if (x + width() > area.right())
            x = qMax(area.left(), main.left() - width() - 8);
        move(x, qBound(area.top(), main.top(), qMax(area.top(), area.bottom() - height())));
    }
    FollowSelection();
    FilterEdit->setFocus();
}

void TVehicleWindow::FollowSelection()
{
    long long color = -1;
    if (SelectedColorOnly->isChecked()) {
        const QModelIndexList selected = Form->QuorvelListView->selectionModel()->selectedRows();
        if (selected.size() == 1)
            color = selected.constFirst().row();
    }
    Model->SetColorFilter(color);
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
    StatusLabel->setText(text);
}

void TVehicleWindow::SelectCurrentColor()
{
    const QVariant color = VehicleListView->currentIndex().data(TVehicleListModel::ColorNumberRole);
    if (color.isValid())
        Form->SelectColor(color.toLongLong());
}

bool TVehicleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == VehicleListView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SelectCurrentColor();
            return true;
        }
    }
    if (watched == VehicleListView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = VehicleListView->indexAt(mouse->position().toPoint());
        const QVariant color = index.data(TVehicleListModel::ColorNumberRole);
        // Once the click is over: following the new colour rebuilds this list,
        // which must not happen under the view's own handling of the click.
        if (mouse->button() == Qt::LeftButton && color.isValid())
            QMetaObject::invokeMethod(
                this, [this, number = color.toLongLong()] { Form->SelectColor(number); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}
