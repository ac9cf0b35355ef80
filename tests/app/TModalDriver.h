// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

namespace Quorvels {

// What a modal dialog looked like when it came up.
struct TModalRecord {
    QString Kind; // "QFileDialog", "QColorDialog", "QMessageBox" or the class name
    QString Title;
    QString Text; // message box text
    QString Where; // message box informative text: where the fault is
    bool TextFits = false; // message box: no part of the text runs past its label
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QStringList ButtonTexts; // every push button's text, "&" removed
    QColor Color;            // colour dialog: the colour it opened with
    QString FileName;        // file dialog: the file name field
    QWidget* Owner = nullptr;
    bool ActiveWindowWasOwner = false;
    bool MainWindowVisible = false;
    bool WaitCursor = false;
};

// Drives the real modal dialogs of the window under test: each dialog that
// comes up is recorded and handed to the next queued action, which must close
// it. A dialog that comes with no action queued is recorded and rejected, so a
// test never hangs on a box it did not expect.
class TModalDriver : public QObject {
public:
    using TAction = std::function<void(QWidget*)>;

    // `mainWindow`: the window whose visibility is recorded with each dialog.
    explicit TModalDriver(QWidget* mainWindow = nullptr);

    TModalDriver& Then(TAction action);

    const QList<TModalRecord>& Records() const noexcept { return Seen; }
    QStringList Kinds() const;
    int Pending() const noexcept { return static_cast<int>(Actions.size()); }
    void Clear();

    static TAction Reject();
    static TAction ClickOk();
    static TAction AcceptFile(const QString& path);
    static TAction AcceptColor(const QColor& color);
    // Picks `color` in the dialog, then cancels it.
    static TAction RejectColor(const QColor& color);

private:
    void Poll();

    QPointer<QWidget> MainWindow;
    QTimer Timer;
    std::deque<TAction> Actions;
    QList<TModalRecord> Seen;
    bool Busy = false;
};

} // namespace Quorvels
