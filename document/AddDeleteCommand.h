#pragma once

#include "model/Network.h"

#include <QUndoCommand>

#include <type_traits>

// Adding or deleting one router or link as a step of the edit history. While the object is
// out of the network the command owns it (a router together with the links that touched it)
// and puts it back at its place in the lists, so the lists read exactly as before. The
// network must outlive the command.
template <class Object> class AddDeleteCommand : public QUndoCommand {
public:
    enum Kind {
        // Records an object the user has just added: the first redo, as the step is pushed,
        // finds it in the network already.
        Add,
        // Takes the object out as the step is pushed.
        Delete,
    };

    AddDeleteCommand(Kind kind, Network& network, Object* object);

    void undo() override;
    void redo() override;

private:
    using Out = std::conditional_t<std::is_same_v<Object, Router>, DetachedRouter, DetachedLink>;

    void TakeOut();
    void PutBack();

    Kind m_kind;
    Network& m_network;
    Object* m_object;
    Out m_out;
};

using RouterCommand = AddDeleteCommand<Router>;
using LinkCommand = AddDeleteCommand<Link>;

extern template class AddDeleteCommand<Router>;
extern template class AddDeleteCommand<Link>;
