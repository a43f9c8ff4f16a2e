#pragma once

// The common base of the objects a CDC can select (pens and bitmaps). Each object owns its
// own description and nothing else; objects are neither copied nor moved, since device
// contexts refer to them by address. A CDC copies a pen's description when it selects it,
// but keeps drawing into a selected bitmap, which must outlive that selection.
class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() = default;

    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Gives the object's contents up; true if there was something to give up.
    virtual bool DeleteObject() = 0;

    // True once the object has been created or loaded (and not deleted since).
    virtual bool IsCreated() const = 0;

    // Non-null exactly when the object has been created.
    const void* GetSafeHandle() const { return IsCreated() ? this : nullptr; }
};
