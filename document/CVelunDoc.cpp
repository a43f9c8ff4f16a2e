#include "document/CVelunDoc.h"

#include "document/NetworkFile.h"
#include "framework/CArchive.h"
#include "framework/CWinApp.h"
#include "model/LinkException.h"
#include "model/RouterException.h"

#include <QCoreApplication>

CVelunDoc::CVelunDoc()
{
    if (auto* box = dynamic_cast<const RouterBoxSource*>(AfxGetApp()))
        m_network.SetRouterBoxSource(box);
    QObject::connect(&m_history, &QUndoStack::indexChanged,
                     [this] { SetModifiedFlag(!m_history.isClean()); });
}

void CVelunDoc::AddEditStep(std::unique_ptr<QUndoCommand> step)
{
    m_history.push(step.release());
}

void CVelunDoc::ResetNetwork()
{
    m_history.clear();
    m_network.RemoveAll();
    m_reset = true;
    // The views let go of the old network's routers and links at once, before anything
    // (a message box of a failed open, say) can make them look at them.
    UpdateAllViews(nullptr, HINT_NETWORK_RESET);
}

// New, and Open once the file has been read: a file that cannot be read at all leaves the
// current network as it is.
void CVelunDoc::DeleteContents()
{
    ResetNetwork();
}

BOOL CVelunDoc::OnSaveDocument(const QString& path)
{
    if (!CDocument::OnSaveDocument(path))
        return FALSE;
    m_history.setClean();
    return TRUE;
}

void CVelunDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreNetwork(ar, m_network);
        return;
    }
    try {
        LoadNetwork(ar, m_network);
    } catch (const RouterException& e) {
        throw CDocumentLoadError(
            QCoreApplication::translate("RouterException", e.GetMessageText()));
    } catch (const LinkException& e) {
        throw CDocumentLoadError(QCoreApplication::translate("LinkException", e.GetMessageText()));
    }
}
