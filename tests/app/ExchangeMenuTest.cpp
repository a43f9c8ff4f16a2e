// Networks in and out through the editor's menus, chosen with the mouse on the real menu
// bar: importing another tool's file as a new document, exporting it again, the automatic
// layout as one step of the history, and waiting for work that Esc gives up.
#include "../support/AppHarness.h"
#include "../support/RealInputHarness.h"
#include "../support/VlnBytes.h"

#include "framework/BackgroundWork.h"
#include "document/NetworkExporter.h"
#include "document/NetworkFile.h"
#include "document/NetworkImporter.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <sstream>
#include <thread>

namespace {

// A small topology as collections publish them: labels with any characters, latitude and
// longitude, speeds in bit/s, a router without a place, a parallel and a self link.
constexpr const char* kTopology = R"(<?xml version="1.0" encoding="utf-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
  <key attr.name="label" attr.type="string" for="node" id="d1"/>
  <key attr.name="Latitude" attr.type="double" for="node" id="d2"/>
  <key attr.name="Longitude" attr.type="double" for="node" id="d3"/>
  <key attr.name="LinkSpeedRaw" attr.type="double" for="edge" id="d4"/>
  <graph edgedefault="undirected">
    <node id="0"><data key="d1">Tromsø</data><data key="d2">69.65</data>
      <data key="d3">18.96</data></node>
    <node id="1"><data key="d1">Bergen (West)</data><data key="d2">60.39</data>
      <data key="d3">5.32</data></node>
    <node id="2"><data key="d1">Oslo</data><data key="d2">59.91</data>
      <data key="d3">10.75</data></node>
    <node id="3"><data key="d1">Oslo</data></node>
    <edge source="0" target="1"><data key="d4">10000000000</data></edge>
    <edge source="1" target="2"><data key="d4">2500000000</data></edge>
    <edge source="2" target="1"><data key="d4">1000000</data></edge>
    <edge source="2" target="3"/>
    <edge source="3" target="3"/>
  </graph>
</graphml>
)";

class ExchangeMenu : public RealInput {
public:
    // Clicks the drop-down menu `menu` of the menu bar open, then the item `text` in it.
    void Choose(const QString& menu, const QString& text)
    {
        QMenuBar* bar = Frame()->menuBar();
        QAction* top = nullptr;
        for (QAction* action : bar->actions())
            top = action->text().remove(QLatin1Char('&')) == menu ? action : top;
        ASSERT_NE(top, nullptr) << menu.toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
        QMenu* drop = top->menu();
        ASSERT_TRUE(QTest::qWaitFor([drop] { return drop->isVisible(); }));
        QAction* item = nullptr;
        for (QAction* action : drop->actions())
            item = action->text() == text ? action : item;
        ASSERT_NE(item, nullptr) << text.toStdString();
        ASSERT_TRUE(item->isEnabled()) << text.toStdString();
        QTest::mouseClick(drop, Qt::LeftButton, Qt::NoModifier,
                          drop->actionGeometry(item).center());
    }

    std::vector<std::pair<std::string, LayoutPoint>> Places() const
    {
        std::vector<std::pair<std::string, LayoutPoint>> places;
        for (const Router* r = Net().GetFirstRouter(); r != nullptr; r = r->Next())
            places.push_back({r->m_name, {r->m_x, r->m_y}});
        return places;
    }

    // Presses Esc once the status bar shows that the window waits for `text`.
    void EscWhenWaitingFor(const QString& text)
    {
        auto* poll = new QTimer(Frame());
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, text] {
            if (!Frame()->GetMessageText().startsWith(text))
                return;
            poll->stop();
            poll->deleteLater();
            Key(Qt::Key_Escape);
        });
        poll->start(5);
    }
};

TEST_F(ExchangeMenu, ImportsAGraphmlFileAsANewDocumentAndExportsItAgain)
{
    StartOnNetwork();
    const QString topology = Path("nordic.graphml");
    WriteBytes(topology.toStdString(), kTopology);
    // The open network has an unsaved change: the usual question comes first.
    Doc()->SetModifiedFlag(TRUE);
    answers = {IDNO};
    fileNames = {topology};
    Choose(QStringLiteral("Arsip"), QStringLiteral("Impor Jaringan..."));

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], QStringLiteral("Save changes to net.vln?"));
    EXPECT_EQ(messages[1], QStringLiteral("Jaringan diimpor dari nordic.graphml."));
    ASSERT_EQ(details.size(), 1u);
    for (const char* line :
         {"4 routers and 3 links imported.", "\"Tromsø\" became \"Tromso\"",
          "\"Bergen (West)\" became \"Bergen West\"", "\"Oslo\" became \"Oslo 2\"",
          "1 router(s) without a position placed by the automatic layout.",
          "1 parallel link(s) merged", "1 self link(s) dropped.",
          "2 distance(s) computed from the coordinates", "2 speed(s) converted from bit/s"}) {
        EXPECT_TRUE(details[0].contains(QString::fromUtf8(line))) << line << "\n"
                                                                  << details[0].toStdString();
    }
    EXPECT_TRUE(fileFilters.back().contains(QStringLiteral("*.graphml")));
    EXPECT_TRUE(Doc()->GetPathName().isEmpty());
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("Untitled"));
    EXPECT_TRUE(Doc()->IsModified());
    ASSERT_EQ(Net().GetCount(), 4);
    // The routers in the reverse of the file's order, as any load gives them.
    EXPECT_EQ(Places()[0].first, "Oslo 2");
    EXPECT_EQ(Places()[3].first, "Tromso");
    const Link* bergenOslo = Net().m_links.FindLink(Net().FindRouterByName("Bergen West"),
                                                    Net().FindRouterByName("Oslo"));
    ASSERT_NE(bergenOslo, nullptr);
    EXPECT_EQ(bergenOslo->GetSpeed(), 2500000);

    // Exported again as GraphML, it imports back to the same network.
    const QString exported = Path("again.GRAPHML");
    fileNames = {exported};
    Choose(QStringLiteral("Arsip"), QStringLiteral("Ekspor Jaringan..."));
    EXPECT_EQ(messages.size(), 2u);
    const std::string text = ReadBytes(exported.toStdString());
    EXPECT_EQ(text, FindExporter("graphml")->Export(Net()));
    Network back;
    ASSERT_TRUE(ImportNetwork("again.graphml", text, {}, back).ok);
    // Both lists come back reversed, as from saving and loading.
    Network reloaded;
    std::istringstream saved(NetworkBytes(Net()));
    ASSERT_TRUE(ReadNetwork(saved, reloaded).ok);
    EXPECT_EQ(NetworkBytes(back), NetworkBytes(reloaded));
}

TEST_F(ExchangeMenu, FailuresKeepTheOpenNetwork)
{
    StartOnNetwork();
    const std::string before = NetworkBytes(Net());
    const QString broken = Path("broken.gml");
    WriteBytes(broken.toStdString(), "graph [ node [ id 1 ] edge [ source 1 target 9 ] ]");
    fileNames = {broken};
    Choose(QStringLiteral("Arsip"), QStringLiteral("Impor Jaringan..."));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Jaringan tidak dapat diimpor dari broken.gml."));
    EXPECT_EQ(details.back(),
              QStringLiteral("link 1 (line 1, column 28): no node has the id \"9\""));
    EXPECT_EQ(NetworkBytes(Net()), before);
    EXPECT_EQ(Doc()->GetPathName(), QFileInfo(file).absoluteFilePath());

    fileNames = {Path("net.txt")};
    WriteBytes(Path("net.txt").toStdString(), "graph [ ]");
    Choose(QStringLiteral("Arsip"), QStringLiteral("Impor Jaringan..."));
    EXPECT_TRUE(details.back().contains(QStringLiteral("JSON (.json), GraphML (.graphml), GML")));

    fileNames = {Path("net.bmp")};
    Choose(QStringLiteral("Arsip"), QStringLiteral("Ekspor Jaringan..."));
    EXPECT_EQ(messages.back(), QStringLiteral("Jaringan hanya dapat diekspor sebagai .json, .csv, "
                                              ".dot, .gv atau .graphml."));
    EXPECT_FALSE(QFileInfo::exists(Path("net.bmp")));
    // A name without an extension is JSON.
    fileNames = {Path("plain")};
    Choose(QStringLiteral("Arsip"), QStringLiteral("Ekspor Jaringan..."));
    EXPECT_EQ(ReadBytes(Path("plain.json").toStdString()), FindExporter("json")->Export(Net()));
    EXPECT_EQ(NetworkBytes(Net()), before);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(ExchangeMenu, AutomaticLayoutIsOneStepOfTheHistory)
{
    StartOnNetwork();
    // Eight more routers in a tight row, joined in a ring.
    for (int i = 0; i < 8; ++i)
        Net().AddRouter("R" + std::to_string(i), 400 + 40 * i, 400);
    for (int i = 0; i < 8; ++i) {
        Net().m_links.AddLink(Net().FindRouterByName("R" + std::to_string(i)),
                              Net().FindRouterByName("R" + std::to_string((i + 1) % 8)), 1, 1);
    }
    const auto before = Places();
    const std::string bytesBefore = NetworkBytes(Net());

    Choose(QStringLiteral("Tampilan"), QStringLiteral("Tata Letak Otomatis"));
    const auto after = Places();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first); // the list keeps its order
        for (std::size_t j = i + 1; j < after.size(); ++j) {
            EXPECT_TRUE(std::abs(after[i].second.x - after[j].second.x) > 38 ||
                        std::abs(after[i].second.y - after[j].second.y) > 38);
        }
    }
    EXPECT_TRUE(Doc()->IsModified());

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(NetworkBytes(Net()), bytesBefore);
    EXPECT_FALSE(Doc()->IsModified());
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Places(), after);

    // The same network laid out again stays where it is: no new step.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Choose(QStringLiteral("Tampilan"), QStringLiteral("Tata Letak Otomatis"));
    EXPECT_EQ(Places(), after);
    Choose(QStringLiteral("Tampilan"), QStringLiteral("Tata Letak Otomatis"));
    EXPECT_EQ(Places(), after);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(NetworkBytes(Net()), bytesBefore);
}

TEST_F(ExchangeMenu, EscGivesUpWaitingAndTheDocumentStaysAsItWas)
{
    StartOnNetwork();
    // Work that ends only when let go: Esc must end the wait meanwhile.
    auto release = std::make_shared<std::atomic<bool>>(false);
    EscWhenWaitingFor(QStringLiteral("Menunggu"));
    const std::optional<int> result =
        RunInBackground<int>(*Frame(), QStringLiteral("Menunggu"), [release] {
            while (!*release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return 7;
        });
    EXPECT_FALSE(result.has_value());
    *release = true;
    // Work that finishes is waited for, and input meanwhile is held back.
    EXPECT_EQ(RunInBackground<int>(*Frame(), QStringLiteral("Menunggu"), [] { return 8; }), 8);
    EXPECT_EQ(Frame()->GetMessageText(), QStringLiteral(" "));

    // A layout of a large network given up at once.
    for (int i = 0; i < 1500; ++i)
        Net().AddRouter("R" + std::to_string(i), 100 * (i % 40), 1000 + 100 * (i / 40));
    for (int i = 1; i < 1500; ++i) {
        Net().m_links.AddLink(Net().FindRouterByName("R" + std::to_string(i)),
                              Net().FindRouterByName("R" + std::to_string(i / 2)), 1, 1);
    }
    const std::string before = NetworkBytes(Net());
    const bool modified = Doc()->IsModified();
    EscWhenWaitingFor(QStringLiteral("Menata letak jaringan"));
    Choose(QStringLiteral("Tampilan"), QStringLiteral("Tata Letak Otomatis"));
    EXPECT_EQ(NetworkBytes(Net()), before);
    EXPECT_EQ(Doc()->IsModified(), modified);
    EXPECT_FALSE(Doc()->m_history.canUndo());
}

} // namespace
