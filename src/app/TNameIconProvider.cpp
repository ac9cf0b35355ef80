// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TNameIconProvider.h"

#include <QGuiApplication>

namespace Quorvels {

// Called from the file model's own thread as well; QMimeDatabase is thread-safe.

QIcon TNameIconProvider::icon(IconType type) const
{
    const auto index = static_cast<std::size_t>(type);
    if (index >= Icons.size())
        return QFileIconProvider::icon(type);
    const QMutexLocker lock(&IconsLock);
    if (!IconKnown[index]) {
        Icons[index] = QFileIconProvider::icon(type);
        IconKnown[index] = true;
    }
    return Icons[index];
}

void TNameIconProvider::AdoptIcons(const QAbstractFileIconProvider& from, std::initializer_list<IconType> types)
{
    const QMutexLocker lock(&IconsLock);
    for (const IconType type : types) {
        const auto index = static_cast<std::size_t>(type);
        if (index < Icons.size() && !IconKnown[index]) {
            Icons[index] = from.icon(type);
            IconKnown[index] = true;
        }
    }
}

QIcon TNameIconProvider::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    // The plain icons only: a themed icon per type means a search through the
    // icon folders for every file, again at each change of a listed folder.
    return icon(info.isDir() ? Folder : File);
}

namespace {

// The same names as Qt's provider gives, in the same translation context.
const char* const Context = "QAbstractFileIconProvider";

} // namespace

QString TNameIconProvider::FolderType()
{
#ifdef Q_OS_WIN
    return QGuiApplication::translate(Context, "File Folder", "Match Windows Explorer");
#else
    return QGuiApplication::translate(Context, "Folder", "All other platforms");
#endif
}

QString TNameIconProvider::FileType(const QString& fileName) const
{
    const QMimeType mime = Mimes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (mime.isDefault())
        return QGuiApplication::translate(Context, "File");
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

QString TNameIconProvider::type(const QFileInfo& info) const
{
    if (info.isRoot())
        return QGuiApplication::translate(Context, "Drive");
    if (info.isDir())
        return FolderType();
    if (info.isFile())
        return FileType(info.fileName());
    if (info.isSymLink())
#ifdef Q_OS_MACOS
        return QGuiApplication::translate(Context, "Alias", "macOS Finder");
#else
        return QGuiApplication::translate(Context, "Shortcut", "All other platforms");
#endif
    return QGuiApplication::translate(Context, "Unknown");
}

} // namespace Quorvels
