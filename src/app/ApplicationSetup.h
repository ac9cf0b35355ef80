// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

class QApplication;
class QIcon;

namespace Quorvels {

// Everything the program sets up on its application object before the main
// window is made: the title, German texts in Qt's own dialogs, the window
// icon, and no settings written by the toolkit.
void SetUpApplication(QApplication& application);

// Qt's file and colour dialogs keep their state in the "QtProject" settings;
// point every settings location where nothing can be created, so they neither
// read nor write any. Must run before the first dialog is made.
void DisableToolkitSettings();

// Loads Qt's own German translation, where it is installed.
void LoadGermanTranslation(QApplication& application);

// The window icon from the compiled resources: 16, 32, 48 and 256 pixels as
// drawn, and the scalable picture for larger sizes; null without resources.
QIcon WindowIcon();

} // namespace Quorvels
