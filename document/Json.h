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
    // Where the value starts in the text, in bytes.
    std::size_t offset = 0;

    // The member of that name; null when absent or when this is not an object.
    const JsonValue* Find(std::string_view name) const;
    // The number as a whole 32-bit integer (1e2 and 100.0 count, 100.5 does not, nor does
    // 0.99999999999999999 or 1e-999: the decimal text itself must be whole); nothing for
    // anything else.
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

// As ParseJson, but the lists and objects inside the top-level value are only checked, not
// kept: they come back empty, with their place, for JsonListReader to read one item at a
// time. So reading takes memory for one item at a time, however long the lists.
std::optional<JsonValue> ParseJsonShallow(std::string_view text, JsonError& error);

// Reads the items of a list that ParseJsonShallow left unread, in order. `text` is the text
// given to ParseJsonShallow and must outlive the reader. An item comes back with its first 16
// members at most, and the lists and objects inside it empty: records have no more.
class JsonListReader {
public:
    JsonListReader(std::string_view text, const JsonValue& list);
    // The next item, whole; false after the last.
    bool Next(JsonValue& item);

private:
    std::string_view m_text;
    std::size_t m_pos;
    std::size_t m_lineStart;
    int m_line;
    bool m_started = false;
    bool m_done = false;
};

// `utf8` as a JSON string literal, quotes included; control characters escaped.
std::string JsonQuote(std::string_view utf8);
