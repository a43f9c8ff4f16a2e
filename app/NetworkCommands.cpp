/*
 * Carries out the import, export and automatic layout commands on the active document. Import and
 * layout share a pattern: gather the input on the calling thread, compute on copies through
 * RunInBackground, and touch the document only once a usable result is back, so giving up or
 * failing leaves it unchanged. Import then opens a new document and copies the finished network
 * into it, while layout adds one edit step to the open one. Export runs directly, without
 * background work.
 */
#include "app/NetworkCommands.h"

#include "framework/BackgroundWork.h"
#include "app/CVelunApp.h"
#include "dialogs/CAddLinkDialog.h"
#include "document/AutoLayout.h"
#include "document/CVelunDoc.h"
#include "document/MoveRoutersCommand.h"
#include "document/NetworkExporter.h"
#include "document/NetworkFile.h"
#include "document/NetworkImporter.h"
#include "framework/CFrameWnd.h"
#include "framework/CView.h"
#include "framework/FileNames.h"
#include "framework/SafeFile.h"
#include "framework/UserPrompts.h"
#include "model/Network.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unordered_map>

namespace {

QString Tr(const char* text)
{
    // The context has to equal the first argument of the QT_TRANSLATE_NOOP uses below, or the
    // lookup finds no translation.
    return QCoreApplication::translate("NetworkCommands", text);
}

QString FromLocal(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Null without a main window, and also when the active document is of another type.
CVelunDoc* DocumentOf(CVelunApp& app)
{
    return app.m_pMainWnd != nullptr
               ? dynamic_cast<CVelunDoc*>(app.m_pMainWnd->GetActiveDocument())
               : nullptr;
}

// What the import work hands back. The shared pointer lets the network leave the worker without
// being copied; if the result is dropped, the network goes with it.
struct Imported {
    ImportResult result;
    std::shared_ptr<Network> network;
};

} // namespace

void ImportNetworkAsked(CVelunApp& app)
{
    if (app.m_pMainWnd == nullptr)
        return;
    CFrameWnd& frame = *app.m_pMainWnd;
    const QString path = AfxAskFileName(
        app.GetMainWidget(), false, QString(),
        Tr(QT_TRANSLATE_NOOP("NetworkCommands", "Jaringan (*.json *.graphml *.gml);;JSON "
                                                "(*.json);;GraphML (*.graphml);;GML (*.gml)")));
    if (path.isEmpty())
        return;
    const std::string localPath = FileNameBytes(path);
    std::string bytes;
    // Read in full before the work starts, so a file error is reported at once and the worker only
    // needs the bytes.
    if (const FileStatus status = ReadRegularFile(localPath, bytes); !status.ok()) {
        AfxMessageBox(FromLocal(FileErrorMessage(status, localPath, false)), MB_ICONEXCLAMATION);
        return;
    }

    ImportOptions options;
    // The dialog's values are unsigned; above INT_MAX the cast could turn them negative, so
    // 3000000000 becomes 2147483647.
    options.defaultSpeed = static_cast<int>(std::min<UINT>(g_addLinkSpeed, INT_MAX));
    options.defaultDistance = static_cast<int>(std::min<UINT>(g_addLinkDistance, INT_MAX));
    options.layout = [](const LayoutInput& input) { return AutoLayout(input); };
    // Copied into locals so that the work captures plain numbers and need not reach into the
    // application object.
    const int halfWidth = app.RouterHalfWidth();
    const int halfHeight = app.RouterHalfHeight();
    const std::string name = path.toStdString();
    const std::optional<Imported> imported = RunInBackground<Imported>(
        frame,
        Tr(QT_TRANSLATE_NOOP("NetworkCommands",
                             "Mengimpor jaringan dari %1... Tekan Esc untuk membatalkan."))
            .arg(QFileInfo(path).fileName()),
        [=, bytes = std::move(bytes)]() mutable {
            // Lives on the worker's stack for the length of this call. Both the import options and
            // the new network point to it while the import runs.
            const FixedRouterBox box(halfWidth, halfHeight);
            ImportOptions withBox = options;
            withBox.box = &box;
            Imported out;
            out.network = std::make_shared<Network>(&box);
            out.result = ImportNetwork(name, bytes, withBox, *out.network);
            // Detached before returning, since box is destroyed here and the network lives on.
            out.network->SetRouterBoxSource(nullptr);
            return out;
        });
    // No value means the wait was given up, which needs no message. A file that could not be
    // imported comes back as a value with ok false and is reported below.
    if (!imported)
        return;
    if (!imported->result.ok) {
        AfxMessageBox(
            Tr(QT_TRANSLATE_NOOP("NetworkCommands", "Jaringan tidak dapat diimpor dari %1."))
                .arg(QFileInfo(path).fileName()),
            MB_ICONEXCLAMATION, QString::fromStdString(imported->result.message));
        return;
    }
    // A new untitled document, after the question whether to save the open one.
    if (app.OpenDocumentFile(QString()) == nullptr)
        return;
    // Fetched only now, because OpenDocumentFile may have changed which document is active.
    CVelunDoc* doc = DocumentOf(app);
    if (doc == nullptr)
        return;
    CopyNetwork(*imported->network, doc->m_network);
    // Not saved anywhere yet: closing asks, even after an edit and its undo.
    doc->m_history.resetClean();
    doc->SetModifiedFlag(TRUE);
    // The view was set up for the empty document, so it is initialised again for the copied
    // network.
    if (CView* view = frame.GetActiveView())
        view->OnInitialUpdate();
    QStringList summary;
    for (const std::string& line : imported->result.summary)
        summary << QString::fromStdString(line);
    AfxMessageBox(Tr(QT_TRANSLATE_NOOP("NetworkCommands", "Jaringan diimpor dari %1."))
                      .arg(QFileInfo(path).fileName()),
                  MB_ICONINFORMATION, summary.join(QLatin1Char('\n')));
}

void ExportNetworkAsked(CVelunApp& app)
{
    CVelunDoc* doc = DocumentOf(app);
    if (doc == nullptr)
        return;
    // Drops only the last extension, so a title such as "lab.v2.net" suggests "lab.v2.json".
    const QString title = QFileInfo(doc->GetTitle()).completeBaseName();
    QString path =
        AfxAskFileName(app.GetMainWidget(), true, title + QStringLiteral(".json"),
                       Tr(QT_TRANSLATE_NOOP(
                           "NetworkCommands",
                           "JSON (*.json);;CSV (*.csv);;DOT (*.dot *.gv);;GraphML (*.graphml)")));
    if (path.isEmpty())
        return;
    // A name without an extension gets the default format: "plan" becomes "plan.json".
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    // The lookup gets a lower-case copy, so "NET.JSON" is found like "net.json", while the file
    // keeps the name as typed.
    const NetworkExporter* exporter = FindExporterForPath(path.toLower().toStdString());
    if (exporter == nullptr) {
        AfxMessageBox(Tr(QT_TRANSLATE_NOOP(
                          "NetworkCommands",
                          "Jaringan hanya dapat diekspor sebagai .json, .csv, .dot, .gv atau "
                          ".graphml.")),
                      MB_ICONEXCLAMATION);
        return;
    }
    const std::string localPath = FileNameBytes(path);
    if (const FileResult written = WriteFileSafely(localPath, exporter->Export(doc->m_network));
        !written.ok) {
        AfxMessageBox(
            Tr(QT_TRANSLATE_NOOP("NetworkCommands", "Jaringan tidak dapat diekspor ke %1."))
                .arg(QDir::toNativeSeparators(path)),
            MB_ICONEXCLAMATION, FromLocal(written.message));
    }
}

void AutoLayoutNetwork(CVelunApp& app)
{
    CVelunDoc* doc = DocumentOf(app);
    if (doc == nullptr || app.m_pMainWnd == nullptr || doc->m_network.GetCount() == 0)
        return;
    Network& network = doc->m_network;
    // A copy of what the layout reads: the routers in list order and the links between them.
    std::vector<Router*> routers;
    // Maps each router to its index in routers, the numbering that the layout input and its answer
    // both use.
    std::unordered_map<const Router*, int> number;
    // Becomes the top left corner of the routers' positions: (40, 90) and (120, 30) give (40, 30).
    // It starts at INT_MAX so that the first router replaces it.
    LayoutPoint origin{INT_MAX, INT_MAX};
    for (Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next()) {
        number[r] = static_cast<int>(routers.size());
        routers.push_back(r);
        origin.x = std::min(origin.x, r->m_x);
        origin.y = std::min(origin.y, r->m_y);
    }
    LayoutInput input;
    input.fixed.resize(routers.size());
    input.halfWidth = app.RouterHalfWidth();
    input.halfHeight = app.RouterHalfHeight();
    // Relies on number being complete: operator[] would give 0 for an unknown router and so tie
    // the link to the first one.
    for (const Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next())
        input.links.emplace_back(number[l->m_routerA], number[l->m_routerB]);

    // The work captures indices and sizes by value and no Router pointers; those stay on this side
    // until the places are back.
    const std::optional<std::vector<LayoutPoint>> places =
        RunInBackground<std::vector<LayoutPoint>>(
            *app.m_pMainWnd,
            Tr(QT_TRANSLATE_NOOP("NetworkCommands",
                                 "Menata letak jaringan... Tekan Esc untuk membatalkan.")),
            [input, origin] { return AutoLayout(input, origin); });
    // Places are matched to routers by index, so a list of another length cannot be applied.
    if (!places || places->size() != routers.size())
        return;
    std::vector<MoveRoutersCommand::Move> moves;
    for (std::size_t i = 0; i < routers.size(); ++i) {
        const QPoint to((*places)[i].x, (*places)[i].y);
        // Routers already in place are left out. If none moves, no edit step is added and the undo
        // history stays as it was.
        if (to != QPoint(routers[i]->m_x, routers[i]->m_y))
            moves.push_back({routers[i], to});
    }
    if (moves.empty())
        return;
    // All moves form a single step, so one undo takes back the whole layout.
    doc->AddEditStep(std::make_unique<MoveRoutersCommand>(
        network, moves, Tr(QT_TRANSLATE_NOOP("NetworkCommands", "Tata Letak Otomatis"))));
    doc->UpdateAllViews(nullptr);
}
