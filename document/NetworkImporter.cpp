/*
 * Chooses the reader for a text to import and can copy one network into another. ImportNetwork
 * asks the importer table twice, once by the path's extension and once by the look of the content,
 * refuses when the two answers disagree, and passes the text to the importer that is left. Table
 * order decides which importer wins when several would match.
 */
#include "NetworkImporter.h"

#include "GmlImporter.h"
#include "GraphmlImporter.h"
#include "JsonImporter.h"

#include "model/Network.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cctype>
#include <vector>

namespace {
// Only `text` is lowered, so `tail` must be lower case already: "NET.GML" ends with ".gml", but
// nothing would match ".GML". A text no longer than the tail does not match.
bool EndsWithIgnoringCase(std::string_view text, std::string_view tail)
{
    if (text.size() <= tail.size())
        return false;
    text.remove_prefix(text.size() - tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != tail[i])
            return false;
    }
    return true;
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

std::span<const NetworkImporter* const> NetworkImporters()
{
    static const JsonImporter s_json;
    static const GraphmlImporter s_graphml;
    static const GmlImporter s_gml;
    // JSON has to stay first: ImportNetwork takes the front entry as its fallback for standard
    // input.
    static const std::array<const NetworkImporter*, 3> s_all{&s_json, &s_graphml, &s_gml};
    return s_all;
}

const NetworkImporter* FindImporterForPath(std::string_view path)
{
    for (const NetworkImporter* importer : NetworkImporters()) {
        for (const std::string_view extension : importer->Extensions()) {
            if (EndsWithIgnoringCase(path, extension))
                return importer;
        }
    }
    return nullptr;
}

const NetworkImporter* RecognizeImporter(std::string_view text)
{
    for (const NetworkImporter* importer : NetworkImporters()) {
        if (importer->Recognizes(text))
            return importer;
    }
    return nullptr;
}

std::string ImportableFormats()
{
    QStringList formats;
    for (const NetworkImporter* importer : NetworkImporters()) {
        QStringList extensions;
        for (const std::string_view extension : importer->Extensions())
            extensions << FromUtf8(extension);
        formats << QStringLiteral("%1 (%2)").arg(FromUtf8(importer->Name()),
                                                 extensions.join(QStringLiteral(", ")));
    }
    return formats.join(QStringLiteral(", ")).toStdString();
}

ImportResult ImportNetwork(std::string_view path, std::string_view text,
                           const ImportOptions& options, Network& network)
{
    // A refusal made before a reader runs still empties the network, so old content does not
    // outlast a failed import.
    const auto fail = [&](const QString& message) {
        network.RemoveAll();
        return ImportResult{false, message.toStdString(), {}};
    };
    // "-" stands for standard input, which has no extension to go by, so its content alone picks
    // the importer.
    const NetworkImporter* byName = path == "-" ? nullptr : FindImporterForPath(path);
    const NetworkImporter* byContent = RecognizeImporter(text);
    if (path != "-" && byName == nullptr) {
        return fail(QCoreApplication::translate(
                        "NetworkImport", "the file type is not known; networks can be imported "
                                         "from %1")
                        .arg(FromUtf8(ImportableFormats())));
    }
    // Standard input is JSON unless it looks like another format; the JSON reader says
    // where anything else goes wrong.
    if (byName == nullptr && byContent == nullptr)
        byName = NetworkImporters().front();
    // A conflict needs two answers. JSON text in "a.gml" is refused here when the JSON importer
    // recognizes it, while text that no importer recognizes goes on to the GML reader.
    if (byName != nullptr && byContent != nullptr && byContent != byName) {
        return fail(QCoreApplication::translate("NetworkImport",
                                                "the file's name says %1, but its content is %2")
                        .arg(FromUtf8(byName->Name()), FromUtf8(byContent->Name())));
    }
    // Content that looks like nothing known goes to the reader the name picks, which says
    // where it goes wrong.
    const NetworkImporter* importer = byName != nullptr ? byName : byContent;
    return importer->Import(text, options, network);
}

// Adds to whatever `to` already holds. If `from` lists C, B, A, they are added as A, B, C and so
// read C, B, A again. Nothing is caught here, so a record that `to` refuses ends the copy with its
// exception, leaving the earlier ones in place.
void CopyNetwork(const Network& from, Network& to)
{
    std::vector<const Router*> routers;
    for (const Router* r = from.GetFirstRouter(); r != nullptr; r = r->Next())
        routers.push_back(r);
    std::vector<const Link*> links;
    for (const Link* l = from.m_links.GetFirstLink(); l != nullptr; l = l->Next())
        links.push_back(l);
    to.Reserve(to.GetCount() + static_cast<int>(routers.size()));
    // New routers and links go to the front: the oldest first keeps the order.
    for (auto r = routers.rbegin(); r != routers.rend(); ++r)
        to.AddRouter((*r)->m_name, (*r)->m_x, (*r)->m_y);
    // The router pointers in a link of `from` belong to that network, so both ends are looked up
    // by name in `to`. This is why all routers must be added first.
    for (auto l = links.rbegin(); l != links.rend(); ++l) {
        to.m_links.AddLink(to.FindRouterByName((*l)->m_routerA->m_name),
                           to.FindRouterByName((*l)->m_routerB->m_name), (*l)->GetSpeed(),
                           (*l)->GetDistance());
    }
}
