// Writes a random geometric network (see GeometricNetworks.h) as a .vln file, for measuring
// velun-cli and the editor on large networks:
//   velun_geometric_network ROUTERS OUT.vln [SEED]
#include "GeometricNetworks.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s ROUTERS OUT.vln [SEED]\n", argv[0]);
        return 2;
    }
    // Text that is not a number becomes 0 here, so the minimum check below turns it away as well.
    const int routers = std::atoi(argv[1]);
    const unsigned seed =
        argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1;
    // With 4 nearest neighbours per router, 5 is the smallest count at which each router has four
    // others to link to.
    if (routers < 5) {
        std::fprintf(stderr, "at least 5 routers\n");
        return 2;
    }
    const GeometricNetwork net = MakeGeometricNetwork(routers, seed);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << GeometricNetworkBytes(net);
    // Closing before the test flushes the buffered bytes, so a failed open, write or final flush
    // shows in the stream state and ends with exit code 1.
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    // The printed names can serve as the two ends of a long route across the square.
    const GeometricNetwork::RouterRecord& from =
        net.routers[static_cast<std::size_t>(net.Nearest(0, 0))];
    const GeometricNetwork::RouterRecord& to =
        net.routers[static_cast<std::size_t>(net.Nearest(net.side, net.side))];
    std::printf("%zu routers, %zu links; opposite corners: %s %s\n", net.routers.size(),
                net.links.size(), from.name.c_str(), to.name.c_str());
    return 0;
}
