// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <exception>
#include <string>

namespace Quorvels {

// The one error type of the program: it carries the message the user will see.
// Messages are UTF-8; texts taken from a colour file are converted before they
// are put into a message (see DisplayText).
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

// The message the error box shows for `message`: a "." is appended unless the
// message is empty or already ends in a character whose code is at or below
// that of "." (so "!" and "." stay as they are).
std::string ErrorBoxText(const std::string& message);

// The message shown when memory runs out.
inline constexpr const char* OutOfMemoryMessage = "Zu wenig Arbeitsspeicher";

} // namespace Quorvels
