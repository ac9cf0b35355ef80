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
            return QString::fromStdString(Quorvels::ErrorBoxText(e.Message));
        } catch (const std::bad_alloc&) {
            return QString::fromStdString(Quorvels::ErrorBoxText(Quorvels::OutOfMemoryMessage));
        } catch (const std::exception& e) {
            // The standard library's messages come in the locale's encoding.
            return QString::fromLocal8Bit(Quorvels::ErrorBoxText(e.what()));
        } catch (...) {
            return QString();
        }
    } catch (...) {
        // Building the text itself ran out of memory.
        return QString::fromUtf8(Quorvels::OutOfMemoryMessage);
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

} // namespace

void ShowErrorBox(const QString& text) noexcept
{
    try {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvels"), ShortText(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } catch (...) {
        // Nothing is left to report with; the window goes on as it is.
    }
}
