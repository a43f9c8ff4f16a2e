#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

class CArchive;
class Network;

// The .vln layout: router count, router records (name, x, y), link count, link records
// (first name, second name, distance, speed), all in list order. No header.

// Writes the network to a storing archive.
void StoreNetwork(CArchive& ar, const Network& network);

// Reads router and link records into `network` through its own rules (AddRouter,
// FindRouterByName, AddLink), so both lists come out in the reverse of the file's order.
// Throws CArchiveException for data that ends early or a length beyond 0x7FFFFFFF,
// RouterException or LinkException for a record the network refuses (a link naming a router
// not read before it is RouterException LINK_NOT_FOUND). The network keeps what was read.
void LoadNetwork(CArchive& ar, Network& network);

// Stores or loads, as the archive's direction says.
void SerializeNetwork(CArchive& ar, Network& network);

// What a file operation came to: `message` is the one text to show when it failed.
struct FileResult {
    bool ok = true;
    std::string message;
    // Whether the message names the file itself (a failure to open or save it).
    bool namesFile = false;
};

// Empties the network and reads it from `in`. Empty data is an empty network. On failure
// the network is left empty.
FileResult ReadNetwork(std::istream& in, Network& network);

// Empties the network and reads it from the file.
FileResult LoadNetworkFile(const std::string& path, Network& network);

// The bytes of the network in the .vln layout.
std::string NetworkBytes(const Network& network);

// Writes the network to `path` through a temporary file in the same folder that replaces
// the target only once completely written, so a failed save leaves any earlier file whole.
FileResult SaveNetworkFile(const std::string& path, const Network& network);

// Writes `bytes` to `path` the same safe way (a symbolic link is followed, the file's
// permissions are kept).
FileResult WriteFileSafely(const std::string& path, std::string_view bytes);
