#pragma once

#include "NetworkFile.h"

#include <string_view>

class Network;

// Builds `network` from the JSON form that the JSON exporter writes:
//   {"format": "velun", "version": 1, "routers": [{"name", "x", "y"}, ...],
//    "links": [{"from", "to", "distance", "speed", "weight"}, ...]}
// Records are added in the order written through AddRouter, FindRouterByName and AddLink,
// exactly as a .vln file loads, so the same rules and messages apply and both lists come
// out in the reverse of the text's order: importing an export and saving gives back the
// exported file byte for byte. "weight" is optional and not read (it always follows from
// distance and speed). On failure the network is left empty and the message names the
// record (its number, line and column) and the reason, in the editor's words for records
// the network refuses.
FileResult ImportNetworkJson(std::string_view text, Network& network);
