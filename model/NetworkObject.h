#pragma once

#include <string>

// Common face of routers and links, so the canvas can hover, select, move, label and
// delete either kind through one pointer. Objects are owned by their Network; holders
// of a NetworkObject pointer never own it.
//
// The face dispatches on a kind kept in the object rather than through a table of virtual
// functions: a network holds millions of these, and the table's pointer would be a tenth of
// a link's memory. Router and Link are the only kinds (both final).
class NetworkObject {
public:
    // Moves the object's centre to (x, y); true if it moved.
    bool Move(int x, int y);
    // The text shown while the pointer rests on the object.
    std::string GetLabel() const;
    // Exactly "Router" or "Link"; callers tell the kinds apart by it.
    std::string GetKind() const;
    bool IsRouter() const { return !m_isLink; }

    // Taken down for a what-if look at routing (Network::SetDown): routing goes on as if the
    // object were removed, but it keeps its place in the lists. Not part of the file, not an
    // edit; it goes with the object.
    bool IsDown() const { return m_down; }

protected:
    enum class Kind : bool { Router = false, Link = true };
    explicit NetworkObject(Kind kind) : m_isLink(kind == Kind::Link) {}
    // Never destroyed through this face: owners hold the router or link itself.
    ~NetworkObject() = default;

private:
    friend class Network;
    friend class LinkList;
    // Bits of one byte, so that the router's and link's own first fields share its word.
    bool m_down : 1 = false;
    const bool m_isLink : 1;
};
