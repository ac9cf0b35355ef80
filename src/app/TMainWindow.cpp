// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>

#include "ColorValue.h"
#include "ErrorBox.h"
#include "FilePath.h"
#include "HelpText.h"
#include "Strings.h"
#include "TCheckWindow.h"
#include "TColorDialog.h"
#include "TColorTableModel.h"
#include "TCommentDelegate.h"
#include "TFindBar.h"
#include "TListView.h"
#include "TOpenDialog.h"
#include "TSwatchDelegate.h"
#include "TVehicleWindow.h"
#include "WindowPlacement.h"
#include "TWaitCursor.h"

namespace Quorvels {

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
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Quorvels"));

    // The palette before the controls, which take it on as they are made
    // rather than being told of a change each.
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    // The list keeps the toolkit's font, which the open dialog loads anyway,
    // until the first show has asked for the file (FirstShow): finding Tahoma,
    // or the font that stands in for it, and measuring the list in it then
    // comes after the dialog, and still before the window is on the screen.
    List = new TListView(this);
    QFont toolkitFont = List->font();
    toolkitFont.setResolveMask(QFont::AllPropertiesResolved);
    List->setFont(toolkitFont);

    // Where Tahoma is missing, the font matcher picks the nearest sans serif.
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(11);
    windowFont.setStyleHint(QFont::SansSerif);
    setFont(windowFont);

    FileDialog = new TOpenDialog(this);
    Colors = new TColorDialog(this);
    TableModel = new TColorTableModel(this);

    List->setObjectName(QStringLiteral("QuorvelListView"));
    List->setAccessibleName(QStringLiteral("Farben"));
    List->setModel(TableModel);
    for (int column = 0; column < TColorTableModel::ColumnCount; ++column)
        List->setColumnWidth(column, ColumnWidths[column]);
    List->setItemDelegateForColumn(CommentColumn, new TCommentDelegate(List));
    // The list's double-click, anywhere in it.
    List->viewport()->installEventFilter(this);

    // The window's commands, which the vehicle and check windows share, then the list's.
    AddCommand(TCommand::Reload, [this] { LoadFile(); });
    AddCommand(TCommand::Open, [this] { OpenFile(); });
    AddCommand(TCommand::Help, [] { ShowHelpBox(); });
    AddCommand(TCommand::ShowVehicles, [this] { ShowVehicleWindow(); });
    AddCommand(TCommand::ShowCheck, [this] { ShowCheckWindow(); });
    WindowCommands = Commands;
    AddCommand(TCommand::ShowColor, [this] { ShowSelectedColor(); });
    AddCommand(TCommand::CopyRow, [this] { CopyRow(); });
    AddCommand(TCommand::CopyHexCode, [this] { CopyHexCode(); });

    FindBar = new TFindBar(TableModel, List, Colors, this);
    connect(FindBar, &TFindBar::ColorFound, this, &TMainWindow::SelectColor);
    AddCommand(TCommand::Find, [this] { FindBar->Open(); });
    AddCommand(TCommand::FindNext, [this] { FindBar->FindNext(); });
    AddCommand(TCommand::FindPrevious, [this] { FindBar->FindPrevious(); });
    AddCommand(TCommand::CloseFind, [this] {
        if (FindBar->isVisible())
            FindBar->Close();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(List);
    layout->addWidget(FindBar);
    setFocusProxy(List);
    List->setFocus();

    // The find bar, shown or not, never widens the window: the window is never
    // narrower than the bar needs.
    setMinimumWidth(FindBar->minimumSizeHint().width());

    // Centred on its screen, inside the part of it windows may take (a small
    // screen at a large scale holds less than the window's size). The frame is
    // not there yet: the style's title bar and borders stand in for it.
    const QRect area = screen()->availableGeometry();
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
    const QMargins frame(border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border);
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(ClientWidth, ClientHeight), area);
    setGeometry(FitClientInto(centred, area, frame, minimumSize()));
}

void TMainWindow::AddCommand(TCommand command, const std::function<void()>& handler)
{
    QAction* action = MakeAction(command, this);
    connect(action, &QAction::triggered, this, [handler] { CallHandler(handler); });
    Commands.append(action);
}

QAction* TMainWindow::Action(TCommand command) const
{
    return FindAction(this, command);
}

const Quorvels::TColorTable& TMainWindow::ColorTable() const noexcept
{
    return TableModel->Table();
}

void TMainWindow::closeEvent(QCloseEvent* event)
{
    // The vehicle and check windows go with the main window.
    if (Vehicles)
        Vehicles->close();
    if (Check)
        Check->close();
    QWidget::closeEvent(event);
}

void TMainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs before the window is mapped: the dialog and any error box come first.
    if (FirstShowPending)
        CallHandler([this] { FirstShow(); });
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == List->viewport()
             && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        CallHandler([this] { ShowSelectedColor(); });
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
    FileDialog->setSelectedFile(file);
    // Loaded once the drop is over, so an error box does not hold up the
    // program the file came from.
    QMetaObject::invokeMethod(this, [this] { CallHandler([this] { LoadFile(); }); }, Qt::QueuedConnection);
}

void TMainWindow::FirstShow()
{
    FirstShowPending = false;
    Swatches = new TSwatchDelegate(this);
    List->setItemDelegateForColumn(0, Swatches);
    const bool confirmed = FileDialog->exec() == QDialog::Accepted;
    // From now on the list has the window's font.
    List->setFont(QFont());
    if (confirmed)
        LoadFile();
}

void TMainWindow::LoadFile()
{
    const std::filesystem::path name = ToPath(FileDialog->selectedFile());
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

void TMainWindow::OpenFile()
{
    if (FileDialog->exec() == QDialog::Accepted)
        LoadFile();
}

void TMainWindow::ShowOffendingRow()
{
    // A load that stopped on a line leaves that line's row last, without a swatch.
    const Quorvels::TColorTable& table = ColorTable();
    if (table.RowCount() == 0 || table.SwatchCount() >= table.RowCount())
        return;
    const QModelIndex last = TableModel->index(TableModel->rowCount() - 1, 0);
    List->setCurrentIndex(last);
    List->scrollTo(last);
    // The bar looked again in the new rows; the error's row took its place.
    if (FindBar->isVisible() && !FindBar->Field()->text().trimmed().isEmpty())
        FindBar->ShowNote(QStringLiteral("Gewählt ist die Zeile des Fehlers · F3 sucht erneut"));
}

void TMainWindow::ShowSelectedColor()
{
    // The row's colour value is its red, green and blue texts converted and
    // composed; a row whose texts do not convert has none and leaves the
    // dialog's colour as it was, without a message.
    if (const std::optional<std::uint32_t> color = TableModel->ColorValue(SelectedRow()))
        Colors->setCurrentColor(*color);
    Colors->exec();
}

int TMainWindow::SelectedRow() const
{
    const QModelIndexList selected = List->selectionModel()->selectedRows();
    return selected.size() == 1 ? selected.constFirst().row() : -1;
}

long long TMainWindow::SelectedColor() const
{
    return SelectedRow();
}

void TMainWindow::CopyRow()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    auto* mime = new QMimeData;
    mime->setText(TableModel->LineText(row));
    if (const std::optional<std::uint32_t> color = TableModel->ColorValue(row))
        mime->setColorData(ColorValueToQColor(*color));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TMainWindow::CopyHexCode()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString hex = TableModel->HexCode(row);
    if (!hex.isEmpty())
        QGuiApplication::clipboard()->setText(hex);
}

TVehicleWindow* TMainWindow::VehicleWindow() const noexcept
{
    return Vehicles.data();
}

void TMainWindow::ShowVehicleWindow()
{
    if (!Vehicles) {
        Vehicles = new TVehicleWindow(TableModel, WindowCommands, this);
        Vehicles->SetSelectedColor(SelectedColor());
        // After the window has read the new load (it connected first).
        const auto follow = [this] { Vehicles->SetSelectedColor(SelectedColor()); };
        connect(List->selectionModel(), &QItemSelectionModel::selectionChanged, Vehicles, follow);
        connect(TableModel, &QAbstractItemModel::modelReset, Vehicles, follow);
        connect(Vehicles, &TVehicleWindow::ColorChosen, this, &TMainWindow::SelectColor);
        Vehicles->setGeometry(PlaceBeside(Vehicles));
    }
    Vehicles->show();
    Vehicles->raise();
    Vehicles->activateWindow();
}

TCheckWindow* TMainWindow::CheckWindow() const noexcept
{
    return Check.data();
}

void TMainWindow::ShowCheckWindow()
{
    if (!Check) {
        Check = new TCheckWindow(TableModel, WindowCommands, this);
        connect(Check, &TCheckWindow::FindingChosen, this, &TMainWindow::ShowFinding);
        Check->setGeometry(PlaceBeside(Check));
    }
    Check->show();
    Check->raise();
    Check->activateWindow();
}

void TMainWindow::ShowFinding(const Quorvels::TCheckReport& report)
{
    // A colour line's finding is about its row; any other, about a vehicle line.
    if (report.Number >= 0) {
        SelectColor(report.Number);
        raise();
        activateWindow();
        return;
    }
    ShowVehicleWindow();
    Vehicles->ShowVehicleAtLine(report.Line);
}

QList<QWidget*> TMainWindow::BesideWindows() const
{
    QList<QWidget*> windows;
    for (QWidget* window : {static_cast<QWidget*>(Vehicles.data()), static_cast<QWidget*>(Check.data())})
        if (window != nullptr)
            windows.append(window);
    return windows;
}

QRect TMainWindow::PlaceBeside(const QWidget* window) const
{
    // Clear of the other windows beside this one that are on the screen.
    QList<QRect> placed;
    for (const QWidget* other : BesideWindows())
        if (other != window && other->isVisible())
            placed.append(other->frameGeometry());
    const QSize size = window->size();
    const QSize minimum = window->minimumSizeHint();
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    // The number and colour columns stay uncovered.
    int keep = margins.left() + List->viewport()->mapTo(this, QPoint(0, 0)).x();
    for (int column = 0; column < CommentColumn; ++column)
        keep += List->columnWidth(column);
    const QScreen* shownOn = screen();
    return PlaceClientBeside(frame, size, shownOn ? shownOn->availableGeometry() : frame, keep, margins, minimum, placed);
}

void TMainWindow::SelectColor(long long number)
{
    if (number < 0 || number >= TableModel->rowCount())
        return;
    const QModelIndex index = TableModel->index(static_cast<int>(number), 0);
    List->setCurrentIndex(index);
    List->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    List->scrollTo(index);
}

} // namespace Quorvels
