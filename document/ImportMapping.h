#pragma once

#include "ImportedGraph.h"
#include "NetworkImporter.h"

#include <string>
#include <string_view>

class Network;

// Fits a graph read from another tool's file to the network's rules and builds `network`
// from it, nodes and then links in the order of the file, deterministically:
// - names: the label, else the name, else a graph editor's label, else the id; a text the
//   network takes as a name is kept as it is, in any other characters other than letters,
//   digits and space become spaces (accented letters lose their accents), runs of spaces
//   collapse, the ends are trimmed, at most 1024 characters are kept; a name taken already
//   gets " 2", " 3", ...;
// - places: the file's centre, moved only where the network would refuse it; latitude and
//   longitude are projected (equirectangular about the middle latitude) into about
//   2000 pixels and moved apart until no two boxes overlap; nodes without either are placed
//   by `options.layout`;
// - links: self links are dropped, of parallel links the first is kept; a distance is the
//   file's, else the great-circle distance of two geographic ends, else the default; a
//   speed is the file's kbps, else its bit/s in kbps, else the default.
// A record that cannot be fitted (a duplicate id, a link to no node, a value that is not a
// number, a speed of 0 or less, half a position) fails the whole
// import with a message naming its place; the network is then empty.
ImportResult MapImportedGraph(const ImportedGraph& graph, const ImportOptions& options,
                              Network& network);

// A label as a router name: letters, digits and spaces only, accents dropped, spaces
// collapsed, the ends trimmed, at most 1024 characters. UTF-8 in, the network's text out.
std::string FitRouterName(std::string_view utf8);

// The great-circle distance in kilometres between two points given in degrees.
double GreatCircleKm(double latitude1, double longitude1, double latitude2, double longitude2);
