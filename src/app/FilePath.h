#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

// The file system's own spelling of a name: the locale's encoding on POSIX
// (so names that are not valid UTF-8 survive), UTF-16 on Windows.
inline std::filesystem::path ToPath(const QString& name)
{
#ifdef _WIN32
    return std::filesystem::path(name.toStdWString());
#else
    const QByteArray bytes = QFile::encodeName(name);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
#endif
}
