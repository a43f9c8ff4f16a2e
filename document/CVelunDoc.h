#pragma once

#include "framework/CDocument.h"
#include "model/Network.h"

// The program's one document: owns the network for its whole life and reads and writes it
// as a .vln file. New and Open empty the network and raise the one-shot reset flag, which the
// view's next drawing reads and clears.
class CVelunDoc : public CDocument {
public:
    CVelunDoc();

    void DeleteContents() override;
    void Serialize(CArchive& ar) override;

    Network m_network;
    bool m_reset = false;

    // Hint passed to the views when the network has just been emptied.
    static constexpr long HINT_NETWORK_RESET = 1;

private:
    void ResetNetwork();
};
