// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TOpenDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

#include "TFileDetailsModel.h"
#include "TNameIconProvider.h"
#include "WindowPlacement.h"

namespace Quorvels {

namespace {

// One for every dialog, never destroyed: a dialog's file model asks it from
// its own thread until the model is gone, and the model does not own it.
TNameIconProvider& IconProvider()
{
    static auto* const provider = new TNameIconProvider;
    return *provider;
}

} // namespace

TOpenDialog::TOpenDialog(QWidget* parent) : QFileDialog(parent)
{
    setObjectName(QStringLiteral("QuorvelOpenDialog"));
    // Qt's own dialog on every platform: the desktop's native ones keep
    // recent-file lists and state of their own, and this program writes nothing.
    // Read-only: no new folders, renames or deletions from inside the dialog.
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails | QFileDialog::ReadOnly);
    // AcceptOpen is the dialog's own default; setting it again would build its
    // buttons anew, with a search of the icon theme for each button's icon.
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters({QStringLiteral("quorvels.dat (quorvels.dat)"), QStringLiteral("Alle Dateien (*)")});
    selectNameFilter(nameFilters().constFirst());
    setSizeGripEnabled(true);
    // Names and folders only: never open a file to learn its type. The icons
    // Qt's provider has just found for the side bar and the root are kept.
    if (const QAbstractFileIconProvider* builtIn = iconProvider(); builtIn && builtIn != &IconProvider())
        IconProvider().AdoptIcons(*builtIn, {QFileIconProvider::Computer, QFileIconProvider::Drive, QFileIconProvider::Folder});
    setIconProvider(&IconProvider());
    setProxyModel(new TFileDetailsModel(this));
    FitColumns();
    // Escape cancels the dialog even while the name field's completion list
    // is open (typing a folder such as "/proc/" opens it), not just the list.
    // The list is made by its first use, once something is typed: watched from
    // then on, rather than made here before the dialog first shows.
    FileNameEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (FileNameEdit && FileNameEdit->completer()) {
        FileNameEdit->installEventFilter(this);
        connect(FileNameEdit, &QLineEdit::textEdited, this, &TOpenDialog::WatchCompletionPopup);
    }
}

void TOpenDialog::WatchCompletionPopup()
{
    if (CompletionPopup != nullptr || FileNameEdit == nullptr || FileNameEdit->completer() == nullptr)
        return;
    CompletionPopup = FileNameEdit->completer()->popup();
    CompletionPopup->installEventFilter(this);
}

void TOpenDialog::done(int result)
{
    // Confirming a typed name with Return while the completion list shows would
    // leave the list on screen, over the window, taking its keys.
    if (CompletionPopup)
        CompletionPopup->hide();
    QFileDialog::done(result);
}

void TOpenDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    KeepOnScreen(this);
}

bool TOpenDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A key in the name field may open the list before any text changes.
    if (watched == FileNameEdit && event->type() == QEvent::KeyPress)
        WatchCompletionPopup();
    if (watched == CompletionPopup && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CompletionPopup->hide();
        reject();
        return true;
    }
    return QFileDialog::eventFilter(watched, event);
}

void TOpenDialog::FitColumns()
{
    // Qt sizes the detail columns for short English texts; widen the size,
    // type and date columns to what they show here, and the dialog with them.
    auto* view = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    const QFontMetrics metrics(view->font());
    // The cell's margins and the header's sort arrow.
    const int padding = 3 * metrics.averageCharWidth() + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin);
    const QLocale locale = TFileDetailsModel::Locale(); // as the dialog writes them
    const QDateTime lateDate(QDate(2028, 12, 30), QTime(23, 59, 59));
    const QStringList samples[] = {
        {locale.formattedDataSize(1023), locale.formattedDataSize(1023 * 1024 + 1000),
         locale.formattedDataSize(Q_INT64_C(999) * 1024 * 1024 * 1024)},
        {TNameIconProvider::FolderType(), IconProvider().FileType(QStringLiteral("quorvels.dat")),
         IconProvider().FileType(QStringLiteral("liesmich.txt"))},
        {locale.toString(lateDate, QLocale::ShortFormat)},
    };
    int added = 0;
    for (int column = 1; column <= 3; ++column) {
        int width = header->sectionSize(column);
        for (const QString& sample : samples[column - 1])
            width = qMax(width, metrics.horizontalAdvance(sample) + padding);
        added += width - header->sectionSize(column);
        header->resizeSection(column, width);
    }
    const QSize size = sizeHint();
    resize(size.width() + added, size.height());
}

int TOpenDialog::exec()
{
    selectFile(KeptFile);
    FitScreen();
    if (QFileDialog::exec() != QDialog::Accepted)
        return QDialog::Rejected;
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return QDialog::Rejected;
    KeptFile = files.constFirst();
    return QDialog::Accepted;
}

void TOpenDialog::FitScreen()
{
    // At a large scale the widened columns can make the dialog wider than its
    // screen (1536 px at 200 % on a 1280 px screen): it keeps to what the
    // screen has room for, its frame included, and scrolls its list instead.
    FitDialogToScreen(this);
}

} // namespace Quorvels
