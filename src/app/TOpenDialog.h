// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QFileDialog>

class QLineEdit;

namespace Quorvels {

// The open-file dialog with the file name it keeps between commands:
// "quorvels.dat" (relative to the current folder when loading) until the user
// confirms a file, then that file; a cancelled run leaves it as it was.
class TOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TOpenDialog(QWidget* parent = nullptr);

    // Runs the dialog modally, opening on selectedFile(); QDialog::Accepted
    // when the user confirmed a file, which is then the new selectedFile().
    int exec() override;

    // The file name kept between runs.
    const QString& selectedFile() const noexcept { return KeptFile; }
    void setSelectedFile(const QString& file) { KeptFile = file; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Once shown with its frame, moved in where Qt left it sticking out.
    void showEvent(QShowEvent* event) override;

private:
    void FitColumns();
    // Shrinks the dialog to the available area of its owner's screen.
    void FitScreen();
    // Watches the name field's completion list for Escape, making it if need be.
    void WatchCompletionPopup();
    QString KeptFile = QStringLiteral("quorvels.dat");
    QLineEdit* FileNameEdit = nullptr;
    QWidget* CompletionPopup = nullptr;
};

} // namespace Quorvels
