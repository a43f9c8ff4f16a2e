/*
 * Builds a network from JSON text: the header is checked first, then routers are added, then
 * links, whose ends are looked up by name among those routers. The root is parsed shallowly and
 * list readers hand out one record at a time. Whatever is wrong with a record or the header is
 * thrown as a Refusal that already carries its full message, and ImportNetworkJson turns that into
 * a failed result and empties the network.
 */
#include "NetworkImport.h"

#include "Json.h"
#include "Utf8Text.h"

#include "model/LinkException.h"
#include "model/Network.h"
#include "model/RouterException.h"

#include <initializer_list>
#include <new>

namespace {

// A refused input: the whole message, place included.
struct Refusal {
    std::string message;
};

std::string Place(const JsonValue& value)
{
    return "line " + std::to_string(value.line) + ", column " + std::to_string(value.column);
}

// One record of the "routers" or "links" list, for messages: "router 3 (line 5, column 5)".
class Record {
public:
    // Messages count from one, so index 2 is reported as "router 3". The value is kept by
    // reference and must outlive the record. Refuse can be called from the body because the
    // members it reads are already set.
    Record(const char* kind, std::size_t index, const JsonValue& value)
        : m_kind(kind), m_number(index + 1), m_value(value)
    {
        if (value.type != JsonValue::Type::Object)
            Refuse(value, std::string("each ") + kind + " must be an object");
    }

    // `at` picks the place shown: a bad member is reported at its own value, while the overload
    // below points at the whole record.
    [[noreturn]] void Refuse(const JsonValue& at, const std::string& why) const
    {
        throw Refusal{m_kind + " " + std::to_string(m_number) + " (" + Place(at) + "): " + why};
    }
    [[noreturn]] void Refuse(const std::string& why) const { Refuse(m_value, why); }

    // Refusing unknown names means that a misspelt optional member, such as "wieght" in a link, is
    // reported and not passed over in silence.
    void OnlyMembers(std::initializer_list<std::string_view> names) const
    {
        for (const auto& [name, value] : m_value.members) {
            bool known = false;
            for (const std::string_view n : names)
                known = known || n == name;
            if (!known)
                Refuse(value, "unknown member \"" + name + "\"");
        }
    }

    const JsonValue& Member(const char* name) const
    {
        const JsonValue* member = m_value.Find(name);
        if (member == nullptr)
            Refuse(std::string("\"") + name + "\" is missing");
        return *member;
    }

    // Routers and links both get their names through this conversion, so a link's "from" and "to"
    // compare equal to the router names stored earlier.
    std::string Name(const char* member) const
    {
        const JsonValue& value = Member(member);
        if (value.type != JsonValue::Type::String)
            Refuse(value, std::string("\"") + member + "\" must be a string");
        return Utf8ToAnsi(value.text);
    }

    // A value that AsInt32 yields no number for is refused, never rounded or clamped.
    int Integer(const char* member) const
    {
        const JsonValue& value = Member(member);
        const std::optional<int> number = value.AsInt32();
        if (!number)
            Refuse(value, std::string("\"") + member +
                              "\" must be a whole number from -2147483648 to 2147483647");
        return *number;
    }

private:
    std::string m_kind;
    std::size_t m_number;
    const JsonValue& m_value;
};

// A missing list has no place of its own, so the message gives the root's. The result points into
// `root`, which must outlive its use.
const JsonValue& List(const JsonValue& root, const char* name)
{
    const JsonValue* list = root.Find(name);
    if (list == nullptr)
        throw Refusal{Place(root) + ": \"" + name + "\" is missing"};
    if (list->type != JsonValue::Type::Array)
        throw Refusal{Place(*list) + ": \"" + name + "\" must be a list"};
    return *list;
}

void CheckHeader(const JsonValue& root)
{
    if (root.type != JsonValue::Type::Object)
        throw Refusal{Place(root) + ": not a Velun network (the text is not a JSON object)"};
    // This runs before "format" is looked at, so an object with a foreign member, say {"nodes":
    // []}, is refused for that member and not for its missing format.
    for (const auto& [name, value] : root.members) {
        if (name != "format" && name != "version" && name != "routers" && name != "links")
            throw Refusal{Place(value) + ": unknown member \"" + name + "\""};
    }
    const JsonValue* format = root.Find("format");
    if (format == nullptr || format->type != JsonValue::Type::String || format->text != "velun")
        throw Refusal{Place(format ? *format : root) +
                      ": not a Velun network (\"format\" must be \"velun\")"};
    const JsonValue* version = root.Find("version");
    if (version == nullptr)
        throw Refusal{Place(root) + ": \"version\" is missing"};
    if (version->type != JsonValue::Type::Number)
        throw Refusal{Place(*version) +
                      ": \"version\" must be a number; this program reads version 1"};
    // An empty optional also compares unequal to 1, so a number that does not fit an int is
    // refused here too.
    if (version->AsInt32() != 1)
        throw Refusal{Place(*version) + ": version " + version->text +
                      " is not supported; this program reads version 1"};
}

// The lists are read one record at a time, so that memory goes to the network, not to the
// text's tree.
void Build(std::string_view text, const JsonValue& root, Network& network)
{
    CheckHeader(root);
    JsonListReader routers(text, List(root, "routers"));
    // Both lists are looked up before any record is read, so a text without "links" is refused
    // before the first router is added.
    JsonListReader links(text, List(root, "links"));

    // One value is reused for every record. Each Record refers to it and is gone before Next fills
    // it again.
    JsonValue item;
    for (std::size_t i = 0; routers.Next(item); ++i) {
        const Record record("router", i, item);
        record.OnlyMembers({"name", "x", "y"});
        const std::string name = record.Name("name");
        const int x = record.Integer("x");
        const int y = record.Integer("y");
        // The network's own refusal is caught here, while the record is still known, so that its
        // number and place can be put before the reason.
        try {
            network.AddRouter(name, x, y);
        } catch (const RouterException& e) {
            record.Refuse(e.GetMessageText());
        }
    }

    for (std::size_t i = 0; links.Next(item); ++i) {
        const Record record("link", i, item);
        record.OnlyMembers({"from", "to", "distance", "speed", "weight"});
        const std::string from = record.Name("from");
        const std::string to = record.Name("to");
        const int distance = record.Integer("distance");
        const int speed = record.Integer("speed");
        if (const JsonValue* weight = item.Find("weight");
            weight != nullptr && weight->type != JsonValue::Type::Number)
            record.Refuse(*weight, "\"weight\" must be a number");
        // As in loading: both ends must name routers already read.
        Router* a = network.FindRouterByName(from);
        Router* b = network.FindRouterByName(to);
        try {
            // Thrown to the handler just below, so that an unknown end gets the network's own
            // wording along with the link's number and place.
            if (a == nullptr || b == nullptr)
                throw RouterException(RouterException::LINK_NOT_FOUND);
            // AddLink takes the speed before the distance. Both are ints, so swapping them would
            // still compile.
            network.m_links.AddLink(a, b, speed, distance);
        } catch (const RouterException& e) {
            record.Refuse(e.GetMessageText());
        } catch (const LinkException& e) {
            record.Refuse(e.GetMessageText());
        }
    }
}

} // namespace

FileResult ImportNetworkJson(std::string_view text, Network& network)
{
    network.RemoveAll();
    // Some editors start UTF-8 text with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    try {
        JsonError error;
        const std::optional<JsonValue> root = ParseJsonShallow(text, error);
        if (!root) {
            // Nothing has been added since RemoveAll above, so the network is already empty on
            // this way out.
            return {false, "line " + std::to_string(error.line) + ", column " +
                               std::to_string(error.column) + ": " + error.message};
        }
        Build(text, *root, network);
        return {};
    } catch (const Refusal& refusal) {
        network.RemoveAll();
        return {false, refusal.message};
    } catch (const std::bad_alloc&) {
        // The partly built network is released first, since making the message needs memory as
        // well.
        network.RemoveAll();
        return {false, "the network is too large for the memory available"};
    }
}
