// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

#include <cstdint>

#include "ColorLine.h"

namespace Quorvels {

// A colour value keeps red in bits 0-7, green in 8-15 and blue in 16-23; what
// lies above bit 23 is not a colour, so only the low 24 bits are shown.
inline QColor ColorValueToQColor(std::uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

inline std::uint32_t QColorToColorValue(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return Quorvels::ComposeColor(rgb.red(), rgb.green(), rgb.blue());
}

// The swatch list's mask colour: white pixels of a swatch are transparent.
inline bool IsMaskColor(std::uint32_t color)
{
    return (color & 0xFFFFFFu) == 0xFFFFFFu;
}

} // namespace Quorvels
