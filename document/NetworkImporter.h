#pragma once

#include "LayoutProblem.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class Network;
class RouterBoxSource;

// What an import may fill in where a file is silent.
struct ImportOptions {
    // For links without a speed (kbps) or a distance (km): the add-link dialog's values.
    int defaultSpeed = 128;
    int defaultDistance = 10;
    // The router box that routers are kept apart by; null for the standard 19 by 19.
    const RouterBoxSource* box = nullptr;
    // Places the routers a file gives no position; without one they go in rows.
    LayoutFunction layout;
};

// What an import came to: on failure `message` names the place and the reason and the
// network is empty; on success `summary` lists, one line each, what was changed to fit the
// network's rules (names, places, merged or dropped links, values filled in or fitted).
struct ImportResult {
    bool ok = true;
    std::string message;
    std::vector<std::string> summary;
};

// Reads a network from a format other tools write. One importer per format, beside the
// exporters; the editor and velun-cli find them by file name. Importers hold no state and
// may be used from any thread.
class NetworkImporter {
public:
    virtual ~NetworkImporter() = default;

    // The format's name as messages spell it ("JSON", "GraphML", "GML").
    virtual std::string_view Name() const = 0;
    // The file extensions, lower case, the first one preferred.
    virtual std::span<const std::string_view> Extensions() const = 0;
    // Whether the text's beginning looks like this format.
    virtual bool Recognizes(std::string_view text) const = 0;
    // Empties `network` and builds it from the text; the records are added in the order
    // written, so both lists come out in the reverse of the text's order.
    virtual ImportResult Import(std::string_view text, const ImportOptions& options,
                                Network& network) const = 0;
};

// Every importer: JSON, GraphML, GML.
std::span<const NetworkImporter* const> NetworkImporters();
// The importer whose extension `path` ends with, in any case; null for none.
const NetworkImporter* FindImporterForPath(std::string_view path);
// The importer whose format the text looks like; null for none.
const NetworkImporter* RecognizeImporter(std::string_view text);
// The formats that can be imported, for messages: "JSON (.json), GraphML (.graphml) ...".
std::string ImportableFormats();

// Imports the text of the file `path`: the format is the one its extension names,
// confirmed by the content (for "-", standard input, the content decides, and text of no
// known format is read as JSON). An
// unknown extension, or content of another format, is refused with a message saying what
// is accepted.
ImportResult ImportNetwork(std::string_view path, std::string_view text,
                           const ImportOptions& options, Network& network);

// Copies the routers and links of `from` into the empty `to`, keeping both lists' order.
void CopyNetwork(const Network& from, Network& to);
