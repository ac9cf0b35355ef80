// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QPointer>
#include <QWidget>

#include "TColorTable.h"

class TColorDialog;
class TColorTableModel;
class TFindBar;
class TListView;
class TOpenDialog;
class TSwatchDelegate;
class TVehicleWindow;

// The main window: the list of the colour file's rows, its two dialogs and the
// commands. Component fields are public, as a designed form's are.
class TMainWindow : public QWidget {
    Q_OBJECT
public:
    explicit TMainWindow(QWidget* parent = nullptr);
    ~TMainWindow() override;

    TListView* QuorvelListView;
    TOpenDialog* QuorvelOpenDialog;
    // Keeps the colour from the start; Qt's dialog is built on its first run.
    TColorDialog* QuorvelColorDialog;

    // Loads the file named by the open-file dialog into the list; silently does
    // nothing when there is no such file. Throws on a file it cannot use, with
    // the rows read before the error still shown.
    void UpdateListView();
    // First show only: attaches the swatches, asks for the file, gives the list
    // the window's font and loads the file.
    void FormShow();
    // Every key of the window comes here before the list sees it. `modifiers`
    // is the set of modifier keys held (what the class library calls Shift).
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Shows the selected row's colour in the colour dialog.
    void QuorvelListViewDblClick();
    // Puts the selected row on the clipboard: its line (and its colour, if it
    // has a swatch), or with `hexCode` only its "#rrggbb". Nothing without a
    // selected row, or for the hex code without a swatch.
    void CopySelectedRow(bool hexCode);
    // F2: opens the vehicle window, or brings the open one to the front.
    void ShowVehicleWindow();
    // Selects colour `number`'s row in the list, if the list has it.
    void SelectColor(long long number);
    // The find bar under the list, hidden until Ctrl+F.
    TFindBar* Finder() const noexcept { return FindBar; }
    // The open vehicle window, or null.
    TVehicleWindow* VehicleWindow() const noexcept;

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
    void ShowOffendingRow();
    int SelectedRow() const;

    TColorTableModel* TableModel;
    TSwatchDelegate* Swatches = nullptr;
    TFindBar* FindBar;
    QPointer<TVehicleWindow> Vehicles;
    bool FormShowAttached = true;
};
