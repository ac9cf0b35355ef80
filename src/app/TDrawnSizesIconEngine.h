// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace Quorvels {

// An icon of picture files drawn at fixed sizes, each read only when a size
// near it is first drawn. Qt's own file icons decode every file as it is
// added, which costs the start-up a few milliseconds for a picture that the
// first window may never draw.
class TDrawnSizesIconEngine : public QIconEngine {
public:
    // `fileName` holds the picture drawn at `size`.
    void AddFile(const QString& fileName, QSize size);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    struct TDrawnSize {
        QString FileName;
        QSize Size;
        QPixmap Picture;
        bool Read = false;
    };
    // The smallest drawn size that covers `size`, else the largest; nullptr when empty.
    TDrawnSize* Nearest(const QSize& size);

    QList<TDrawnSize> Sizes;
};

} // namespace Quorvels
