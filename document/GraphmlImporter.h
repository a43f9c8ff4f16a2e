#pragma once

#include "ImportedGraph.h"
#include "NetworkImporter.h"

// GraphML, through Qt's XML stream reader: nodes and edges anywhere in the document, their
// data by the attr.name of their key (defaults included). Node positions come from x and y
// data, or from a graph editor's geometry (y:Geometry, whose x and y are the top left
// corner), or from Latitude and Longitude; the graph editor's node label names a node that
// has no label or name data. See MapImportedGraph for the rest.
class GraphmlImporter final : public NetworkImporter {
public:
    std::string_view Name() const override { return "GraphML"; }
    std::span<const std::string_view> Extensions() const override;
    bool Recognizes(std::string_view text) const override;
    ImportResult Import(std::string_view text, const ImportOptions& options,
                        Network& network) const override;
};

// Reads every node and edge of a GraphML text. False, with `error` naming the place, for
// text that is not well-formed GraphML, a node without an id or an edge without both ends.
bool ReadGraphml(std::string_view text, ImportedGraph& graph, std::string& error);
