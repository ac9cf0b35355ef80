// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TDrawnSizesIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace Quorvels {

// Picks, reads and scales an icon's picture for the size asked for. AddFile only records a file
// with its stated size; pixmap finds an entry through Nearest, loads its file on first use and
// keeps the picture there. paint goes through pixmap with the size in device pixels, and
// actualSize makes the same choice, so pixmap scales to the size it reports. Nearest's pointer
// leads into Sizes and must not be kept across a change of that list.
void TDrawnSizesIconEngine::AddFile(const QString& fileName, QSize size)
{
    Sizes.append({fileName, size, {}, false});
}

TDrawnSizesIconEngine::TDrawnSize* TDrawnSizesIconEngine::Nearest(const QSize& size)
{
    TDrawnSize* best = nullptr;
    for (TDrawnSize& drawn : Sizes) {
        const bool covers = drawn.Size.width() >= size.width() && drawn.Size.height() >= size.height();
        const bool bestCovers = best != nullptr && best->Size.width() >= size.width() && best->Size.height() >= size.height();
        const qint64 area = qint64(drawn.Size.width()) * drawn.Size.height();
        const qint64 bestArea = best == nullptr ? 0 : qint64(best->Size.width()) * best->Size.height();
        // With 16, 32 and 48 drawn, a request for 24 takes 16 first, then 32 because it covers,
        // and passes over 48 as larger. A request for 64 is covered by none and ends at 48.
        if (best == nullptr || (covers && (!bestCovers || area < bestArea)) || (!covers && !bestCovers && area > bestArea))
            best = &drawn;
    }
    return best;
}

QSize TDrawnSizesIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const TDrawnSize* drawn = Nearest(size);
    if (drawn == nullptr)
        return {};
    // Scaled down to fit, never up.
    const QSize actual = drawn->Size;
    return actual.width() > size.width() || actual.height() > size.height() ? actual.scaled(size, Qt::KeepAspectRatio)
                                                                              : actual;
}

QPixmap TDrawnSizesIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    TDrawnSize* drawn = Nearest(size);
    if (drawn == nullptr)
        return {};
    // Read is set even when loading fails, so a missing file is tried once and not at every paint.
    if (!drawn->Read) {
        drawn->Picture = QPixmap(drawn->FileName);
        drawn->Read = true;
    }
    // Scaling works on this copy; the entry keeps the full picture for other sizes.
    QPixmap picture = drawn->Picture;
    const QSize actual = actualSize(size, mode, state);
    if (!picture.isNull() && picture.size() != actual)
        picture = picture.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal && !picture.isNull()) {
        const QStyleOption option;
        picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    return picture;
}

void TDrawnSizesIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    // At a ratio of 2, a 16 by 16 rect asks for 32 by 32 pixels; marking the ratio makes them fill
    // 16 by 16 again instead of twice that.
    picture.setDevicePixelRatio(ratio);
    const QSize shown = picture.deviceIndependentSize().toSize();
    painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, shown, rect), picture);
}

QList<QSize> TDrawnSizesIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    // As Qt's file icons: the drawn sizes are the normal, off ones.
    QList<QSize> sizes;
    if (mode == QIcon::Normal && state == QIcon::Off)
        for (const TDrawnSize& drawn : Sizes) sizes.append(drawn.Size);
    return sizes;
}

QIconEngine* TDrawnSizesIconEngine::clone() const
{
    // The copy takes along the pictures already read, so it does not load them again.
    return new TDrawnSizesIconEngine(*this);
}

QString TDrawnSizesIconEngine::key() const
{
    return QStringLiteral("TDrawnSizesIconEngine");
}

bool TDrawnSizesIconEngine::isNull()
{
    return Sizes.isEmpty();
}

} // namespace Quorvels
