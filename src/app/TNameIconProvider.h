// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

// Icons and type names for the open-file dialog, decided from a file's name
// and its file-system entry alone. Qt's own provider reads each listed file's
// first bytes to sniff its type, and reading some files never returns (as
// root, /proc/kmsg waits for kernel messages), which hangs the dialog for good.
class TNameIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // The type shown for a folder, and for a file named `fileName`.
    static QString FolderType();
    QString FileType(const QString& fileName) const;

private:
    QMimeDatabase Mimes;
};
