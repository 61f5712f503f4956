// Editors of numbers: ints with limits, longs and doubles, and the linked line width.
#pragma once

#include "objects/PropValue.h"

#include <algorithm>
#include <limits>

class CHyperOb;
class CLinePropStyle;
class CPropShadowCombo;

class CPropInt : public CPropValue<int> {
public:
    CPropInt(UINT nameId, int* field, int lower, int upper, UINT arg = 0);

    // The value written is kept within the limits.
    void Apply() override;
    void ApplyFrom(const CPropOb* peer) override;
    BOOL GetValueText(CString& text) const override;
    BOOL GetIntValue(int* value) const override;
    BOOL SetIntValue(int value) override;

    int m_lower;
    int m_upper;
};

// The pen width; keeps the linked line style solid when the width grows above 1.
class CLinePropWidth : public CPropInt {
public:
    CLinePropWidth(UINT nameId, int* field) : CPropInt(nameId, field, 0, 100) { }

    void OnValueChanged() override;
    void DropLinkTo(const CPropOb* gone) override;
    std::vector<const CPropOb*> GetLinks() const override;

    CLinePropStyle* m_linkedStyle = nullptr;
};

// A number the dialog may hold to limits, once they are set.
template <class T>
class CPropRanged : public CPropValue<T> {
public:
    using CPropValue<T>::CPropValue;

    void SetLimits(T lower, T upper)
    {
        m_lower = lower;
        m_upper = std::max(lower, upper);
        this->m_limits = TRUE;
    }

    T m_lower{};
    T m_upper{};
};

// A 32-bit value, such as a rectangle coordinate.
class CPropLong : public CPropRanged<LONG> {
public:
    CPropLong(UINT nameId, LONG* field, UINT arg = 0) : CPropRanged(nameId, field, arg)
    {
        m_lower = std::numeric_limits<LONG>::min();
        m_upper = std::numeric_limits<LONG>::max();
    }

    // A changed value is written within the limits; one left as it was stays, even outside.
    void Apply() override;
    void ApplyFrom(const CPropOb* peer) override;
    BOOL GetValueText(CString& text) const override;
    BOOL GetLongValue(long* value) const override;
    BOOL SetLongValue(long value) override;
    LONG Limit(LONG value) const { return std::clamp(value, m_lower, m_upper); }
};

// One offset of a drop shadow; a change shows in the linked direction editor: 0 for no
// offset, 1 to 4 for the four diagonal offsets of 6, 99 for any other.
class CPropShadowLong : public CPropLong {
public:
    using CPropLong::CPropLong;

    void OnValueChanged() override;
    void DropLinkTo(const CPropOb* gone) override;
    std::vector<const CPropOb*> GetLinks() const override;

    CPropShadowCombo* m_direction = nullptr;
    CPropShadowLong* m_partnerX = nullptr;
    CPropShadowLong* m_partnerY = nullptr;
};

class CPropDbl : public CPropRanged<double> {
public:
    CPropDbl(UINT nameId, double* field, UINT arg = 0) : CPropRanged(nameId, field, arg) { }

    BOOL GetValueText(CString& text) const override;
    BOOL GetDoubleValue(double* value) const override;
    BOOL SetDoubleValue(double value) override;
};

// The rotation angle. With an owner, a new angle turns the owner through its SetRotateAngle,
// so a line's ends move with it instead of the angle alone changing.
class CPropAngleDbl : public CPropDbl {
public:
    CPropAngleDbl(UINT nameId, double* field, CHyperOb* owner = nullptr) : CPropDbl(nameId, field), m_owner(owner) { }

    void Apply() override { TurnTo(m_edited); }
    void ApplyFrom(const CPropOb* peer) override { TurnTo(static_cast<const CPropAngleDbl*>(peer)->m_edited); }
    BOOL SetDoubleValue(double value) override;

    CHyperOb* m_owner;

private:
    void TurnTo(double angle);
};
