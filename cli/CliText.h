#pragma once

#include <iosfwd>
#include <string_view>

class Network;
class Router;

// What the editor says when two routers have no route between them.
inline constexpr const char* kNoRouteMessage = "Tidak ada rute diantara dua router ini.";

// The router of that name in the network loaded from `path`; null, with a message on `err`,
// when there is none.
Router* FindNamedRouter(Network& network, std::string_view name, std::string_view path,
                        std::ostream& err);
