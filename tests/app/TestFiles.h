#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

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

// A temporary folder that becomes the current one, for the colour files a test writes.
class TTestFolder {
public:
    // False when the folder could not be made or entered.
    bool Enter() const { return Folder.isValid() && QDir::setCurrent(Folder.path()); }
    QString Path() const { return Folder.path(); }
    // Writes the colour file `name` in the folder; returns its absolute path.
    QString File(const QString& name, const QByteArray& bytes) const
    {
        return WriteColorFile(Folder.filePath(name), bytes);
    }

private:
    QTemporaryDir Folder;
};
