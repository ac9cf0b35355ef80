// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "HelpText.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include "QuorvelsVersion.h"

QString HelpText()
{
    // Line 2 is the description the desktop entry and the version record carry too.
    const QStringList lines = {
        QStringLiteral("Quorvels"),
        QString::fromUtf8(QUORVELS_DESCRIPTION),
        QString(),
        QStringLiteral("Bedienung:"),
        QStringLiteral("Beim Starten wird die quorvels.dat ausgewählt und geöffnet."),
        QStringLiteral("Mit F5 wird die Liste aktualisiert (quorvels.dat wird erneut geladen, wenn diese geändert wurde)."),
        QStringLiteral("Doppelklick auf ein Element der Liste (oder Eingabetaste) öffnet den Windows-Farbdialog mit der entsprechenden Farbe."),
        QStringLiteral("Mit Strg+O kann eine neue quorvels.dat geöffnet werden."),
        QString(),
        // The last line names the other commands, one part each.
        QStringList{
            QStringLiteral("Strg+C (oder Strg+Einfg) kopiert die gewählte Zeile"),
            QStringLiteral("Strg+Umschalt+C ihren Hex-Code"),
            QStringLiteral("F2 zeigt die Fahrzeuge und ihre Farben"),
            QStringLiteral("F4 prüft die ganze Datei und listet ihre Befunde"),
            QStringLiteral("Strg+F sucht die nächste Farbe zu einem Farbcode, eine Nummer oder einen Kommentar"),
            QStringLiteral("eine auf das Fenster gezogene Datei wird geöffnet. Version " QUORVELS_VERSION),
        }.join(QStringLiteral(", ")),
        QStringLiteral("Mit Strg+G zeigt die Liste die Farben so, wie San Andreas die Datei liest (ohne Fehlermeldung, "
                       "vom Spiel veränderte Farben markiert); erneut Strg+G zeigt wieder die Lesart der Datei."),
        QStringLiteral("Mit Strg+D wird die Datei mit einer zweiten verglichen, wie das Spiel beide liest: geänderte, "
                       "hinzugefügte und entfernte Farben und Fahrzeuge."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

void ShowHelpBox()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quorvels"), HelpText(), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
