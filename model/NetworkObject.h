#pragma once

#include <string>

// Common face of routers and links, so the canvas can hover, select, move, label and
// delete either kind through one pointer. Objects are owned by their Network; holders
// of a NetworkObject pointer never own it.
class NetworkObject {
public:
    virtual ~NetworkObject() = 0;

    // Moves the object's centre to (x, y); true if it moved.
    virtual bool Move(int x, int y) = 0;
    // The text shown while the pointer rests on the object.
    virtual std::string GetLabel() const = 0;
    // Exactly "Router" or "Link"; callers tell the kinds apart by it.
    virtual std::string GetKind() const = 0;

    // Taken down for a what-if look at routing (Network::SetDown): routing goes on as if the
    // object were removed, but it keeps its place in the lists. Not part of the file, not an
    // edit; it goes with the object.
    bool IsDown() const { return m_down; }

private:
    friend class Network;
    friend class LinkList;
    bool m_down = false;
};

inline NetworkObject::~NetworkObject() = default;
