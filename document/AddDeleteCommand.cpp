/*
 * Undo and redo both come down to taking the object out of the network or putting it back, with
 * the kind deciding which does which. Overloads picked by the object's type reach the router or
 * link operations.
 */
#include "document/AddDeleteCommand.h"

#include <utility>

namespace {

DetachedRouter Detach(Network& network, Router* router)
{
    return network.DetachRouter(router);
}

DetachedLink Detach(Network& network, Link* link)
{
    return network.m_links.DetachLink(link);
}

void Reinsert(Network& network, DetachedRouter out)
{
    network.ReinsertRouter(std::move(out));
}

void Reinsert(Network& network, DetachedLink out)
{
    network.m_links.ReinsertLink(std::move(out));
}

} // namespace

template <class Object>
AddDeleteCommand<Object>::AddDeleteCommand(Kind kind, Network& network, Object* object)
    : m_kind(kind), m_network(network), m_object(object)
{
    // The step's name as written; the Edit menu shows it translated (context "EditStep").
    static const char* const names[2][2] = {
        {QT_TRANSLATE_NOOP("EditStep", "Tambahkan Router"),
         QT_TRANSLATE_NOOP("EditStep", "Tambahkan Link")},
        {QT_TRANSLATE_NOOP("EditStep", "Hapus Router"),
         QT_TRANSLATE_NOOP("EditStep", "Hapus Link")},
    };
    const bool router = object->GetKind() == "Router";
    // Deleting a link, for example, picks names[1][1], "Hapus Link".
    setText(QString::fromLatin1(names[kind == Add ? 0 : 1][router ? 0 : 1]));
}

template <class Object> void AddDeleteCommand<Object>::undo()
{
    if (m_kind == Add)
        TakeOut();
    else
        PutBack();
}

template <class Object> void AddDeleteCommand<Object>::redo()
{
    if (m_kind == Add)
        PutBack();
    else
        TakeOut();
}

template <class Object> void AddDeleteCommand<Object>::TakeOut()
{
    // m_object stays valid while the object is out, because m_out owns it.
    m_out = Detach(m_network, m_object);
}

template <class Object> void AddDeleteCommand<Object>::PutBack()
{
    // Nothing is out on the first redo of an add.
    if (m_out.position == 0)
        return;
    Reinsert(m_network, std::move(m_out));
    // Moving from m_out may leave its position unchanged; the reset to 0 marks that nothing is
    // out.
    m_out = {};
}

// The member bodies are visible only here, so another object type needs its own instantiation.
template class AddDeleteCommand<Router>;
template class AddDeleteCommand<Link>;
