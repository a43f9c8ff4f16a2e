#pragma once

#include "NetworkObject.h"

#include <memory>
#include <string>

class LinkList;
class Router;

// An undirected connection between two different routers of one network, carrying a
// distance in km and a speed in kbps. Owned by its LinkList through the link chain; its
// two routers are not owned. Created only by LinkList::AddLink.
class Link final : public NetworkObject {
public:
    // Throws LinkException SELF_LINK if a and b are the same router, then INVALID_SPEED
    // for a speed of 0 or less.
    Link(LinkList* list, Router* a, Router* b, int speed, int distance);

    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    bool Move(int x, int y) override;
    std::string GetLabel() const override;
    std::string GetKind() const override;

    float GetWeight() const { return m_weight; }
    int GetSpeed() const { return m_speed; }
    int GetDistance() const { return m_distance; }

    // Any distance is accepted; the network's routing caches are dropped.
    void SetDistance(int distance);
    // Throws LinkException INVALID_SPEED for 0 or less and then changes nothing.
    void SetSpeed(int speed);

    // Whether (x, y) lies within 10 pixels across the link's dominant axis.
    bool HitTest(int x, int y) const;

    Link* Next() const { return m_next.get(); }

    Router* const m_routerA;
    Router* const m_routerB;
    std::unique_ptr<Link> m_next;
    LinkList* const m_list;

private:
    void UpdateWeight();
    void InvalidateRouting();

    float m_weight = 0.0f;
    int m_speed;
    int m_distance;
};

// Distance divided by speed in double precision, rounded to single precision.
float LinkWeight(int distance, int speed);
