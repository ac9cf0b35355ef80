// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QMutex>

#include <array>
#include <initializer_list>

namespace Quorvels {

// Icons and type names for the open-file dialog, decided from a file's name
// and its file-system entry alone. Qt's own provider reads each listed file's
// first bytes to sniff its type, and reading some files never returns (as
// root, /proc/kmsg waits for kernel messages), which hangs the dialog for good.
class TNameIconProvider : public QFileIconProvider {
public:
    // Each kind's icon, looked up once: a lookup searches the icon theme's
    // folders file by file, and the dialog asks again for every entry it shows.
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // Takes over `from`'s icons of the given kinds where this provider has
    // none yet: a dialog's own provider has looked up those it shows already,
    // and each lookup of a name the theme lacks searches it through once more.
    void AdoptIcons(const QAbstractFileIconProvider& from, std::initializer_list<IconType> types);

    // The type shown for a folder, and for a file named `fileName`.
    static QString FolderType();
    QString FileType(const QString& fileName) const;

private:
    QMimeDatabase Mimes;
    mutable QMutex IconsLock;
    mutable std::array<QIcon, File + 1> Icons;
    mutable std::array<bool, File + 1> IconKnown{};
};

} // namespace Quorvels
