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
};

inline NetworkObject::~NetworkObject() = default;
