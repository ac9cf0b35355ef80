// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

namespace Quorvels {

// Windows only. Qt's own file and colour dialogs keep their state through
// QSettings in the registry (HKCU\Software\QtProject), and QSettings creates
// that key as soon as it reads it; no path redirects the registry. This
// makes Qt's registry calls below Software\QtProject read-only: a key that is
// there can be read, nothing is created or written. Other keys are untouched.
void KeepQtOutOfTheRegistry();

} // namespace Quorvels
