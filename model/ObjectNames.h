#pragma once

#include <string>
#include <string_view>

class Network;
class NetworkObject;

// Objects by name, as people write them: a router by its name, a link by the names of its
// two routers joined with '-' ("A-B" or "B-A"). Router names hold no '-', so the two never
// mix.

// "A" for a router, "A-B" for a link from A to B.
std::string ObjectName(const NetworkObject& object);
// The router of exactly that name, else the link between the two routers named on either
// side of the first '-'; null when there is neither.
NetworkObject* FindObjectNamed(const Network& network, std::string_view name);
