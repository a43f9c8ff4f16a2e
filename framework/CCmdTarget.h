#pragma once

#include "framework/CCmdUI.h"

#include <span>

// Something that handles commands. A command, or the update of its user interface, is offered
// to the targets along the command route (view, document, frame, application) until one
// handles it.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Runs the command (pUpdate null) or fills in its state (pUpdate set); true if handled.
    virtual bool OnCmdMsg(UINT id, CCmdUI* pUpdate)
    {
        (void)id;
        (void)pUpdate;
        return false;
    }
};

// One row of a class's command table: the command ids first..last, the handler (or a range
// handler receiving the id) and the optional update handler.
template <class T> struct CommandEntry {
    UINT first;
    UINT last;
    void (T::*onCommand)() = nullptr;
    void (T::*onUpdate)(CCmdUI*) = nullptr;
    void (T::*onRange)(UINT) = nullptr;
};

// Offers a command to a class's table. When asked for the state, an update handler decides;
// a command with a handler but no update handler is enabled. When run, the handler runs.
template <class T>
bool DispatchCommand(T* target, std::span<const CommandEntry<T>> table, UINT id, CCmdUI* pUpdate)
{
    const auto matches = [id](const CommandEntry<T>& e) { return id >= e.first && id <= e.last; };
    if (pUpdate != nullptr) {
        for (const CommandEntry<T>& entry : table) {
            if (matches(entry) && entry.onUpdate != nullptr) {
                (target->*entry.onUpdate)(pUpdate);
                return true;
            }
        }
    }
    for (const CommandEntry<T>& entry : table) {
        if (!matches(entry) || (entry.onCommand == nullptr && entry.onRange == nullptr))
            continue;
        if (pUpdate != nullptr)
            pUpdate->Enable(TRUE);
        else if (entry.onCommand != nullptr)
            (target->*entry.onCommand)();
        else
            (target->*entry.onRange)(id);
        return true;
    }
    return false;
}
