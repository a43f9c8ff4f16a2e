#include "document/CVelunDoc.h"

#include "document/NetworkFile.h"
#include "framework/CArchive.h"
#include "framework/CWinApp.h"
#include "model/LinkException.h"
#include "model/RouterException.h"

#include <QFile>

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

BOOL CVelunDoc::OnNewDocument()
{
    ResetNetwork();
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

BOOL CVelunDoc::OnOpenDocument(const QString& path)
{
    // A file that cannot be opened at all leaves the current network as it is; the
    // framework reports why.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return CDocument::OnOpenDocument(path) ? TRUE : FALSE;
    probe.close();
    ResetNetwork();
    return CDocument::OnOpenDocument(path) ? TRUE : FALSE;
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
        throw CDocumentLoadError(QString::fromLatin1(e.GetMessageText()));
    } catch (const LinkException& e) {
        throw CDocumentLoadError(QString::fromLatin1(e.GetMessageText()));
    }
}
