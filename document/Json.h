#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonMember;

// A JSON value as read, with the place where it starts in the text (1-based line and
// column, the column counted in bytes). Plain data; copies freely.
struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    // String: the text in UTF-8, escapes resolved. Number: the number as written.
    std::string text;
    std::vector<JsonValue> items;
    // Object members in the order written; names are unique.
    std::vector<JsonMember> members;
    int line = 0;
    int column = 0;

    // The member of that name; null when absent or when this is not an object.
    const JsonValue* Find(std::string_view name) const;
    // The number as a whole 32-bit integer (1e2 and 100.0 count, 100.5 does not); nothing
    // for anything else.
    std::optional<int> AsInt32() const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

struct JsonError {
    std::string message;
    int line = 0;
    int column = 0;
};

// Reads one JSON text (RFC 8259) and nothing after it but white space. Refuses duplicate
// member names and nesting deeper than 200 levels. Nothing, with `error` set, when the text
// is not JSON.
std::optional<JsonValue> ParseJson(std::string_view text, JsonError& error);

// `utf8` as a JSON string literal, quotes included; control characters escaped.
std::string JsonQuote(std::string_view utf8);
