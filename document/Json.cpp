#include "Json.h"

#include "Utf8Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

const JsonValue* JsonValue::Find(std::string_view name) const
{
    for (const JsonMember& member : members) {
        if (member.name == name)
            return &member.value;
    }
    return nullptr;
}

std::optional<int> JsonValue::AsInt32() const
{
    if (type != Type::Number)
        return std::nullopt;
    const double value = std::strtod(text.c_str(), nullptr);
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) ||
        value != std::trunc(value))
        return std::nullopt;
    return static_cast<int>(value);
}

namespace {

constexpr int kMaxDepth = 200;

class JsonParser {
public:
    JsonParser(std::string_view text, JsonError& error) : m_text(text), m_error(error) {}

    std::optional<JsonValue> Document()
    {
        JsonValue value;
        SkipSpace();
        if (!Value(value, 0))
            return std::nullopt;
        SkipSpace();
        if (m_pos < m_text.size()) {
            Fail("unexpected text after the end of the JSON value");
            return std::nullopt;
        }
        return value;
    }

private:
    bool Fail(std::string message)
    {
        m_error = {std::move(message), m_line, Column()};
        return false;
    }
    int Column() const { return static_cast<int>(m_pos - m_lineStart) + 1; }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

    void SkipSpace()
    {
        while (!AtEnd()) {
            const char c = m_text[m_pos];
            if (c == '\n') {
                ++m_line;
                m_lineStart = m_pos + 1;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++m_pos;
        }
    }

    bool Expect(char c, const char* what)
    {
        SkipSpace();
        if (Peek() != c)
            return Fail(std::string("expected ") + what);
        ++m_pos;
        return true;
    }

    bool Value(JsonValue& value, int depth)
    {
        value.line = m_line;
        value.column = Column();
        if (AtEnd())
            return Fail("unexpected end of the text");
        switch (Peek()) {
        case '{':
            return Object(value, depth + 1);
        case '[':
            return Array(value, depth + 1);
        case '"':
            value.type = JsonValue::Type::String;
            return String(value.text);
        case 't':
            value.type = JsonValue::Type::Bool;
            value.boolean = true;
            return Word("true");
        case 'f':
            value.type = JsonValue::Type::Bool;
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number(value);
        }
    }

    bool Word(std::string_view word)
    {
        if (m_text.substr(m_pos, word.size()) != word)
            return Fail("unexpected character");
        m_pos += word.size();
        return true;
    }

    bool Digits()
    {
        const std::size_t start = m_pos;
        while (Peek() >= '0' && Peek() <= '9')
            ++m_pos;
        return m_pos > start;
    }

    bool Number(JsonValue& value)
    {
        const std::size_t start = m_pos;
        if (Peek() == '-')
            ++m_pos;
        if (Peek() == '0') {
            ++m_pos;
        } else if (!(Peek() >= '1' && Peek() <= '9') || !Digits()) {
            m_pos = start;
            return Fail("unexpected character");
        }
        if (Peek() == '.') {
            ++m_pos;
            if (!Digits())
                return Fail("expected a digit after the decimal point");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_pos;
            if (Peek() == '+' || Peek() == '-')
                ++m_pos;
            if (!Digits())
                return Fail("expected a digit in the exponent");
        }
        value.type = JsonValue::Type::Number;
        value.text = std::string(m_text.substr(start, m_pos - start));
        return true;
    }

    bool Hex4(char32_t& unit)
    {
        if (m_pos + 4 > m_text.size())
            return Fail("expected four hexadecimal digits after \\u");
        unsigned value = 0;
        const char* first = m_text.data() + m_pos;
        const auto result = std::from_chars(first, first + 4, value, 16);
        if (result.ptr != first + 4)
            return Fail("expected four hexadecimal digits after \\u");
        m_pos += 4;
        unit = value;
        return true;
    }

    bool String(std::string& out)
    {
        ++m_pos; // the opening quote
        for (;;) {
            if (AtEnd())
                return Fail("unterminated string");
            const char c = m_text[m_pos];
            if (c == '"') {
                ++m_pos;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("control character in a string");
            if (c != '\\') {
                out.push_back(c);
                ++m_pos;
                continue;
            }
            ++m_pos;
            const char escape = Peek();
            ++m_pos;
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                out.push_back(escape);
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                char32_t unit = 0;
                if (!Hex4(unit))
                    return false;
                if (unit >= 0xDC00 && unit <= 0xDFFF)
                    return Fail("unpaired surrogate in \\u escape");
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    char32_t low = 0;
                    if (m_text.substr(m_pos, 2) != "\\u")
                        return Fail("unpaired surrogate in \\u escape");
                    m_pos += 2;
                    if (!Hex4(low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return Fail("unpaired surrogate in \\u escape");
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, unit);
                break;
            }
            default:
                --m_pos;
                return Fail("unknown escape in a string");
            }
        }
    }

    bool Array(JsonValue& value, int depth)
    {
        if (depth > kMaxDepth)
            return Fail("nested too deeply");
        value.type = JsonValue::Type::Array;
        ++m_pos;
        SkipSpace();
        if (Peek() == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            SkipSpace();
            JsonValue item;
            if (!Value(item, depth))
                return false;
            value.items.push_back(std::move(item));
            SkipSpace();
            if (Peek() == ']') {
                ++m_pos;
                return true;
            }
            if (!Expect(',', "',' or ']'"))
                return false;
        }
    }

    bool Object(JsonValue& value, int depth)
    {
        if (depth > kMaxDepth)
            return Fail("nested too deeply");
        value.type = JsonValue::Type::Object;
        ++m_pos;
        SkipSpace();
        if (Peek() == '}') {
            ++m_pos;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (Peek() != '"')
                return Fail("expected a member name in double quotes");
            const int line = m_line;
            const int column = Column();
            std::string name;
            if (!String(name))
                return false;
            if (value.Find(name) != nullptr) {
                m_error = {"duplicate member \"" + name + "\"", line, column};
                return false;
            }
            if (!Expect(':', "':'"))
                return false;
            SkipSpace();
            JsonValue member;
            if (!Value(member, depth))
                return false;
            value.members.push_back({std::move(name), std::move(member)});
            SkipSpace();
            if (Peek() == '}') {
                ++m_pos;
                return true;
            }
            if (!Expect(',', "',' or '}'"))
                return false;
        }
    }

    std::string_view m_text;
    JsonError& m_error;
    std::size_t m_pos = 0;
    std::size_t m_lineStart = 0;
    int m_line = 1;
};

} // namespace

std::optional<JsonValue> ParseJson(std::string_view text, JsonError& error)
{
    return JsonParser(text, error).Document();
}

std::string JsonQuote(std::string_view utf8)
{
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out.push_back(kHex[(c >> 4) & 0xF]);
                out.push_back(kHex[c & 0xF]);
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
    return out;
}
