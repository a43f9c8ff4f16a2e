/*
 * Turns a network, which it reads without changing, into GraphML text held in memory.
 */
#pragma once

#include "NetworkExporter.h"

class GraphmlExporter : public NetworkExporter {
public:
    std::string_view Name() const override { return "graphml"; }
    std::span<const std::string_view> Extensions() const override;
    std::string Export(const Network& network) const override;
};
