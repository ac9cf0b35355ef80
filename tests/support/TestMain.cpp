// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The one main of the GoogleTest programs (the core's, the dump tool's and,
// on Windows, the resource tests). The system's texts they expect come in the
// language the dump tool uses, whatever the locale the tests run in.

#include <gtest/gtest.h>

#include "System.h"

int main(int argc, char** argv)
{
    Quorvels::System::UseSystemLanguage();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
