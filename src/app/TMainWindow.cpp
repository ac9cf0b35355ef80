// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TMainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "ColorValue.h"
#include "ErrorBox.h"
#include "FilePath.h"
#include "HelpText.h"
#include "Strings.h"
#include "TColorDialog.h"
#include "TColorTableModel.h"
#include "TCommentDelegate.h"
#include "TFindBar.h"
#include "TListView.h"
#include "TOpenDialog.h"
#include "TSwatchDelegate.h"
#include "TVehicleWindow.h"
#include "TWaitCursor.h"

namespace {

constexpr int ClientWidth = 520;
constexpr int ClientHeight = 419;
constexpr int ColumnWidths[TColorTableModel::ColumnCount] = {60, 45, 45, 45, 300};
constexpr int CommentColumn = 4;

// The one local file (not a folder) a drag carries, or "" when it carries
// anything else.
QString DroppedFile(const QMimeData* mime)
{
    if (mime == nullptr || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QString file = urls.constFirst().toLocalFile();
    return file.isEmpty() || QFileInfo(file).isDir() ? QString() : file;
}

} // namespace

TMainWindow::TMainWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QuorvelForm"));
    setWindowTitle(QStringLiteral("Quorvels"));

    // The palette before the controls, which take it on as they are made
    // rather than being told of a change each.
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    // The list keeps the toolkit's font, which the open dialog loads anyway,
    // until the first show has asked for the file (FormShow): finding Tahoma,
    // or the font that stands in for it, and measuring the list in it then
    // comes after the dialog, and still before the window is on the screen.
    QuorvelListView = new TListView(this);
    QFont toolkitFont = QuorvelListView->font();
    toolkitFont.setResolveMask(QFont::AllPropertiesResolved);
    QuorvelListView->setFont(toolkitFont);

    // Where Tahoma is missing, the font matcher picks the nearest sans serif.
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(11);
    windowFont.setStyleHint(QFont::SansSerif);
    setFont(windowFont);

    QuorvelOpenDialog = new TOpenDialog(this);
    QuorvelColorDialog = new TColorDialog(this);
    TableModel = new TColorTableModel(this);

    QuorvelListView->setObjectName(QStringLiteral("QuorvelListView"));
    QuorvelListView->setAccessibleName(QStringLiteral("Farben"));
    QuorvelListView->setModel(TableModel);
    for (int column = 0; column < TColorTableModel::ColumnCount; ++column)
        QuorvelListView->setColumnWidth(column, ColumnWidths[column]);
    QuorvelListView->setItemDelegateForColumn(CommentColumn, new TCommentDelegate(QuorvelListView));
    // The window's key preview and the list's double-click.
    QuorvelListView->installEventFilter(this);
    QuorvelListView->viewport()->installEventFilter(this);

    FindBar = new TFindBar(TableModel, QuorvelListView, QuorvelColorDialog, this);
    connect(FindBar, &TFindBar::ColorFound, this, &TMainWindow::SelectColor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(QuorvelListView);
    layout->addWidget(FindBar);
    setFocusProxy(QuorvelListView);
    QuorvelListView->setFocus();

    const QRect screenArea = screen()->geometry();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(ClientWidth, ClientHeight), screenArea));
}

TMainWindow::~TMainWindow()
{
    // The vehicle window reads the table; made after the table's model, it
    // would go after it.
    delete Vehicles.data();
}

const Quorvels::TColorTable& TMainWindow::ColorTable() const noexcept
{
    return TableModel->Table();
}

void TMainWindow::closeEvent(QCloseEvent* event)
{
    // The vehicle window goes with the main window.
    if (Vehicles)
        Vehicles->close();
    QWidget::closeEvent(event);
}

void TMainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs before the window is mapped: the dialog and any error box come first.
    if (FormShowAttached)
        CallHandler([this] { FormShow(); });
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == QuorvelListView) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        CallHandler([&] { FormKeyDown(keyEvent->key(), keyEvent->modifiers()); });
        const Qt::KeyboardModifiers modifiers = keyEvent->modifiers();
        // Copying is the window's: the list leaves Ctrl+C alone (see TListView).
        // Ctrl+Insert is the older copy key, and copies alike.
        if ((keyEvent->key() == Qt::Key_C || keyEvent->key() == Qt::Key_Insert)
            && modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier))
            CallHandler([&] { CopySelectedRow(modifiers.testFlag(Qt::ShiftModifier)); });
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == QuorvelListView->viewport()
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        CallHandler([this] { QuorvelListViewDblClick(); });
    }
    // Never swallowed: the list goes on with the event as usual.
    return QWidget::eventFilter(watched, event);
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMainWindow::dropEvent(QDropEvent* event)
{
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QuorvelOpenDialog->FileName = file;
    // Loaded once the drop is over, so an error box does not hold up the
    // program the file came from.
    QMetaObject::invokeMethod(this, [this] { CallHandler([this] { UpdateListView(); }); }, Qt::QueuedConnection);
}

void TMainWindow::FormShow()
{
    FormShowAttached = false;
    Swatches = new TSwatchDelegate(this);
    QuorvelListView->setItemDelegateForColumn(0, Swatches);
    const bool confirmed = QuorvelOpenDialog->Execute();
    // From now on the list has the window's font.
    QuorvelListView->setFont(QFont());
    if (confirmed)
        UpdateListView();
}

void TMainWindow::UpdateListView()
{
    const std::filesystem::path name = ToPath(QuorvelOpenDialog->FileName);
    if (!Quorvels::FileExists(name))
        return;
    TWaitCursor waitCursor;
    try {
        // No regular file after all (it went since the check): nothing changes.
        (void)TableModel->Load(name);
    } catch (...) {
        ShowOffendingRow();
        throw;
    }
}

void TMainWindow::ShowOffendingRow()
{
    // A load that stopped on a line leaves that line's row last, without a swatch.
    const Quorvels::TColorTable& table = ColorTable();
    if (table.RowCount() == 0 || table.SwatchCount() >= table.RowCount())
        return;
    const QModelIndex last = TableModel->index(TableModel->rowCount() - 1, 0);
    QuorvelListView->setCurrentIndex(last);
    QuorvelListView->scrollTo(last);
}

void TMainWindow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QuorvelListViewDblClick();
        break;
    case Qt::Key_O:
        if (modifiers.testFlag(Qt::ControlModifier) && QuorvelOpenDialog->Execute())
            UpdateListView();
        break;
    case Qt::Key_F5:
        UpdateListView();
        break;
    case Qt::Key_F1:
        ShowHelpBox();
        break;
    case Qt::Key_F2:
        ShowVehicleWindow();
        break;
    case Qt::Key_F:
        if (modifiers.testFlag(Qt::ControlModifier))
            FindBar->Open();
        break;
    case Qt::Key_F3:
        if (modifiers.testFlag(Qt::ShiftModifier))
            FindBar->FindPrevious();
        else
            FindBar->FindNext();
        break;
    case Qt::Key_Escape:
        if (FindBar->isVisible())
            FindBar->Close();
        break;
    default:
        break;
    }
}

void TMainWindow::QuorvelListViewDblClick()
{
    // The row's colour value is its red, green and blue texts converted and
    // composed; a row whose texts do not convert has none and leaves the
    // dialog's colour as it was, without a message.
    if (const std::optional<std::uint32_t> color = TableModel->ColorValue(SelectedRow()))
        QuorvelColorDialog->Color = *color;
    QuorvelColorDialog->Execute();
}

int TMainWindow::SelectedRow() const
{
    const QModelIndexList selected = QuorvelListView->selectionModel()->selectedRows();
    return selected.size() == 1 ? selected.constFirst().row() : -1;
}

void TMainWindow::CopySelectedRow(bool hexCode)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (hexCode) {
        const QString hex = TableModel->HexCode(row);
        if (!hex.isEmpty())
            QGuiApplication::clipboard()->setText(hex);
        return;
    }
    auto* mime = new QMimeData;
    mime->setText(TableModel->LineText(row));
    if (const std::optional<std::uint32_t> color = TableModel->ColorValue(row))
        mime->setColorData(ColorValueToQColor(*color));
    QGuiApplication::clipboard()->setMimeData(mime);
}

TVehicleWindow* TMainWindow::VehicleWindow() const noexcept
{
    return Vehicles.data();
}

void TMainWindow::ShowVehicleWindow()
{
    if (!Vehicles)
        Vehicles = new TVehicleWindow(this);
    Vehicles->show();
    Vehicles->raise();
    Vehicles->activateWindow();
}

void TMainWindow::SelectColor(long long number)
{
    if (number < 0 || number >= TableModel->rowCount())
        return;
    const QModelIndex index = TableModel->index(static_cast<int>(number), 0);
    QuorvelListView->setCurrentIndex(index);
    QuorvelListView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QuorvelListView->scrollTo(index);
}
