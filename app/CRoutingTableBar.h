#pragma once

#include "framework/CControlBar.h"

#include <cstdint>
#include <string>
#include <vector>

class Network;
class QDockWidget;
class QTreeWidget;
class Router;

// The "Tabel Routing" dock: the routing table of the router selected on the canvas, with the
// columns of the router properties dialog and a mark on every entry that the last down or up
// toggle changed. It follows the selection and every change of the network whenever the
// program waits for input (Refresh), and computes nothing while it is hidden. The rows sort
// by any column, numbers as numbers. Lives as long as the frame that declares it; holds no
// pointer into the network between refreshes but the one it only compares.
class CRoutingTableBar : public CControlBar {
public:
    BOOL Create(CFrameWnd* parent, UINT id);
    QWidget* GetBarWidget() const override;
    QTreeWidget* GetList() const { return m_list; }

    // Fills the list again if the selection, the network's routing or the down state may
    // have changed since it was filled; does nothing while the dock is hidden.
    void Refresh();

    // The column that marks changed entries, after those of the dialog.
    static constexpr int kChangedColumn = 4;

private:
    // The dock's width that shows every column without scrolling.
    int WidthForColumns() const;
    // Refresh; a large network's table is computed as work beside the window, which runs
    // only `inBackground` (from the program's own loop), else it is put off until then.
    void Update(bool inBackground);
    void Fill(Network& network, Router* router, const std::vector<std::string>& lastToggle,
              bool inBackground);

    QDockWidget* m_dock = nullptr;
    QTreeWidget* m_list = nullptr;
    // What the list was filled for.
    bool m_filled = false;
    const Router* m_router = nullptr;
    std::uint64_t m_generation = 0;
    std::uint64_t m_toggles = 0;
    // A refresh is put off until the program is back in its own loop.
    bool m_pending = false;
};
