#pragma once

#include "NetworkImporter.h"

// Velun's own JSON form, as the JSON exporter writes it, read strictly by
// ImportNetworkJson: a record that breaks the network's rules is refused, never fitted.
class JsonImporter final : public NetworkImporter {
public:
    std::string_view Name() const override { return "JSON"; }
    std::span<const std::string_view> Extensions() const override;
    bool Recognizes(std::string_view text) const override;
    ImportResult Import(std::string_view text, const ImportOptions& options,
                        Network& network) const override;
};
