#include "ApplicationSetup.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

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
    // store, which no path redirects; the file-based formats are covered everywhere.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, UnwritableSettingsPath());
}

bool LoadGermanTranslation(QApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}

void SetUpApplication(QApplication& application)
{
    DisableToolkitSettings();
    QApplication::setApplicationName(QStringLiteral("Quorvels"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvels"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.quorvels.Quorvels"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    LoadGermanTranslation(application);
    // Compiled into the executable from the packaging resources, when present.
    const QString iconName = QStringLiteral(":/icons/quorvels.png");
    if (QFile::exists(iconName))
        QApplication::setWindowIcon(QIcon(iconName));
}
