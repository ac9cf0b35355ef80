#pragma once

#include <QWidget>

#include "TColorTable.h"

class TColorDialog;
class TColorTableModel;
class TListView;
class TOpenDialog;
class TSwatchDelegate;

// The main window: the list of the colour file's rows, its two dialogs and the
// commands. Component fields are public, as a designed form's are.
class TQuorvelForm : public QWidget {
    Q_OBJECT
public:
    explicit TQuorvelForm(QWidget* parent = nullptr);
    ~TQuorvelForm() override;

    TListView* QuorvelListView;
    TOpenDialog* QuorvelOpenDialog;
    TColorDialog* QuorvelColorDialog;

    // Loads the file named by the open-file dialog into the list; silently does
    // nothing when there is no such file. Throws on a file it cannot use, with
    // the rows read before the error still shown.
    void UpdateListView();
    // First show only: attaches the swatches, asks for the file and loads it.
    void FormShow();
    // Every key of the window comes here before the list sees it.
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // Shows the selected row's colour in the colour dialog.
    void QuorvelListViewDblClick();

    const Quorvels::TColorTable& ColorTable() const noexcept { return Table; }
    TColorTableModel* ColorTableModel() const noexcept { return TableModel; }
    // The swatch list; null until the first show.
    TSwatchDelegate* SwatchList() const noexcept { return Swatches; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowOffendingRow();

    Quorvels::TColorTable Table;
    TColorTableModel* TableModel;
    TSwatchDelegate* Swatches = nullptr;
    bool FormShowAttached = true;
};
