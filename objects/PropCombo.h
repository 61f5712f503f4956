// Drop-down list editors: a value chosen from (text, value) choices.
#pragma once

#include "objects/ComboChoiceList.h"
#include "objects/PropValue.h"

class CHyperOb;
class CLinePropWidth;

class CPropCombo : public CPropValue<DWORD> {
public:
    CPropCombo(UINT nameId, DWORD* field, UINT arg = 0);

    BOOL GetValueText(CString& text) const override;
    BOOL GetLongValue(long* value) const override;
    BOOL SetLongValue(long value) override;

    // Lists the choices and selects the edited value's one; none when no choice matches.
    virtual void FillCombo(CPropChoiceBox* combo) const;
    virtual void AddChoiceById(UINT textId, DWORD value) { m_choices.AddById(textId, value); }
    virtual void AddChoice(LPCTSTR text, DWORD value) { m_choices.Add(text, value); }

    CComboChoiceList m_choices;
};

// The object's alarm switch: it is written through the object, which tells its view.
class CPropAlarmActive : public CPropCombo {
public:
    // The choices are what the row offers; an editor that only carries values needs none.
    CPropAlarmActive(UINT nameId, CHyperOb* object, BOOL withChoices = TRUE);

    BOOL GetLongValue(long* value) const override;
    BOOL SetLongValue(long value) override;
    void Apply() override { Write(m_edited); }
    void ApplyFrom(const CPropOb* peer) override { Write(Peer(peer).m_edited); }
    void Restore() override { Write(m_saved); }
    BOOL MatchesField() const override;
    BOOL Reload() override;

private:
    DWORD Current() const;
    void Write(DWORD state);

    CHyperOb* m_object;
};

// The pen style, solid to dash-dot-dot; a style other than solid keeps the linked width at 1.
class CLinePropStyle : public CPropCombo {
public:
    CLinePropStyle(UINT nameId, DWORD* field, BOOL withChoices = TRUE);

    void OnValueChanged() override;
    void DropLinkTo(const CPropOb* gone) override;
    std::vector<const CPropOb*> GetLinks() const override;

    CLinePropWidth* m_linkedWidth = nullptr;
};

class CPropShadowCombo : public CPropCombo {
public:
    CPropShadowCombo(UINT nameId, DWORD* field);
};

// Members of the family kept for the object files' class names; nothing builds them yet.
class CPropChoice : public CPropOb {
public:
    using CPropOb::CPropOb;
};

class CPropComboBasic : public CPropCombo {
public:
    using CPropCombo::CPropCombo;
};

// Links the two editors of a pen both ways.
void LinkLineEditors(CLinePropWidth* width, CLinePropStyle* style);
