// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ErrorBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <string>

#include "DecodedText.h"
#include "Strings.h"
#include "TError.h"

namespace Quorvels {

namespace {

// The characters of a message that are not the quoted value: "''" and the
// conversion message's words with the "." of the box.
constexpr std::size_t MessageWords = 33;

QString Utf8Text(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "quorvels.dat, Zeile 127", or only the name when no line is at fault.
QString Where(const Quorvels::TError& error)
{
    if (error.FileName.empty())
        return {};
    QString where = Utf8Text(Quorvels::TerminalText(Quorvels::BaseName(error.FileName)));
    if (error.Line != 0)
        where += QStringLiteral(", Zeile %1").arg(error.Line);
    return where;
}

} // namespace

TErrorBoxTexts CurrentErrorTexts() noexcept
{
    using Quorvels::TCaughtError;
    const TCaughtError caught = Quorvels::CatchCurrentError(MaxErrorBoxLength - MessageWords);
    try {
        switch (caught.Source) {
        case TCaughtError::TSource::Error:
            return {Utf8Text(Quorvels::ErrorBoxText(caught.Message)), Where(*caught.Error)};
        case TCaughtError::TSource::OutOfMemory:
            if (caught.Message.empty())
                break;
            return {Utf8Text(Quorvels::ErrorBoxText(caught.Message)), {}};
        case TCaughtError::TSource::Standard:
            // The standard library's messages come in the locale's encoding.
            return {QString::fromLocal8Bit(Quorvels::ErrorBoxText(caught.Message)), {}};
        case TCaughtError::TSource::Unknown:
            return {};
        }
    } catch (...) {
        // Building the text itself ran out of memory.
    }
    return {QString::fromUtf8(Quorvels::TError(Quorvels::TErrorKind::OutOfMemory).what()), {}};
}

namespace {

QString ShortText(const QString& text)
{
    if (text.size() <= MaxErrorBoxLength)
        return text;
    qsizetype length = MaxErrorBoxLength - 1;
    // Never half a character.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length) + QString::fromUtf8(Quorvels::Ellipsis.data(), Quorvels::Ellipsis.size());
}

// The box's label wraps only at word boundaries, so a long run without one (a
// huge value in a colour file) would widen the box past the screen and hide
// the cut. An invisible zero-width space every so many characters lets it wrap.
QString Wrappable(const QString& text)
{
    constexpr qsizetype MaxRun = 40;
    QString result;
    result.reserve(text.size() + text.size() / MaxRun);
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > MaxRun && !c.isLowSurrogate()) {
            result += QChar(ZeroWidthSpace);
            run = 1;
        }
        result += c;
    }
    return result;
}

} // namespace

void ShowErrorBox(const TErrorBoxTexts& texts) noexcept
{
    try {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvels"), Wrappable(ShortText(texts.Text)),
                        QMessageBox::Ok, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        if (!texts.Where.isEmpty()) {
            box.setInformativeText(Wrappable(ShortText(texts.Where)));
            // A file name is text, whatever it holds ("<b>", say).
            if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
                label->setTextFormat(Qt::PlainText);
        }
        box.exec();
    } catch (...) {
        // Nothing is left to report with; the window goes on as it is.
    }
}

} // namespace Quorvels
