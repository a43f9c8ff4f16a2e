#pragma once

#include <cstdint>
#include <memory>
#include <utility>

// The model's singly linked chains (a head owner, then each element's `m_next`: PoolOwner): places
// in them, counted from 1 at the head, and taking elements out and putting them in.

// The pointer that holds `element`, with its place in `position`; null when it is not in
// the chain.
template <class Slot, class T> Slot* FindChainSlot(Slot& head, const T* element, int& position)
{
    position = 1;
    for (Slot* slot = &head; *slot; slot = &(*slot)->m_next, ++position) {
        if (slot->get() == element)
            return slot;
    }
    return nullptr;
}

// The pointer that an element put in at `position` goes into; past the end, the chain's end.
// `before` is set to the element that holds it (null for the head).
template <class Slot, class T> Slot& ChainSlotAt(Slot& head, int position, T*& before)
{
    Slot* slot = &head;
    before = nullptr;
    for (int i = 1; i < position && *slot; ++i) {
        before = slot->get();
        slot = &(*slot)->m_next;
    }
    return *slot;
}

// Whether `serial` lies strictly between the stamps of the elements around a place in a
// chain that runs in decreasing stamps (null for none on that side).
template <class T> bool StampFits(const T* before, std::uint64_t serial, const T* after)
{
    return (before == nullptr || before->m_serial > serial) &&
           (after == nullptr || serial > after->m_serial);
}

// Takes the element out of `slot`, closing the chain behind it.
template <class Slot> auto TakeFromChain(Slot& slot)
{
    auto element = slot.Release();
    slot = std::move(element->m_next);
    return element;
}

// Puts the element into `slot`, ahead of what was there.
template <class Slot, class T> void PutInChain(Slot& slot, std::unique_ptr<T> element)
{
    element->m_next = std::move(slot);
    slot = std::move(element);
}
