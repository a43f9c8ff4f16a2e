// The route summary in the status bar, through mouse events on the canvas in route mode.
#include "../support/ModalDriver.h"
#include "ViewHarness.h"

#include <QTest>

namespace {

class RouteSummary : public ViewHarness {
public:
    // The pointer arrives at the point, then the left button is clicked there, as a person
    // does it.
    void ClickAt(QPoint p)
    {
        QTest::mouseMove(View(), p);
        QTest::mouseClick(View(), Qt::LeftButton, {}, p);
    }
    QPoint At(const Router* r) { return {r->m_x, r->m_y}; }
    QString Status() { return Frame()->GetMessageText(); }
};

TEST_F(RouteSummary, ShowsTheEndsLinksAndCostOfTheRoute)
{
    // A to Kota Baru: two links of 1/3 (0.6666667 in single precision) beat the direct one.
    Router* a = Add("A", 100, 100);
    Router* b = Add("B", 300, 100);
    Router* c = Add("Kota Baru", 500, 100);
    Router* lone = Add("Lone", 300, 400);
    Join(a, b, 1, 3);
    Join(b, c, 1, 3);
    Join(a, c, 1, 1);
    Frame()->OnCommand(ID_ROUTE);

    ClickAt(At(a));
    EXPECT_EQ(View()->m_routeFrom, a);
    EXPECT_EQ(Status(), "A") << "one end chosen: the pointer's label, as before";

    ClickAt(At(c));
    ASSERT_TRUE(View()->m_animating);
    const QString summary = QString::fromUtf8("Rute A \u2192 Kota Baru: 2 link, biaya 0,6666667");
    EXPECT_EQ(Status(), summary);
    QTest::mouseMove(View(), At(c) + QPoint(5, 5));
    EXPECT_EQ(Status(), summary) << "moving within the router keeps it";

    // A click that starts a new route takes the summary away with the old route.
    ClickAt(At(b));
    EXPECT_EQ(View()->m_routeTo, nullptr);
    EXPECT_EQ(Status(), "B");

    // A destination without a route gives the message and no summary.
    ModalDriver driver;
    driver.Then(ModalDriver::Ok());
    ClickAt(At(lone));
    EXPECT_EQ(messages, std::vector<QString>{"Tidak ada rute diantara dua router ini."});
    EXPECT_EQ(Status(), "Lone");

    // The other way round, and a direct neighbour: one link.
    ClickAt(At(c));
    ClickAt(At(b));
    EXPECT_EQ(Status(), QString::fromUtf8("Rute Kota Baru \u2192 B: 1 link, biaya 0,33333334"));

    // Leaving route mode shows the idle text again.
    Frame()->OnCommand(ID_ROUTE);
    EXPECT_EQ(Status(), " ");
}

TEST_F(RouteSummary, TheJavaBackboneExample)
{
    Network& net = Net();
    const struct {
        const char* name;
        int x;
        int y;
    } routers[] = {{"Jakarta", 60, 100}, {"Cirebon", 300, 60},  {"Semarang", 500, 60},
                   {"Solo", 650, 150},   {"Surabaya", 800, 80}, {"Malang", 820, 250}};
    Router* previous = nullptr;
    for (const auto& r : routers) {
        Router* router = net.AddRouter(r.name, r.x, r.y);
        if (previous != nullptr)
            Join(previous, router, 21, 250); // 0.084 each
        previous = router;
    }
    Frame()->OnCommand(ID_ROUTE);
    ClickAt(At(net.FindRouterByName("Jakarta")));
    ClickAt(At(net.FindRouterByName("Malang")));
    EXPECT_EQ(Status(), QString::fromUtf8("Rute Jakarta \u2192 Malang: 5 link, biaya 0,42"));
}

// A router or link going down or up while the route is on show: the summary says the route
// now and the route before, numbers with the decimal comma.
TEST_F(RouteSummary, AFailureSaysTheRouteBeforeAndAfter)
{
    Router* a = Add("A", 100, 100);
    Router* b = Add("B", 300, 100);
    Router* c = Add("Kota Baru", 500, 300);
    Join(a, b, 1, 3);
    Join(b, c, 1, 3);
    Join(a, c, 1, 1);
    Frame()->OnCommand(ID_ROUTE);
    ClickAt(At(a));
    ClickAt(At(c));
    struct Step {
        const char* what;
        QPoint pointer;
        UINT command;
        const char* summary;
    };
    const Step steps[] = {
        {"B down", At(b), ID_TOGGLE_DOWN,
         "Rute A \u2192 Kota Baru: 1 link, biaya 1 (sebelumnya: 2 link, biaya 0,6666667)"},
        {"A-Kota Baru down",
         {300, 200},
         ID_TOGGLE_DOWN,
         "Rute A \u2192 Kota Baru: tidak ada rute (sebelumnya: 1 link, biaya 1)"},
        {"all up",
         {300, 200},
         ID_BRING_ALL_UP,
         "Rute A \u2192 Kota Baru: 2 link, biaya 0,6666667 (sebelumnya: tidak ada rute)"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        QTest::mouseMove(View(), s.pointer);
        Frame()->OnCommand(s.command);
        EXPECT_EQ(Status(), QString::fromUtf8(s.summary));
    }
    EXPECT_FALSE(Doc()->IsModified());
}

} // namespace
