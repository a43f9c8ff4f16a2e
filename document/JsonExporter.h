/*
 * Offers JSON output under the name "json" through the common exporter interface.
 */
#pragma once

#include "NetworkExporter.h"

class JsonExporter : public NetworkExporter {
public:
    std::string_view Name() const override { return "json"; }
    std::span<const std::string_view> Extensions() const override;
    std::string Export(const Network& network) const override;
};
