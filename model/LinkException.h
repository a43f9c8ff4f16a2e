#pragma once

// Refusal of a link operation. Thrown by value, caught by reference; `code` picks the
// fixed message shown to the user.
class LinkException {
public:
    static constexpr int UNKNOWN = 0;
    static constexpr int LINK_EXISTS = 1;
    static constexpr int INVALID_SPEED = 2;
    static constexpr int SELF_LINK = 3;

    explicit LinkException(int c) : code(c) {}

    const char* GetMessageText() const;

    int code;
};
