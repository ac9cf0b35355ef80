// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "ColorCheck.h"
#include "Commands.h"
#include "TColorTable.h"

class QAction;

namespace Quorvels {

class TCheckWindow;
class TColorDialog;
class TColorTableModel;
class TFindBar;
class TListView;
class TOpenDialog;
class TSwatchDelegate;
class TVehicleWindow;

// The main window: the list of the colour file's rows, its open and colour
// dialogs, and the commands (Commands.h) that reload, open, show a row's
// colour, copy it, show the help, the vehicle window and the check window.
class TMainWindow : public QWidget {
    Q_OBJECT
public:
    explicit TMainWindow(QWidget* parent = nullptr);

    TListView* ListView() const noexcept { return List; }
    TOpenDialog* OpenDialog() const noexcept { return FileDialog; }
    // Keeps the colour from the start; Qt's dialog is built on its first run.
    TColorDialog* ColorDialog() const noexcept { return Colors; }
    // The command's action, made with the window (null for a command it has not).
    QAction* Action(TCommand command) const;

    // Loads the file named by the open dialog into the list; silently does
    // nothing when there is no such file. Throws on a file it cannot use, with
    // the rows read before the error still shown.
    void LoadFile();
    // Runs the open dialog and loads the file the user confirms.
    void OpenFile();
    // Shows the selected row's colour in the colour dialog (Enter, double-click).
    void ShowSelectedColor();
    // Puts the selected row on the clipboard: its line (and its colour, if it
    // has a swatch). Nothing without a selected row.
    void CopyRow();
    // The selected row's "#rrggbb"; nothing without a selected row or swatch.
    void CopyHexCode();
    // F2: opens the vehicle window, or brings the open one to the front.
    void ShowVehicleWindow();
    // F4: opens the check window, or brings the open one to the front.
    void ShowCheckWindow();
    // Shows what a finding of the check is about: a colour line's row in the
    // list, a vehicle line's vehicle in the vehicle window.
    void ShowFinding(const Quorvels::TCheckReport& report);
    // Selects colour `number`'s row in the list, if the list has it.
    void SelectColor(long long number);
    // The find bar under the list, hidden until Ctrl+F.
    TFindBar* Finder() const noexcept { return FindBar; }
    // The open vehicle and check windows, or null.
    TVehicleWindow* VehicleWindow() const noexcept;
    TCheckWindow* CheckWindow() const noexcept;

    const Quorvels::TColorTable& ColorTable() const noexcept;
    TColorTableModel* ColorTableModel() const noexcept { return TableModel; }
    // The delegate that paints the swatches, which stands for the swatch list;
    // null until the first show.
    TSwatchDelegate* SwatchDelegate() const noexcept { return Swatches; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // One local file dropped on the window is opened as if confirmed in the
    // open-file dialog; any other drop is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // First show only: attaches the swatches, asks for the file, gives the list
    // the window's font and loads the file.
    void FirstShow();
    // Makes the command's action, which runs `handler` (its errors in the error box).
    void AddCommand(TCommand command, const std::function<void()>& handler);
    void ShowOffendingRow();
    // Where `window` (its client size, at least its minimum size hint) goes:
    // beside this one, not over its number and colour columns nor over the
    // other windows beside it where the screen leaves room, inside its
    // screen's available area.
    QRect PlaceBeside(const QWidget* window) const;
    // The vehicle and check windows, those that are open.
    QList<QWidget*> BesideWindows() const;
    int SelectedRow() const;
    // The colour selected in the list (its row), or -1.
    long long SelectedColor() const;

    TListView* List;
    TOpenDialog* FileDialog;
    TColorDialog* Colors;
    TColorTableModel* TableModel;
    TSwatchDelegate* Swatches = nullptr;
    TFindBar* FindBar;
    // Every command's action, and the first of them, which the vehicle window shares.
    QList<QAction*> Commands;
    QList<QAction*> WindowCommands;
    QPointer<TVehicleWindow> Vehicles;
    QPointer<TCheckWindow> Check;
    bool FirstShowPending = true;
};

} // namespace Quorvels
