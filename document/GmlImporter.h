#pragma once

#include "ImportedGraph.h"
#include "NetworkImporter.h"

// GML, as graph tools and topology collections write it: graph [ node [ id label ... ]
// edge [ source target ... ] ]. Node positions come from x and y, or from graphics [ x y ]
// (the centre), or from Latitude and Longitude; see MapImportedGraph for the rest.
class GmlImporter final : public NetworkImporter {
public:
    std::string_view Name() const override { return "GML"; }
    std::span<const std::string_view> Extensions() const override;
    bool Recognizes(std::string_view text) const override;
    ImportResult Import(std::string_view text, const ImportOptions& options,
                        Network& network) const override;
};

// Reads the first graph of a GML text. False, with `error` naming the place, for text that
// is not GML or a node without an id or an edge without both ends.
bool ReadGml(std::string_view text, ImportedGraph& graph, std::string& error);
