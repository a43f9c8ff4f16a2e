#include "document/CVelunDoc.h"

#include "document/NetworkFile.h"
#include "framework/BackgroundWork.h"
#include "framework/CArchive.h"
#include "framework/CFrameWnd.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/CWinApp.h"
#include "framework/FileErrorText.h"
#include "framework/FileNames.h"
#include "framework/SafeFile.h"
#include "framework/UserPrompts.h"
#include "model/LinkException.h"
#include "model/RouterException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <istream>
#include <new>
#include <streambuf>

namespace {

// Hands the bytes of a file to the archive in pieces, telling the work how far it got; to
// work that was cancelled the data seems to end there.
class ProgressBuffer : public std::streambuf {
public:
    ProgressBuffer(std::string& bytes, WorkControl& control) : m_bytes(bytes), m_control(control)
    {
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        m_control.Report(m_next, m_bytes.size());
        if (m_next >= m_bytes.size() || m_control.Cancelled())
            return traits_type::eof();
        constexpr std::size_t kPiece = 64 * 1024;
        char* begin = m_bytes.data() + m_next;
        const std::size_t piece = std::min(kPiece, m_bytes.size() - m_next);
        setg(begin, begin, begin + piece);
        m_next += piece;
        return traits_type::to_int_type(*begin);
    }

private:
    std::string& m_bytes;
    WorkControl& m_control;
    std::size_t m_next = 0;
};

// Reads the .vln bytes into `network`: the message for the user when the file cannot be
// read, empty when it was; WorkCancelled when the work was given up.
QString ReadInto(std::string& bytes, Network& network, WorkControl& control)
{
    if (bytes.empty())
        return QString();
    ProgressBuffer buffer(bytes, control);
    std::istream in(&buffer);
    QString failure;
    try {
        CArchive ar(in);
        LoadNetwork(ar, network);
    } catch (const CArchiveException& e) {
        failure = ArchiveErrorText(e.m_cause);
    } catch (const RouterException& e) {
        failure = QCoreApplication::translate("RouterException", e.GetMessageText());
    } catch (const LinkException& e) {
        failure = QCoreApplication::translate("LinkException", e.GetMessageText());
    } catch (const std::bad_alloc&) {
        failure = ArchiveErrorText(CArchiveException::genericException);
    }
    if (control.Cancelled())
        throw WorkCancelled{};
    return failure;
}

struct LoadedNetwork {
    std::unique_ptr<Network> network;
    QString failure;
};

} // namespace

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
    // Routers and links, together, from which freeing the network would hold the window up
    // for a moment.
    constexpr int kFreedBesideFrom = 10000;
    m_history.clear();
    // A large network is taken out whole, and freed on a thread of its own once the views
    // have let go of it.
    std::unique_ptr<Network> old;
    if (m_network.GetCount() + m_network.m_links.GetCount() >= kFreedBesideFrom) {
        old = std::make_unique<Network>();
        m_network.Swap(*old);
    }
    m_network.RemoveAll();
    m_reset = true;
    // The views let go of the old network's routers and links at once, before anything
    // (a message box of a failed open, say) can make them look at them.
    UpdateAllViews(nullptr, HINT_NETWORK_RESET);
    m_disposer.Dispose(std::move(old));
}

// New, and Open once the file has been read: a file that cannot be read at all leaves the
// current network as it is.
void CVelunDoc::DeleteContents()
{
    ResetNetwork();
}

BOOL CVelunDoc::OnOpenDocument(const QString& path)
{
    SetOpenGivenUp(false);
    const std::string localPath = FileNameBytes(path);
    std::string bytes;
    if (const FileStatus status = ReadRegularFile(localPath, bytes); !status.ok()) {
        AfxMessageBox(FileErrorText(status, path, false), MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The worker's network takes router boxes of the size the document's network has now.
    const auto* source = dynamic_cast<const RouterBoxSource*>(AfxGetApp());
    const FixedRouterBox box =
        source != nullptr ? FixedRouterBox(source->RouterHalfWidth(), source->RouterHalfHeight())
                          : FixedRouterBox::Standard();
    const auto load = [&bytes, &box](WorkControl& control) {
        LoadedNetwork loaded;
        loaded.network = std::make_unique<Network>(&box);
        loaded.failure = ReadInto(bytes, *loaded.network, control);
        return loaded;
    };
    CFrameWnd* frame = m_pDocTemplate != nullptr ? m_pDocTemplate->GetFrame() : nullptr;
    std::optional<LoadedNetwork> loaded;
    if (frame != nullptr) {
        loaded = RunStoppable<LoadedNetwork>(
            *frame,
            QCoreApplication::translate("CVelunDoc", "Membuka %1... Tekan Esc untuk membatalkan.")
                .arg(QFileInfo(path).fileName()),
            load);
    } else {
        WorkControl control;
        loaded = load(control);
    }
    if (!loaded) {
        SetOpenGivenUp(true);
        return FALSE; // given up: nothing was changed
    }
    DeleteContents();
    if (!loaded->failure.isEmpty()) {
        // What was read is not kept (and may be large: it is freed beside the window); the
        // reason as the framework words it, and the file.
        m_disposer.Dispose(std::move(loaded->network));
        SetModifiedFlag(TRUE);
        AfxMessageBox(loaded->failure, MB_ICONEXCLAMATION, QDir::toNativeSeparators(path));
        return FALSE;
    }
    // The network keeps its own router box source.
    m_network.Swap(*loaded->network);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CVelunDoc::OnSaveDocument(const QString& path)
{
    if (!CDocument::OnSaveDocument(path))
        return FALSE;
    m_history.setClean();
    return TRUE;
}

QString CVelunDoc::SavingText(const QString& path) const
{
    return QCoreApplication::translate("CVelunDoc", "Menyimpan %1... Tekan Esc untuk membatalkan.")
        .arg(QFileInfo(path).fileName());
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
