#pragma once

#include "framework/CDocument.h"
#include "document/NetworkDisposer.h"
#include "model/Network.h"

#include <QUndoStack>

#include <memory>

// The program's one document: owns the network for its whole life, and the history of its
// edits, and reads and writes it as a .vln file. New and Open empty the network and the
// history and raise the one-shot reset flag, which the view's next drawing reads and clears.
// The modified flag follows the history: it is cleared exactly when the history is back at
// the step last opened or saved.
class CVelunDoc : public CDocument {
public:
    CVelunDoc();

    void DeleteContents() override;
    // Reads the file into a network of its own on a worker thread while the window stays
    // drawn, with progress after a moment and Esc to give up, and only then takes it over:
    // given up, the document stays exactly as it was (FALSE, without a message).
    BOOL OnOpenDocument(const QString& path) override;
    BOOL OnSaveDocument(const QString& path) override;
    QString SavingText(const QString& path) const override;
    void Serialize(CArchive& ar) override;

    // Adds an edit of the network to the history; the command's redo runs as it is added.
    void AddEditStep(std::unique_ptr<QUndoCommand> step);

    Network m_network;
    bool m_reset = false;
    // The edits of the network, undone and redone through the view's commands. Declared after
    // the network, which its steps refer to.
    QUndoStack m_history;

    // Hint passed to the views when the network has just been emptied.
    static constexpr long HINT_NETWORK_RESET = 1;

    // Returns once the networks let go of by New and Open are freed (a large one is freed
    // beside the window).
    void WaitForFreedNetworks() { m_disposer.Wait(); }

private:
    void ResetNetwork();

    NetworkDisposer m_disposer;
};
