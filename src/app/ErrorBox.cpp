// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <new>
#include <string>

#include "Exception.h"

QString CurrentErrorText() noexcept
{
    try {
        try {
            throw;
        } catch (const Quorvels::Exception& e) {
            return QString::fromStdString(Quorvels::ErrorBoxText(e));
        } catch (const std::bad_alloc&) {
            return QString::fromStdString(Quorvels::ErrorBoxText(Quorvels::Exception(Quorvels::TErrorKind::OutOfMemory)));
        } catch (const std::exception& e) {
            // The standard library's messages come in the locale's encoding.
            return QString::fromLocal8Bit(Quorvels::ErrorBoxText(e.what()));
        } catch (...) {
            return QString();
        }
    } catch (...) {
        // Building the text itself ran out of memory.
        return QString::fromUtf8(Quorvels::Exception(Quorvels::TErrorKind::OutOfMemory).what());
    }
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
    return text.left(length) + QStringLiteral("…");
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

void ShowErrorBox(const QString& text) noexcept
{
    try {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvels"), Wrappable(ShortText(text)), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } catch (...) {
        // Nothing is left to report with; the window goes on as it is.
    }
}
