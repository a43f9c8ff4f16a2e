/*
 * Turns GraphML text into a network. GraphmlReader goes through the XML once as a stream: key
 * elements fill a table, node and edge elements add records to an ImportedGraph, and data elements
 * set attributes of the innermost open record with the help of that table. A stack of open
 * elements tells what a data element belongs to. Failures are thrown as a Refusal and caught in
 * ReadGraphml, which reports them as false with a message; Import hands a graph that was read in
 * full to MapImportedGraph.
 */
#include "GraphmlImporter.h"

#include "ImportMapping.h"

#include "model/Network.h"

#include <QCoreApplication>
#include <QString>
#include <QXmlStreamReader>

#include <map>

namespace {

// The context must be the one named in the QT_TRANSLATE_NOOP calls, or the translation is not
// found.
QString T(const char* text)
{
    return QCoreApplication::translate("NetworkImport", text);
}

// Ends the reading from any depth of calls; ReadGraphml catches it.
struct Refusal {
    std::string message;
};

// A declared key, stored under the id by which data elements refer to it.
struct Key {
    QString domain; // "node", "edge", "all", ...
    std::string name;
    // Set when the key's data holds a node's drawing as elements instead of a plain value.
    bool graphics = false;
    // Unset when the key has no default, which differs from a default that is empty.
    std::optional<std::string> fallback;
};

// Reads in one pass, so a key takes effect for elements that come after its declaration. One
// object reads one text.
class GraphmlReader {
public:
    // fromRawData does not copy, so the text must outlive the reader.
    GraphmlReader(std::string_view text, ImportedGraph& graph)
        : m_xml(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()))),
          m_graph(graph)
    {
    }

    // ReadKey and ReadData consume everything up to their own end tag. Nodes, edges and graphs
    // stay open instead, and Close ends them when their end tag turns up in this loop.
    void Read()
    {
        bool root = true;
        while (Next()) {
            if (!m_xml.isStartElement()) {
                if (m_xml.isEndElement())
                    Close();
                continue;
            }
            const QStringView name = m_xml.name();
            if (root) {
                if (name != u"graphml")
                    Fail(T(QT_TRANSLATE_NOOP("NetworkImport",
                                             "not GraphML: the document element is <%1>"))
                             .arg(name));
                root = false;
                continue;
            }
            if (name == u"key")
                ReadKey();
            else if (name == u"node")
                OpenNode();
            else if (name == u"edge")
                OpenEdge();
            else if (name == u"data")
                ReadData();
            else if (name == u"graph")
                m_open.push_back(Open::Other);
        }
        // Next returns false both at the end and on an error; here the two are told apart.
        if (m_xml.hasError())
            Fail(m_xml.errorString());
        if (root)
            Fail(T(
                QT_TRANSLATE_NOOP("NetworkImport", "not GraphML: there is no document element")));
    }

private:
    // Other stands for a graph. It is pushed too, so that data of a graph nested in a node is not
    // taken for data of that node.
    enum class Open { Node, Edge, Other };

    // The position the reader has reached after the current token, so for a start tag it lies
    // behind the tag.
    ImportPlace Here() const
    {
        return {static_cast<int>(m_xml.lineNumber()), static_cast<int>(m_xml.columnNumber())};
    }

    [[noreturn]] void Fail(const QString& why) const
    {
        throw Refusal{DescribePlace(Here()) + ": " + why.toStdString()};
    }

    // Needs a node or an edge on top of m_open. Reports the place stored when that record was
    // opened, since the reader may be far past it by now.
    [[noreturn]] void FailRecord(const QString& why) const
    {
        const bool node = m_open.back() == Open::Node;
        throw Refusal{DescribeRecord(node ? "node" : "link",
                                     node ? m_nodeIndex.back() : m_linkIndex.back(),
                                     node ? m_graph.nodes[m_nodeIndex.back()].place
                                          : m_graph.links[m_linkIndex.back()].place) +
                      ": " + why.toStdString()};
    }

    bool Next()
    {
        if (m_xml.atEnd())
            return false;
        m_xml.readNext();
        return !m_xml.hasError();
    }

    // A missing attribute gives an empty string, so callers that must tell the difference ask
    // hasAttribute first.
    std::string Attribute(const QString& name) const
    {
        return m_xml.attributes().value(name).toString().toStdString();
    }

    void ReadKey()
    {
        const QString id = m_xml.attributes().value(QStringLiteral("id")).toString();
        Key key;
        key.domain = m_xml.attributes().value(QStringLiteral("for")).toString();
        key.name = Attribute(QStringLiteral("attr.name"));
        // Without attr.name the key's id serves as the attribute name.
        if (key.name.empty())
            key.name = id.toStdString();
        key.graphics = m_xml.attributes().value(QStringLiteral("yfiles.type")) ==
                       QLatin1String("nodegraphics");
        // A default value, if any, is the key's only child.
        int depth = 1;
        // depth counts open elements, starting with the key itself. readElementText consumes the
        // end tag of default, so that branch leaves depth alone; other children add one and take
        // it off again at their end.
        while (depth > 0 && Next()) {
            if (m_xml.isStartElement()) {
                if (m_xml.name() == u"default") {
                    key.fallback = m_xml.readElementText(QXmlStreamReader::IncludeChildElements)
                                       .toStdString();
                } else {
                    ++depth;
                }
            } else if (m_xml.isEndElement()) {
                --depth;
            }
        }
        // A repeated id replaces the earlier key.
        m_keys[id] = std::move(key);
    }

    // Values every node or edge has unless its data says otherwise.
    template <typename Record, typename Set>
    void Defaults(Record& record, const char* domain, Set set)
    {
        for (const auto& [id, key] : m_keys) {
            if (!key.fallback || key.graphics ||
                (key.domain != QLatin1String(domain) && key.domain != u"all"))
                continue;
            std::string why;
            if (!set(record, key.name, *key.fallback, why))
                FailRecord(QString::fromStdString(why));
        }
    }

    // Defaults are set as soon as the node is opened, so data elements, which come later, can
    // replace them. The node has to be on both stacks by then, because FailRecord looks there.
    void OpenNode()
    {
        ImportedNode node;
        node.place = Here();
        if (!m_xml.attributes().hasAttribute(QStringLiteral("id")))
            Fail(T(QT_TRANSLATE_NOOP("NetworkImport", "a node without an id")));
        node.id = Attribute(QStringLiteral("id"));
        m_nodeIndex.push_back(m_graph.nodes.size());
        m_graph.nodes.push_back(std::move(node));
        m_open.push_back(Open::Node);
        Defaults(m_graph.nodes.back(), "node", SetNodeAttribute);
    }

    // Follows the same order as OpenNode. The ends are stored as ids and not looked up, so an edge
    // may come before its nodes.
    void OpenEdge()
    {
        ImportedLink link;
        link.place = Here();
        if (!m_xml.attributes().hasAttribute(QStringLiteral("source")) ||
            !m_xml.attributes().hasAttribute(QStringLiteral("target")))
            Fail(T(QT_TRANSLATE_NOOP("NetworkImport", "an edge needs a source and a target")));
        link.source = Attribute(QStringLiteral("source"));
        link.target = Attribute(QStringLiteral("target"));
        m_linkIndex.push_back(m_graph.links.size());
        m_graph.links.push_back(std::move(link));
        m_open.push_back(Open::Edge);
        Defaults(m_graph.links.back(), "edge", SetLinkAttribute);
    }

    // Takes back what opening the element pushed. End tags of other elements, such as graphml
    // itself, change nothing.
    void Close()
    {
        const QStringView name = m_xml.name();
        if (name == u"node" && !m_open.empty() && m_open.back() == Open::Node) {
            m_open.pop_back();
            m_nodeIndex.pop_back();
        } else if (name == u"edge" && !m_open.empty() && m_open.back() == Open::Edge) {
            m_open.pop_back();
            m_linkIndex.pop_back();
        } else if (name == u"graph" && !m_open.empty() && m_open.back() == Open::Other) {
            m_open.pop_back();
        }
    }

    void ReadData()
    {
        // The key attribute is read first, because it is gone once the reader moves past the start
        // tag.
        const auto key = m_keys.find(m_xml.attributes().value(QStringLiteral("key")).toString());
        const std::string unknownName = Attribute(QStringLiteral("key"));
        if (m_open.empty() || m_open.back() == Open::Other) {
            // Data outside a node or edge has no record to go to. Skipping also consumes its end
            // tag.
            m_xml.skipCurrentElement();
            return;
        }
        if (key != m_keys.end() && key->second.graphics && m_open.back() == Open::Node) {
            ReadNodeGraphics(m_graph.nodes[m_nodeIndex.back()]);
            return;
        }
        const std::string value =
            m_xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
        if (m_xml.hasError())
            Fail(m_xml.errorString());
        // Data whose key was never declared uses the key attribute itself as the name.
        const std::string& name = key != m_keys.end() ? key->second.name : unknownName;
        std::string why;
        const bool ok =
            m_open.back() == Open::Node
                ? SetNodeAttribute(m_graph.nodes[m_nodeIndex.back()], name, value, why)
                : SetLinkAttribute(m_graph.links[m_linkIndex.back()], name, value, why);
        if (!ok)
            FailRecord(QString::fromStdString(why));
    }

    // A graph editor's drawing of a node: the first Geometry (top left corner and size) and
    // the first NodeLabel.
    void ReadNodeGraphics(ImportedNode& node)
    {
        bool geometry = false;
        bool label = false;
        int depth = 1;
        while (depth > 0 && Next()) {
            if (m_xml.isEndElement()) {
                --depth;
                continue;
            }
            if (!m_xml.isStartElement())
                continue;
            // name() leaves out the namespace prefix, so y:NodeLabel matches. Reading its text
            // consumes the end tag, which is why depth is not raised for it.
            if (m_xml.name() == u"NodeLabel" && !label) {
                label = true;
                node.shownLabel =
                    m_xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
                continue;
            }
            ++depth;
            if (m_xml.name() != u"Geometry" || geometry)
                continue;
            geometry = true;
            const auto number = [&](const QString& attribute) {
                const std::optional<double> value = ParseImportNumber(Attribute(attribute));
                if (!value)
                    FailRecord(
                        T(QT_TRANSLATE_NOOP("NetworkImport", "the geometry's %1 is not a number"))
                            .arg(attribute));
                return *value;
            };
            // A missing size counts as 0, which makes the corner the centre.
            const double width = m_xml.attributes().hasAttribute(QStringLiteral("width"))
                                     ? number(QStringLiteral("width"))
                                     : 0;
            const double height = m_xml.attributes().hasAttribute(QStringLiteral("height"))
                                      ? number(QStringLiteral("height"))
                                      : 0;
            // The corner is turned into the centre: x 80 with width 40 gives 80 + 20 = 100.
            node.drawnX = number(QStringLiteral("x")) + width / 2;
            node.drawnY = number(QStringLiteral("y")) + height / 2;
        }
        // Broken XML ends the loop before depth reaches 0 and is reported here.
        if (m_xml.hasError())
            Fail(m_xml.errorString());
    }

    QXmlStreamReader m_xml;
    ImportedGraph& m_graph;
    std::map<QString, Key> m_keys;
    std::vector<Open> m_open;
    // Indexes of the open nodes in m_graph, innermost last, as a node can hold a graph with
    // further nodes. Indexes stay right when the vector grows and moves its elements; pointers
    // would not.
    std::vector<std::size_t> m_nodeIndex;
    std::vector<std::size_t> m_linkIndex;
};

} // namespace

std::span<const std::string_view> GraphmlImporter::Extensions() const
{
    static constexpr std::string_view s_extensions[] = {".graphml"};
    return s_extensions;
}

// The first start tag decides, so the elements behind it are not examined. Text that is not XML
// ends the loop with an error and gives false.
bool GraphmlImporter::Recognizes(std::string_view text) const
{
    QXmlStreamReader xml(
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name() == u"graphml";
    }
    return false;
}

bool ReadGraphml(std::string_view text, ImportedGraph& graph, std::string& error)
{
    graph = {};
    try {
        GraphmlReader(text, graph).Read();
        return true;
    } catch (const Refusal& refusal) {
        // Drops the records read before the failure.
        graph = {};
        error = refusal.message;
        return false;
    }
}

ImportResult GraphmlImporter::Import(std::string_view text, const ImportOptions& options,
                                     Network& network) const
{
    ImportedGraph graph;
    std::string error;
    if (!ReadGraphml(text, graph, error)) {
        // On failure the earlier contents of the network are removed too, so it is left empty.
        network.RemoveAll();
        return {false, error, {}};
    }
    return MapImportedGraph(graph, options, network);
}
