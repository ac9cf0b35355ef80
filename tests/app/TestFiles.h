#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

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
