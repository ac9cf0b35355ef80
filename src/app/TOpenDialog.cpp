#include "TOpenDialog.h"

TOpenDialog::TOpenDialog(QWidget* parent) : QFileDialog(parent)
{
    setObjectName(QStringLiteral("QuorvelOpenDialog"));
    // Qt's own dialog on every platform: the desktop's native ones keep
    // recent-file lists and state of their own, and this program writes nothing.
    // Read-only: no new folders, renames or deletions from inside the dialog.
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails | QFileDialog::ReadOnly);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters({QStringLiteral("quorvels.dat (quorvels.dat)"), QStringLiteral("Alle Dateien (*)")});
    selectNameFilter(nameFilters().constFirst());
    setSizeGripEnabled(true);
}

bool TOpenDialog::Execute()
{
    selectFile(FileName);
    if (exec() != QDialog::Accepted)
        return false;
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return false;
    FileName = files.constFirst();
    return true;
}
