// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "HelpText.h"

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>

#include "Commands.h"
#include "QuorvelsVersion.h"

namespace Quorvels {

namespace {

// The keys of `command` as its table row writes them: of the sequences that
// add modifiers it does not look at, only the plain one.
QList<QKeySequence> TableKeys(TCommand command)
{
    const QList<QKeySequence> all = CommandKeys(command);
    QList<QKeySequence> keys;
    for (const QKeySequence& sequence : all) {
        const QKeyCombination own = sequence[0];
        const bool widened = std::any_of(all.begin(), all.end(), [&](const QKeySequence& other) {
            const QKeyCombination plain = other[0];
            return plain.key() == own.key() && plain.keyboardModifiers() != own.keyboardModifiers()
                && (plain.keyboardModifiers() & ~own.keyboardModifiers()) == Qt::NoModifier;
        });
        if (!widened) keys.append(sequence);
    }
    return keys;
}

// A key as the German keyboard names it: "Strg+Umschalt+C", "Einfg", "Eingabetaste".
QString GermanKeyText(const QKeySequence& keys)
{
    static const struct {
        QLatin1StringView Qt;
        const char* German;
    } names[] = {{QLatin1StringView("Ctrl"), "Strg"},
                 {QLatin1StringView("Shift"), "Umschalt"},
                 {QLatin1StringView("Ins"), "Einfg"},
                 {QLatin1StringView("Return"), "Eingabetaste"}};
    QStringList parts = keys.toString(QKeySequence::PortableText).split(QLatin1Char('+'));
    for (QString& part : parts)
        for (const auto& name : names)
            if (part == name.Qt) part = QString::fromUtf8(name.German);
    return parts.join(QLatin1Char('+'));
}

// The `index`th key of `command`'s row, as the help names it.
QString KeyText(TCommand command, qsizetype index = 0)
{
    return GermanKeyText(TableKeys(command).value(index));
}

} // namespace

QString HelpText()
{
    // Line 2 is the description the desktop entry and the version record carry too.
    const QStringList lines = {
        QStringLiteral("Quorvels"),
        QString::fromUtf8(QUORVELS_DESCRIPTION),
        QString(),
        QStringLiteral("Bedienung:"),
        QStringLiteral("Beim Starten wird die quorvels.dat ausgewählt und geöffnet."),
        QStringLiteral("Mit %1 wird die Liste aktualisiert (quorvels.dat wird erneut geladen, wenn diese geändert wurde).")
            .arg(KeyText(TCommand::Reload)),
        QStringLiteral("Doppelklick auf ein Element der Liste (oder %1) öffnet den Windows-Farbdialog mit der entsprechenden Farbe.")
            .arg(KeyText(TCommand::ShowColor)),
        QStringLiteral("Mit %1 kann eine neue quorvels.dat geöffnet werden.").arg(KeyText(TCommand::Open)),
        QString(),
        // The last line names the other commands, one part each.
        QStringList{
            QStringLiteral("%1 (oder %2) kopiert die gewählte Zeile")
                .arg(KeyText(TCommand::CopyRow), KeyText(TCommand::CopyRow, 1)),
            QStringLiteral("%1 ihren Hex-Code").arg(KeyText(TCommand::CopyHexCode)),
            QStringLiteral("%1 zeigt die Fahrzeuge und ihre Farben").arg(KeyText(TCommand::ShowVehicles)),
            QStringLiteral("%1 prüft die ganze Datei und listet ihre Befunde").arg(KeyText(TCommand::ShowCheck)),
            QStringLiteral("%1 sucht die nächste Farbe zu einem Farbcode, eine Nummer oder einen Kommentar")
                .arg(KeyText(TCommand::Find)),
            QStringLiteral("eine auf das Fenster gezogene Datei wird geöffnet. Version " QUORVELS_VERSION),
        }.join(QStringLiteral(", ")),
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

} // namespace Quorvels
