/*
 * Turns JSON text into a tree of JsonValue by recursive descent, and turns plain text into JSON
 * string literals. ParseJson keeps the whole tree, while ParseJsonShallow checks everything but
 * keeps only the top level, where each list still carries its offset, line and column.
 * JsonListReader goes back to that offset in the same text and reads one item per call. It skips
 * nested parts by counting brackets alone, which works only because the shallow parse has already
 * checked the text, so that parse must come first.
 */
#include "Json.h"

#include "Utf8Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_set>

// Compares names in the order written. The pointer leads into `members` and holds only while that
// vector is unchanged.
const JsonValue* JsonValue::Find(std::string_view name) const
{
    for (const JsonMember& member : members) {
        if (member.name == name)
            return &member.value;
    }
    return nullptr;
}

// Works on the decimal digits because a double would round 0.99999999999999999 to 1. The number is
// held as `digits` and `point`, the count of digits before the decimal point: 12.5e1 gives "125"
// with point 2, the exponent makes it 3, and the result is 125. The syntax is not checked again,
// since Number() accepted the text before storing it.
std::optional<int> JsonValue::AsInt32() const
{
    if (type != Type::Number)
        return std::nullopt;
    // Exactly, from the decimal text: its digits, and where the decimal point falls among
    // them once the exponent has moved it.
    std::string_view rest = text;
    const bool negative = rest.starts_with('-');
    if (negative)
        rest.remove_prefix(1);
    std::string digits;
    long long point = 0;
    std::size_t i = 0;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i)
        digits.push_back(rest[i]);
    point = static_cast<long long>(digits.size());
    if (i < rest.size() && rest[i] == '.') {
        for (++i; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i)
            digits.push_back(rest[i]);
    }
    if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
        ++i;
        const bool down = i < rest.size() && rest[i] == '-';
        if (i < rest.size() && (rest[i] == '-' || rest[i] == '+'))
            ++i;
        long long exponent = 0;
        // The cap keeps an exponent of any length from overflowing `long long`.
        for (; i < rest.size(); ++i)
            exponent = std::min<long long>(exponent * 10 + (rest[i] - '0'), 1'000'000'000);
        point += down ? -exponent : exponent;
    }
    // Leading zeros say nothing; zero itself is whole.
    const std::size_t first = digits.find_first_not_of('0');
    // 0, -0 and 0e5 end here, as they have no first significant digit to measure from.
    if (first == std::string::npos)
        return 0;
    // Each zero removed from the front moves the point back by one: 0.05e3 has "005" and point 4,
    // which becomes "5" and point 2, so 50.
    digits.erase(0, first);
    point -= static_cast<long long>(first);
    // The first digit is now not zero, so a point of 11 means at least 10000000000. The test also
    // keeps the loop that builds the value short.
    if (point > 10)
        return std::nullopt; // beyond any 32-bit value
    // Whole when no digit after the point is other than zero.
    for (long long d = std::max<long long>(point, 0); d < static_cast<long long>(digits.size());
         ++d) {
        if (digits[static_cast<std::size_t>(d)] != '0')
            return std::nullopt;
    }
    // Positions past the stored digits count as zeros: 1e2 has the single digit "1" and point 3,
    // and gives 100.
    long long value = 0;
    for (long long d = 0; d < point; ++d) {
        const char digit =
            d < static_cast<long long>(digits.size()) ? digits[static_cast<std::size_t>(d)] : '0';
        value = value * 10 + (digit - '0');
        // 2147483648 is let through because the sign comes later and -2147483648 is a valid int.
        // Without a minus the range test at the end refuses it.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

namespace {

constexpr int kMaxDepth = 200;
// The items of a top-level list are objects at this depth; JsonListReader keeps their first
// members, enough for every name a record may have and the first one it may not, and not the
// contents of lists and objects inside them.
constexpr int kListItemDepth = 3;
constexpr std::size_t kKeptItemMembers = 16;

// The reading methods start with the cursor on the first character of their piece and leave it
// just past the last. On failure they return false with the error set, and callers return at once,
// so the first error is the one reported. Text and error object are only referred to, and must
// outlive the parser.
class JsonParser {
public:
    // Objects deeper than `keepDepth` and lists from that depth on are checked but not kept,
    // nor the members of an object beyond the first `keepMembers`.
    JsonParser(std::string_view text, JsonError& error, int keepDepth = kMaxDepth + 1,
               std::size_t keepMembers = std::numeric_limits<std::size_t>::max())
        : m_text(text), m_error(error), m_keepDepth(keepDepth), m_keepMembers(keepMembers)
    {
    }

    // Continues at a place of the text (byte offset, line and where that line starts).
    void MoveTo(std::size_t pos, int line, std::size_t lineStart)
    {
        // The three values must describe the same place, since Column() is the distance from
        // `m_lineStart`.
        m_pos = pos;
        m_line = line;
        m_lineStart = lineStart;
    }
    std::size_t Pos() const { return m_pos; }
    int Line() const { return m_line; }
    std::size_t LineStart() const { return m_lineStart; }

    std::optional<JsonValue> Document()
    {
        JsonValue value;
        SkipSpace();
        // Depth 0 lies outside all brackets, so a top-level object or list has depth 1, and a list
        // directly inside it depth 2.
        if (!Value(value, 0))
            return std::nullopt;
        SkipSpace();
        if (m_pos < m_text.size()) {
            Fail("unexpected text after the end of the JSON value");
            return std::nullopt;
        }
        return value;
    }

    // Reports the cursor's place, so the cursor must stand on the offending character when this is
    // called.
    bool Fail(std::string message)
    {
        m_error = {std::move(message), m_line, Column()};
        return false;
    }
    int Column() const { return static_cast<int>(m_pos - m_lineStart) + 1; }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The end reads as '\0', which matches no character the grammar looks for, so callers can
    // compare without testing the length first.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

    void SkipSpace()
    {
        while (!AtEnd()) {
            const char c = m_text[m_pos];
            // Line counting is needed only between tokens, because a raw newline inside a string
            // is refused as a control character.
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
        // Taken before anything is read, so a list's offset is that of its '[', the place
        // JsonListReader starts from.
        value.line = m_line;
        value.column = Column();
        value.offset = m_pos;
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
            // Whatever starts no other kind of value is tried as a number, and Number() refuses it
            // as an unexpected character.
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

    // Checks the form but converts nothing. The text is kept as written, so no precision is lost
    // before AsInt32() looks at it.
    bool Number(JsonValue& value)
    {
        const std::size_t start = m_pos;
        if (Peek() == '-')
            ++m_pos;
        // A leading zero stands alone: in 012 the number ends after the 0, and the caller then
        // fails on the 1.
        if (Peek() == '0') {
            ++m_pos;
        } else if (!(Peek() >= '1' && Peek() <= '9') || !Digits()) {
            // Goes back so that a minus without digits is reported at the sign.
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
        value.text.assign(m_text.substr(start, m_pos - start));
        return true;
    }

    bool Hex4(char32_t& unit)
    {
        if (m_pos + 4 > m_text.size())
            return Fail("expected four hexadecimal digits after \\u");
        unsigned value = 0;
        const char* first = m_text.data() + m_pos;
        const auto result = std::from_chars(first, first + 4, value, 16);
        // from_chars stops at the first character that is no hexadecimal digit, so fewer than four
        // digits leave the pointer short.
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
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed,
            // and would be taken for control characters.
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
                // A low surrogate is valid only as the second half of a pair, which the branch
                // below reads together with the first.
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
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200,
                    // which is 0x1F600.
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, unit);
                break;
            }
            default:
                // Steps back onto the character after the backslash, so the error names its
                // column.
                --m_pos;
                return Fail("unknown escape in a string");
            }
        }
    }

    // Passes over a list or object of a text checked before, from its opening bracket.
    void SkipChecked()
    {
        // Both kinds of bracket share one counter, because a checked text is known to pair them
        // properly. It reaches zero at the bracket that closes the first one.
        int open = 0;
        bool inString = false;
        for (; m_pos < m_text.size(); ++m_pos) {
            const char c = m_text[m_pos];
            if (inString) {
                // The escaped character is passed over too, so \" does not end the string.
                // Brackets inside strings are not counted.
                if (c == '\\')
                    ++m_pos;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                ++open;
            } else if (c == ']' || c == '}') {
                if (--open == 0) {
                    ++m_pos;
                    return;
                }
            } else if (c == '\n') {
                ++m_line;
                m_lineStart = m_pos + 1;
            }
        }
    }

    bool Array(JsonValue& value, int depth)
    {
        // The limit also bounds the recursion through Value(), and with it the stack a text can
        // use up.
        if (depth > kMaxDepth)
            return Fail("nested too deeply");
        value.type = JsonValue::Type::Array;
        if (m_checked && depth >= m_keepDepth) {
            SkipChecked();
            return true;
        }
        ++m_pos;
        SkipSpace();
        if (Peek() == ']') {
            ++m_pos;
            return true;
        }
        // At the keep depth itself a list loses its items while an object still keeps its members.
        // With a limit of 1, {"a": [5]} comes back with the member a, whose list is empty.
        const bool keep = depth < m_keepDepth;
        JsonValue unkept; // one for all items not kept
        for (;;) {
            SkipSpace();
            JsonValue kept;
            JsonValue& item = keep ? kept : unkept;
            if (!Value(item, depth))
                return false;
            if (keep)
                value.items.push_back(std::move(item));
            SkipSpace();
            if (Peek() == ']') {
                ++m_pos;
                return true;
            }
            // After a comma the loop demands another value, so [1,] fails at the bracket.
            if (!Expect(',', "',' or ']'"))
                return false;
        }
    }

    bool Object(JsonValue& value, int depth)
    {
        if (depth > kMaxDepth)
            return Fail("nested too deeply");
        value.type = JsonValue::Type::Object;
        if (m_checked && depth > m_keepDepth) {
            SkipChecked();
            return true;
        }
        ++m_pos;
        SkipSpace();
        if (Peek() == '}') {
            ++m_pos;
            return true;
        }
        const bool keep = depth <= m_keepDepth;
        // Names of members that are not kept go in as well, so a duplicate is found however deep
        // or late it stands.
        std::unordered_set<std::string> names;
        for (;;) {
            SkipSpace();
            if (Peek() != '"')
                return Fail("expected a member name in double quotes");
            // Saved before String() moves the cursor, so that a duplicate is reported at its
            // opening quote.
            const int line = m_line;
            const int column = Column();
            std::string name;
            if (!String(name))
                return false;
            if (!names.insert(name).second) {
                m_error = {"duplicate member \"" + name + "\"", line, column};
                return false;
            }
            if (!Expect(':', "':'"))
                return false;
            SkipSpace();
            JsonValue member;
            if (!Value(member, depth))
                return false;
            // Members past the limit are still read, since the cursor has to reach the closing
            // brace.
            if (keep && value.members.size() < m_keepMembers)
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
    int m_keepDepth;
    std::size_t m_keepMembers;
    // The text was checked before: what is not kept is passed over, not read.
    bool m_checked = false;
    std::size_t m_pos = 0;
    std::size_t m_lineStart = 0;
    int m_line = 1;
};

} // namespace

std::optional<JsonValue> ParseJson(std::string_view text, JsonError& error)
{
    // The default keep depth is one more than the nesting allowed, so nothing is dropped.
    return JsonParser(text, error).Document();
}

std::optional<JsonValue> ParseJsonShallow(std::string_view text, JsonError& error)
{
    return JsonParser(text, error, 1).Document();
}

// The line start is worked back from the column: offset 57 in column 12 gives 46, from which
// Column() yields 12 again. A value that is not a list makes a reader with no items.
JsonListReader::JsonListReader(std::string_view text, const JsonValue& list)
    : m_text(text), m_pos(list.offset),
      m_lineStart(list.offset - static_cast<std::size_t>(list.column - 1)), m_line(list.line),
      m_done(list.type != JsonValue::Type::Array)
{
}

bool JsonListReader::Next(JsonValue& item)
{
    if (m_done)
        return false;
    // The text was read once already: it holds no error here.
    JsonError unused;
    // A new parser serves each call. What lasts between calls is the cursor, copied in here and
    // copied back at the end.
    JsonParser parser(m_text, unused, kListItemDepth, kKeptItemMembers);
    parser.m_checked = true;
    parser.MoveTo(m_pos, m_line, m_lineStart);
    if (!m_started) {
        m_started = true;
        parser.MoveTo(m_pos + 1, m_line, m_lineStart); // past '['
    }
    parser.SkipSpace();
    if (parser.Peek() == ']') {
        m_done = true;
        return false;
    }
    // Needed because strings and members are appended to what the value already holds, and a
    // caller may pass the same item again.
    item = JsonValue();
    // Items of a list in the top-level object, nested as deep as they were in it.
    if (!parser.Value(item, 2)) {
        m_done = true;
        return false;
    }
    parser.SkipSpace();
    // The comma is consumed now, so the next call starts at an item. In a checked list anything
    // else here is the closing bracket, and this item was the last.
    if (parser.Peek() == ',')
        parser.Expect(',', "','");
    else
        m_done = true;
    m_pos = parser.Pos();
    m_line = parser.Line();
    m_lineStart = parser.LineStart();
    return true;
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
