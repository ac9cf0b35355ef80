// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace Quorvels {

// The help box's text: its lines joined by CR LF, no line end after the last.
QString HelpText();

// Shows the help text in an information box owned by the active window.
void ShowHelpBox();

} // namespace Quorvels
