/*
 * Turns GML text into a network in stages. GmlParser reads the whole text by recursive descent
 * into a tree of GmlValue, ReadGml walks the first graph list of that tree and fills an
 * ImportedGraph with its nodes and edges, and Import passes that graph to MapImportedGraph.
 * Failures while reading are thrown as a Refusal, which ReadGml catches and turns into false with
 * a message. Recognizes is a separate, cheaper scan that works without the parser and builds no
 * tree.
 */
#include "GmlImporter.h"

#include "ImportMapping.h"
#include "Utf8Text.h"

#include "model/Network.h"

#include <QCoreApplication>
#include <QString>

#include <cctype>
#include <type_traits>

namespace {

// Nesting limit for ReadList, which calls itself through ReadValue for each inner list. Without it
// a long run of "a [ a [ a [" could exhaust the stack. The top level has depth 0, so 100 lists
// inside one another are read and the 101st is refused.
constexpr int kMaxDepth = 100;

// Translates at run time a literal that QT_TRANSLATE_NOOP has marked for the translation tools.
// The context here and in the macro must be the same, otherwise the lookup finds nothing and the
// source text is shown.
QString T(const char* text)
{
    return QCoreApplication::translate("NetworkImport", text);
}

// Carries the finished message up through the nested reading calls to the catch in ReadGml.
struct Refusal {
    std::string message;
};

// Declared ahead because values and items contain each other: the vector in GmlValue may name the
// incomplete type, as long as GmlItem is complete before the vector is used.
struct GmlItem;

// One value of a GML list: a number or a string as written (entities resolved), or a list.
struct GmlValue {
    enum class Kind { Number, String, List };
    Kind kind = Kind::Number;
    // Filled for numbers and strings; a list leaves it empty.
    std::string text;
    // In the order of the text, with repeated keys left in, since a graph repeats node and edge.
    std::vector<GmlItem> items;
    // Where the value starts, behind its key; for a list in brackets this is the opening bracket.
    ImportPlace place;
};

struct GmlItem {
    std::string key;
    GmlValue value;
};

// GML (key value pairs, lists in brackets, strings in double quotes, # comments) read into
// values; every failure names its line and column.
class GmlParser {
public:
    // Keeps a view, so the text must outlive the parser.
    explicit GmlParser(std::string_view text) : m_text(text) {}

    // Treats the whole text as a list without brackets, so top-level keys and the contents of a
    // bracketed list go through the same code.
    GmlValue Parse()
    {
        GmlValue root;
        root.kind = GmlValue::Kind::List;
        root.place = Here();
        ReadList(root, 0, false);
        return root;
    }

private:
    [[noreturn]] void Fail(const ImportPlace& place, const QString& why) const
    {
        throw Refusal{DescribePlace(place) + ": " + why.toStdString()};
    }

    // Line and column both start at 1. The column counts bytes, so a character that takes two
    // bytes in UTF-8 moves it by two.
    ImportPlace Here() const { return {m_line, static_cast<int>(m_pos - m_lineStart) + 1}; }

    bool AtEnd() const { return m_pos >= m_text.size(); }

    // Each step forward in the parser goes through here, which keeps the line count right even for
    // strings that run over several lines. Must not be called at the end of the text.
    void Advance()
    {
        if (m_text[m_pos] == '\n') {
            ++m_line;
            m_lineStart = m_pos + 1;
        }
        ++m_pos;
    }

    void SkipSpace()
    {
        while (!AtEnd()) {
            const char c = m_text[m_pos];
            if (c == '#') {
                // The line break itself is left for the next round of the outer loop, which skips
                // it as space.
                while (!AtEnd() && m_text[m_pos] != '\n')
                    Advance();
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                Advance();
            } else {
                return;
            }
        }
    }

    static bool KeyStart(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    }
    static bool KeyPart(char c) { return KeyStart(c) || (c >= '0' && c <= '9'); }

    // Appends key and value pairs until the list ends: at a closing bracket when bracketed, at the
    // end of the text otherwise. Meeting the other of the two is refused. The caller has already
    // passed the opening bracket.
    void ReadList(GmlValue& list, int depth, bool bracketed)
    {
        if (depth > kMaxDepth)
            Fail(Here(), T(QT_TRANSLATE_NOOP("NetworkImport", "lists nested too deeply")));
        for (;;) {
            SkipSpace();
            if (AtEnd()) {
                if (bracketed)
                    Fail(Here(),
                         T(QT_TRANSLATE_NOOP("NetworkImport",
                                             "the text ends inside a list; \"]\" is missing")));
                return;
            }
            if (m_text[m_pos] == ']') {
                if (!bracketed)
                    Fail(Here(),
                         T(QT_TRANSLATE_NOOP("NetworkImport", "\"]\" without a list to close")));
                Advance();
                return;
            }
            if (!KeyStart(m_text[m_pos]))
                Fail(Here(), T(QT_TRANSLATE_NOOP(
                                 "NetworkImport",
                                 "a key (a letter, then letters and digits) was expected")));
            const std::size_t start = m_pos;
            while (!AtEnd() && KeyPart(m_text[m_pos]))
                Advance();
            std::string key(m_text.substr(start, m_pos - start));
            SkipSpace();
            // The key is lent for the error messages and moved into the item after the value has
            // been read.
            GmlValue value = ReadValue(key, depth);
            list.items.push_back(GmlItem{std::move(key), std::move(value)});
        }
    }

    // Chooses the kind by the first character: a bracket opens a list, a double quote a string,
    // and anything else must parse as a number. The space after the key must have been skipped.
    GmlValue ReadValue(const std::string& key, int depth)
    {
        GmlValue value;
        value.place = Here();
        if (AtEnd())
            Fail(Here(), T(QT_TRANSLATE_NOOP("NetworkImport",
                                             "the text ends where the value of %1 was expected"))
                             .arg(QString::fromStdString(key)));
        const char c = m_text[m_pos];
        if (c == '[') {
            Advance();
            value.kind = GmlValue::Kind::List;
            ReadList(value, depth + 1, true);
        } else if (c == '"') {
            Advance();
            value.kind = GmlValue::Kind::String;
            const std::size_t start = m_pos;
            while (!AtEnd() && m_text[m_pos] != '"')
                Advance();
            // The place reported is the opening quote, because the end of the text would not tell
            // which string was left open.
            if (AtEnd())
                Fail(value.place,
                     T(QT_TRANSLATE_NOOP("NetworkImport", "the string has no closing quote")));
            // Entities are resolved after the closing quote has been found, so a &quot; inside the
            // string does not end it.
            value.text = Unescaped(m_text.substr(start, m_pos - start));
            Advance();
        } else {
            const std::size_t start = m_pos;
            // Brackets, quotes and # end a number as well, so "id 1]" gives 1 and leaves the
            // bracket to close the list.
            while (!AtEnd() && m_text[m_pos] != ' ' && m_text[m_pos] != '\t' &&
                   m_text[m_pos] != '\r' && m_text[m_pos] != '\n' && m_text[m_pos] != ']' &&
                   m_text[m_pos] != '[' && m_text[m_pos] != '"' && m_text[m_pos] != '#')
                Advance();
            value.text = m_text.substr(start, m_pos - start);
            // The parsed number serves as a check and is dropped; text keeps the spelling, which
            // matters for ids.
            if (!ParseImportNumber(value.text)) {
                Fail(value.place,
                     T(QT_TRANSLATE_NOOP("NetworkImport",
                                         "the value of %1 is not a number, a string or a list"))
                         .arg(QString::fromStdString(key)));
            }
        }
        return value;
    }

    // GML writes characters outside ASCII as HTML entities (&amp;, &#228;, &auml;...).
    static std::string Unescaped(std::string_view raw)
    {
        // Names are compared with their case, since auml and Auml are different letters.
        static const struct {
            std::string_view name;
            char32_t c;
        } kNamed[] = {{"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},
                      {"apos", '\''},   {"nbsp", 0xA0},   {"auml", 0xE4},   {"ouml", 0xF6},
                      {"uuml", 0xFC},   {"Auml", 0xC4},   {"Ouml", 0xD6},   {"Uuml", 0xDC},
                      {"szlig", 0xDF},  {"eacute", 0xE9}, {"egrave", 0xE8}, {"aacute", 0xE1},
                      {"oacute", 0xF3}, {"iacute", 0xED}, {"uacute", 0xFA}, {"ntilde", 0xF1},
                      {"ccedil", 0xE7}, {"agrave", 0xE0}, {"ecirc", 0xEA},  {"aring", 0xE5},
                      {"Aring", 0xC5},  {"oslash", 0xF8}, {"Oslash", 0xD8}, {"aelig", 0xE6},
                      {"AElig", 0xC6},  {"Eacute", 0xC9}};
        std::string out;
        std::size_t i = 0;
        while (i < raw.size()) {
            // An ampersand can start an entity when a semicolon follows at most 10 bytes on.
            // Otherwise it is copied as it stands, as in "A & B".
            const std::size_t semicolon = raw[i] == '&' ? raw.find(';', i) : std::string::npos;
            if (semicolon == std::string::npos || semicolon - i > 10) {
                out.push_back(raw[i++]);
                continue;
            }
            const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
            // 0 means that no character was found. Bad digits, unknown names and &#0; all end that
            // way.
            char32_t c = 0;
            if (name.size() > 1 && name[0] == '#') {
                const bool hex = name[1] == 'x' || name[1] == 'X';
                // "#228" runs through 2, 22 and 228, "#xE4" through 14 and 228; both give U+00E4.
                for (const char d : name.substr(hex ? 2 : 1)) {
                    const int digit = d >= '0' && d <= '9'          ? d - '0'
                                      : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                                      : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                                    : -1;
                    // Testing c before it takes the next digit keeps it from wrapping round: the
                    // largest value multiplied is 0x10FFFF, and 16 times that fits in 32 bits.
                    if (digit < 0 || c > 0x10FFFF) {
                        c = 0;
                        break;
                    }
                    c = c * (hex ? 16 : 10) + static_cast<char32_t>(digit);
                }
                // Values past the last code point and surrogate halves have no valid UTF-8 form.
                if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                    c = 0;
            } else {
                for (const auto& entity : kNamed) {
                    if (entity.name == name)
                        c = entity.c;
                }
            }
            if (c == 0) {
                // Just the ampersand is copied and the scan goes on right behind it, so an entity
                // further along is still found: "&x&lt;" becomes "&x<".
                out.push_back(raw[i++]);
                continue;
            }
            AppendUtf8(out, c);
            i = semicolon + 1;
        }
        return out;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    // Offset of the first byte of the current line, from which Here counts the column.
    std::size_t m_lineStart = 0;
    int m_line = 1;
};

// Ignores ASCII case by lowering key alone, so name must be given in lower case. The cast keeps
// bytes above 127 from reaching tolower as negative values, for which its behaviour is undefined.
bool KeyIs(const std::string& key, std::string_view name)
{
    if (key.size() != name.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(key[i])) != name[i])
            return false;
    }
    return true;
}

// Reads the attributes of one node or edge list.
template <typename Record, typename Set>
void ReadRecord(const GmlValue& list, const char* kind, std::size_t index, Record& record, Set set)
{
    record.place = list.place;
    for (const auto& [key, value] : list.items) {
        if (value.kind == GmlValue::Kind::List) {
            // Graph editors keep the drawing in "graphics": x and y are the centre.
            if constexpr (std::is_same_v<Record, ImportedNode>) {
                if (KeyIs(key, "graphics")) {
                    for (const auto& [gkey, gvalue] : value.items) {
                        // A drawing may lack x or y, but one that is present must be a number. If
                        // x is repeated, the later value stands.
                        std::optional<double>* into = KeyIs(gkey, "x")   ? &record.drawnX
                                                      : KeyIs(gkey, "y") ? &record.drawnY
                                                                         : nullptr;
                        if (into == nullptr)
                            continue;
                        *into = ParseImportNumber(gvalue.text);
                        if (gvalue.kind == GmlValue::Kind::List || !*into) {
                            throw Refusal{DescribeRecord(kind, index, list.place) + ": " +
                                          T(QT_TRANSLATE_NOOP("NetworkImport",
                                                              "graphics %1 is not a number"))
                                              .arg(QString::fromStdString(gkey))
                                              .toStdString()};
                        }
                    }
                }
            }
            // Lists other than a node's graphics are passed over without an error.
            continue;
        }
        std::string why;
        // set is given each plain value, ids and edge ends included. What it refuses is reported
        // at the place of that value, not of the whole record.
        if (!set(record, key, value.text, why))
            throw Refusal{DescribeRecord(kind, index, value.place) + ": " + why};
    }
}

} // namespace

// The array is static because the returned span merely points at it.
std::span<const std::string_view> GmlImporter::Extensions() const
{
    static constexpr std::string_view s_extensions[] = {".gml"};
    return s_extensions;
}

// Skips pairs of key and plain value until a key opens a list. In Creator "x" graph [ the key
// Creator and its string are skipped, then graph meets the bracket and the answer is true. Running
// out of text, or meeting a character that starts no key, gives false.
bool GmlImporter::Recognizes(std::string_view text) const
{
    // The first key that opens a list is "graph"; keys such as Creator or Version may
    // come before it.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::size_t at = 0;
    // The limit ends the scan early on a long text that merely looks like keys and values.
    for (int keys = 0; keys < 64; ++keys) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' ||
                                    text[at] == '\n' || text[at] == '#')) {
            if (text[at] == '#') {
                while (at < text.size() && text[at] != '\n')
                    ++at;
            } else {
                ++at;
            }
        }
        const std::size_t start = at;
        while (at < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
            ++at;
        if (at == start)
            return false;
        const std::string key(text.substr(start, at - start));
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
            ++at;
        if (at >= text.size())
            return false;
        if (text[at] == '[')
            return KeyIs(key, "graph");
        if (text[at] == '"') {
            // The jump to the closing quote keeps words and brackets inside the string from being
            // taken for keys.
            at = text.find('"', at + 1);
            if (at == std::string_view::npos)
                return false;
            ++at;
        } else {
            while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])))
                ++at;
        }
    }
    return false;
}

bool ReadGml(std::string_view text, ImportedGraph& graph, std::string& error)
{
    graph = {};
    // Some editors start UTF-8 text with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    try {
        const GmlValue root = GmlParser(text).Parse();
        // Points into root, which therefore has to live as long as the loop below.
        const GmlValue* found = nullptr;
        for (const auto& [key, value] : root.items) {
            if (KeyIs(key, "graph") && value.kind == GmlValue::Kind::List) {
                found = &value;
                break;
            }
        }
        if (found == nullptr)
            throw Refusal{
                T(QT_TRANSLATE_NOOP("NetworkImport", "no graph [ ... ] list in the text"))
                    .toStdString()};
        // Nodes and edges may come in any order, since an edge keeps its ends as id texts that are
        // not looked up here. Other keys of the graph are ignored.
        for (const auto& [key, value] : found->items) {
            const bool node = KeyIs(key, "node");
            if (!node && !KeyIs(key, "edge"))
                continue;
            if (value.kind != GmlValue::Kind::List) {
                throw Refusal{
                    DescribePlace(value.place) + ": " +
                    T(QT_TRANSLATE_NOOP("NetworkImport", "a node or edge must be a list"))
                        .toStdString()};
            }
            if (node) {
                ImportedNode n;
                const std::size_t index = graph.nodes.size();
                bool hasId = false;
                // The id is looked for before the other attributes are read, so a missing one is
                // reported first. A repeated id overwrites the earlier one.
                for (const auto& [k, v] : value.items) {
                    if (KeyIs(k, "id") && v.kind != GmlValue::Kind::List) {
                        n.id = v.text;
                        hasId = true;
                    }
                }
                if (!hasId) {
                    throw Refusal{
                        DescribeRecord("node", index, value.place) + ": " +
                        T(QT_TRANSLATE_NOOP("NetworkImport", "the node has no id")).toStdString()};
                }
                ReadRecord(value, "node", index, n, SetNodeAttribute);
                graph.nodes.push_back(std::move(n));
            } else {
                ImportedLink l;
                const std::size_t index = graph.links.size();
                // A source adds 1 and a target 2, so 3 means that both were seen. Two sources
                // without a target stay at 1 and are refused.
                int ends = 0;
                for (const auto& [k, v] : value.items) {
                    if (v.kind == GmlValue::Kind::List)
                        continue;
                    if (KeyIs(k, "source")) {
                        l.source = v.text;
                        ends |= 1;
                    } else if (KeyIs(k, "target")) {
                        l.target = v.text;
                        ends |= 2;
                    }
                }
                if (ends != 3) {
                    throw Refusal{DescribeRecord("link", index, value.place) + ": " +
                                  T(QT_TRANSLATE_NOOP("NetworkImport",
                                                      "the edge needs a source and a target"))
                                      .toStdString()};
                }
                ReadRecord(value, "link", index, l, SetLinkAttribute);
                graph.links.push_back(std::move(l));
            }
        }
        return true;
    } catch (const Refusal& refusal) {
        // Records read before the failure are dropped, so the caller does not get half a graph.
        graph = {};
        error = refusal.message;
        return false;
    }
}

ImportResult GmlImporter::Import(std::string_view text, const ImportOptions& options,
                                 Network& network) const
{
    ImportedGraph graph;
    std::string error;
    if (!ReadGml(text, graph, error)) {
        // A text that cannot be read leaves the network empty rather than with its earlier
        // contents.
        network.RemoveAll();
        return {false, error, {}};
    }
    return MapImportedGraph(graph, options, network);
}
