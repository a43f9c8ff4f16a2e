/*
 * Forwards each call to the Router or Link behind the object, chosen by the kind bit.
 */
#include "NetworkObject.h"

#include "Link.h"
#include "Router.h"

bool NetworkObject::Move(int x, int y)
{
    // Both classes must declare their own Move, or this would call itself without end.
    return m_isLink ? static_cast<Link*>(this)->Move(x, y)
                    : static_cast<Router*>(this)->Move(x, y);
}

std::string NetworkObject::GetLabel() const
{
    return m_isLink ? static_cast<const Link*>(this)->GetLabel()
                    : static_cast<const Router*>(this)->GetLabel();
}

std::string NetworkObject::GetKind() const
{
    return m_isLink ? static_cast<const Link*>(this)->GetKind()
                    : static_cast<const Router*>(this)->GetKind();
}
