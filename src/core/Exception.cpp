// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "Exception.h"

namespace Quorvels {

std::string ErrorBoxText(const std::string& message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + '.';
}

} // namespace Quorvels
