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

// A colour file laid out as the game's own: a head of comments, 127 colour
// lines ("r,g,b\t# n name", CR LF), then the vehicles. Its line 127, colour 98,
// reads "77.93,96  # 98 malachite poly" behind colour 97's 77,132,149: the
// file's reading stops there, the game keeps green and blue from colour 97.
inline QByteArray StockLikeColors()
{
    QByteArray bytes;
    for (int line = 1; line < 28; ++line)
        bytes += line == 2 ? QByteArray("# Car colours: red, green, blue\r\n") : QByteArray("#\r\n");
    bytes += "col\r\n";
    static const char* const names[] = {"black", "white", "police car blue", "cherry red", "midnight blue",
                                        "temple curtain purple", "taxi yellow", "striking blue", "light blue grey",
                                        "greyish silver"};
    for (int color = 0; color < 127; ++color) {
        QByteArray values;
        if (color == 97)
            values = "77,132,149";
        else if (color == 98)
            values = "77.93,96";
        else
            values = QByteArray::number((color * 37 + 11) % 256) + ',' + QByteArray::number((color * 59 + 3) % 256)
                + ',' + QByteArray::number((color * 83 + 7) % 256);
        const QByteArray name = color == 97 ? QByteArray("glacier blue")
            : color == 98                   ? QByteArray("malachite poly")
                                            : QByteArray(names[color % 10]);
        bytes += values + (color == 98 ? "  " : "\t") + "# " + QByteArray::number(color) + ' ' + name + "\r\n";
    }
    return bytes + "end\r\ncar\r\nadmiral, 34,34, 35,35, 37,37\r\nlandstal, 4,1, 98,1\r\nbravura, 41,41\r\n"
                   "landstal, 97,1\r\nend\r\ncar4\r\nlinerun, 36,1,98,1\r\nend\r\n";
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
