#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A graph as another tool's file describes it, before it is fitted to the network's rules:
// what the readers of GraphML and GML hand to MapImportedGraph. Plain data.

// Where a record starts in its file, for messages: "node 3 (line 12, column 5)".
struct ImportPlace {
    int line = 0;
    int column = 0;
};

struct ImportedNode {
    // The file's identifier, unique among the nodes.
    std::string id;
    // The texts a file may name a node by, UTF-8: a "label" attribute, a "name" attribute,
    // the label a graph editor draws.
    std::optional<std::string> label;
    std::optional<std::string> name;
    std::optional<std::string> shownLabel;
    // The centre in canvas pixels from the node's own x and y attributes.
    std::optional<double> x;
    std::optional<double> y;
    // The centre from the geometry a graph editor stores.
    std::optional<double> drawnX;
    std::optional<double> drawnY;
    // A geographic position in degrees.
    std::optional<double> latitude;
    std::optional<double> longitude;
    ImportPlace place;
};

struct ImportedLink {
    std::string source;
    std::string target;
    std::optional<double> distanceKm;
    std::optional<double> speedKbps;
    std::optional<double> speedBitsPerSecond;
    // A speed in the unit that `speedUnit` names ("k", "M", "G"... bit/s).
    std::optional<double> speedInUnits;
    std::string speedUnit;
    ImportPlace place;
};

struct ImportedGraph {
    // In the order of the file.
    std::vector<ImportedNode> nodes;
    std::vector<ImportedLink> links;
};

// Stores one attribute of a node or link under the names the common conventions use
// (label, name, x, y, Latitude, Longitude; distance, speed, LinkSpeedRaw, LinkSpeed,
// LinkSpeedUnits; the names in any case); other names are ignored. False, with `why` set,
// when a value that must be a number is not one.
bool SetNodeAttribute(ImportedNode& node, std::string_view name, std::string_view value,
                      std::string& why);
bool SetLinkAttribute(ImportedLink& link, std::string_view name, std::string_view value,
                      std::string& why);

// A decimal number as files write it ("12", "-3.5", "1e10", with white space around).
std::optional<double> ParseImportNumber(std::string_view text);

// "line 12, column 5".
std::string DescribePlace(const ImportPlace& place);
// "node 3 (line 12, column 5)": the record's kind ("node" or "link"), its 1-based number
// and its place.
std::string DescribeRecord(const char* kind, std::size_t index, const ImportPlace& place);
