// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ApplicationSetup.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QSettings>
#include <QTranslator>

#include "QuorvelsVersion.h"

namespace {

// Twice the largest drawn icon: a 256-pixel icon on a screen at 200 %.
constexpr int LargestIconSize = 512;

// A folder that can never be made: below a device file on POSIX, a name with
// characters Windows refuses in file names there.
QString UnwritableSettingsPath()
{
#ifdef _WIN32
    return QStringLiteral("C:/<no settings>");
#else
    return QStringLiteral("/dev/null/no-settings");
#endif
}

} // namespace

void DisableToolkitSettings()
{
    // On Windows and macOS the native format is the registry or the preference
    // store, which no path redirects; the file-based formats are covered everywhere.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, UnwritableSettingsPath());
}

void LoadGermanTranslation(QApplication& application)
{
    // "qt_de" is the catalogue Qt's Windows deployment writes (and, elsewhere, the
    // one that names the module catalogues); "qtbase_de" where only that is there.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& name : {QStringLiteral("qt_de"), QStringLiteral("qtbase_de")}) {
        auto* translator = new QTranslator(&application);
        if (translator->load(name, folder)) {
            QApplication::installTranslator(translator);
            return;
        }
        delete translator;
    }
}

void SetUpApplication(QApplication& application)
{
    DisableToolkitSettings();
    QApplication::setApplicationName(QStringLiteral("Quorvels"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvels"));
    QApplication::setDesktopFileName(QStringLiteral(QUORVELS_APP_ID));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    LoadGermanTranslation(application);
    const QIcon icon = WindowIcon();
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

QIcon WindowIcon()
{
    // Compiled into the executable from the packaging resources, when present.
    // Qt scales down from the nearest drawn size; above the largest one the
    // scalable picture gives the pixels (with Qt's SVG image plugin installed).
    QIcon icon;
    for (const int size : {16, 32, 48, 256}) {
        const QString png = QStringLiteral(":/icons/quorvels-%1.png").arg(size);
        if (QFile::exists(png))
            icon.addFile(png, QSize(size, size));
    }
    QImageReader svg(QStringLiteral(":/icons/quorvels.svg"));
    svg.setScaledSize(QSize(LargestIconSize, LargestIconSize));
    const QImage large = svg.read();
    if (!large.isNull())
        icon.addPixmap(QPixmap::fromImage(large));
    return icon;
}
