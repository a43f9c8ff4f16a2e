#pragma once

// Refusal of a router operation. Thrown by value, caught by reference; `code` picks the
// fixed message shown to the user.
class RouterException {
public:
    static constexpr int UNKNOWN = 0;
    static constexpr int NAME_USED = 1;
    static constexpr int INVALID_NAME = 2;
    static constexpr int TOO_CLOSE = 3;
    static constexpr int LINK_NOT_FOUND = 4;
    static constexpr int INVALID_COUNT = 5;

    explicit RouterException(int c) : code(c) {}

    const char* GetMessageText() const;

    int code;
};
