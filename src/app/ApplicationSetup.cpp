// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ApplicationSetup.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "QuorvelsVersion.h"
#include "TDrawnSizesIconEngine.h"

#ifdef _WIN32
#include "RegistryGuard.h"
#endif

namespace Quorvels {

namespace {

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
    // store, which no path redirects; the file-based formats are covered everywhere,
    // and on Windows Qt may read the registry but not write it.
#ifdef _WIN32
    KeepQtOutOfTheRegistry();
#endif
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
    // The drawn sizes, compiled into the executable from the packaging resources
    // when present. Each file is read when its size is first drawn, and the
    // nearest larger one is scaled down; nothing is read at start-up.
    auto* engine = new TDrawnSizesIconEngine;
    for (const int size : {16, 32, 48, 256}) {
        const QString png = QStringLiteral(":/icons/quorvels-%1.png").arg(size);
        if (QFile::exists(png))
            engine->AddFile(png, QSize(size, size));
    }
    return QIcon(engine);
}

} // namespace Quorvels
