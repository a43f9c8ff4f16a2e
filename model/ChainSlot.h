#pragma once

#include <memory>

// Places in the model's singly linked chains (a head pointer, then each element's `m_next`),
// counted from 1 at the head.

// The pointer that holds `element`, with its place in `position`; null when it is not in
// the chain.
template <class T>
std::unique_ptr<T>* FindChainSlot(std::unique_ptr<T>& head, const T* element, int& position)
{
    position = 1;
    for (std::unique_ptr<T>* slot = &head; *slot; slot = &(*slot)->m_next, ++position) {
        if (slot->get() == element)
            return slot;
    }
    return nullptr;
}

// The pointer that an element put in at `position` goes into; past the end, the chain's end.
template <class T> std::unique_ptr<T>& ChainSlotAt(std::unique_ptr<T>& head, int position)
{
    std::unique_ptr<T>* slot = &head;
    for (int i = 1; i < position && *slot; ++i)
        slot = &(*slot)->m_next;
    return *slot;
}
