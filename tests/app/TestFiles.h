// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "TempDir.h"

namespace Quorvels {

// Writes a colour file with exactly `bytes` and returns its absolute path.
inline QString WriteColorFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return QFileInfo(path).absoluteFilePath();
}

// A colour file with `count` lines "i,2i,3i # Farbe i".
inline QByteArray ColorLines(int count)
{
    QByteArray bytes = "col\r\n";
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i) + ',' + QByteArray::number(2 * i) + ',' + QByteArray::number(3 * i)
            + " # Farbe " + QByteArray::number(i) + "\r\n";
    return bytes + "end\r\n";
}

// The tests' temporary folder (TempDir, shared with the core's tests), for
// the colour files a test writes.
class TTestFolder {
public:
    // False when the folder could not be made.
    bool Valid() const { return Folder.Valid; }
    // False when the folder could not be made or entered.
    bool Enter() const { return Folder.Valid && QDir::setCurrent(Path()); }
    QString Path() const { return QString::fromStdString(Folder.Path.string()); }
    QString FilePath(const QString& name) const { return Path() + QLatin1Char('/') + name; }
    // Writes the colour file `name` in the folder; returns its absolute path.
    QString File(const QString& name, const QByteArray& bytes) const { return WriteColorFile(FilePath(name), bytes); }

private:
    TempDir Folder;
};

} // namespace Quorvels
