// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TFileDetailsModel.h"

#include <QDateTime>
#include <QFileSystemModel>

namespace Quorvels {

// Writes the size and date columns of a QFileSystemModel in one fixed German locale, and leaves
// other columns, other roles and any other kind of source model to the base proxy.
QLocale TFileDetailsModel::Locale()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

QVariant TFileDetailsModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || (index.column() != SizeColumn && index.column() != DateColumn))
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, so the proxy's is mapped before it is
    // asked.
    const QModelIndex source = mapToSource(index);
    if (index.column() == DateColumn)
        return Locale().toString(files->lastModified(source), QLocale::ShortFormat);
    // Folders have no size to show.
    if (files->isDir(source))
        return QIdentityProxyModel::data(index, role);
    return Locale().formattedDataSize(files->size(source));
}

} // namespace Quorvels
