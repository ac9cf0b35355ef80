// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace Quorvels {

// The file system's spelling of a name the dialog gave: UTF-8 on POSIX (Qt 6
// always encodes file names so), UTF-16 on Windows. A POSIX name that is not
// valid UTF-8 therefore cannot be opened from the dialog; the README says so.
inline std::filesystem::path ToPath(const QString& name)
{
#ifdef _WIN32
    return std::filesystem::path(name.toStdWString());
#else
    const QByteArray bytes = QFile::encodeName(name);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
#endif
}

} // namespace Quorvels
