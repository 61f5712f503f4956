// A property editor: edits one property of an object through an edited copy, the value
// saved when it was built and the object's field itself. A property list holds the editors
// of one object; a list of lists those of a multi-selection.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/String.h"

#include <map>
#include <memory>
#include <vector>

class CPropChoiceBox;
class CPropDialog;
class CPropExchange;

class CPropOb : public CObject {
    DECLARE_DYNAMIC(CPropOb)
public:
    // Controls of the properties dialog.
    static constexpr UINT EditControl = 27650;
    static constexpr UINT DropListControl = 27651;
    static constexpr UINT ButtonControl = 27652;
    static constexpr UINT EditComboControl = 27657;
    static constexpr UINT ComboButtonControl = 27658;
    // Name ids that mean no name.
    static constexpr UINT NoNameLow = 0xFFFFFFFE;
    // The value text of an empty value.
    static constexpr UINT NoneTextId = 26625;

    explicit CPropOb(UINT nameId = 0, UINT arg = 0);

    virtual BOOL IsEqual(const CPropOb* other) const = 0;
    virtual void CopyValueFrom(const CPropOb*) { }
    virtual void Apply() = 0;
    virtual void ApplyFrom(const CPropOb* peer) = 0;
    virtual void Restore() = 0;
    virtual BOOL Reload() { return FALSE; }
    // The edited value is the one the object holds.
    virtual BOOL MatchesField() const { return TRUE; }
    // Checks the text typed into the editor; a failure ends the exchange.
    virtual void Validate(CPropExchange*, CString&) { }
    virtual void OnValueChanged() { }
    virtual CString GetName() const;
    virtual BOOL GetValueText(CString& text) const;
    // The text of the dialog's button for this property; empty without a caption.
    virtual CString GetButtonCaption() const;
    virtual int GetPage() const { return m_page; }
    virtual BOOL SkipRefreshAfterEdit() const { return FALSE; }
    virtual BOOL GetStringValue(CString& value) const;
    virtual BOOL GetDoubleValue(double* value) const;
    virtual BOOL GetLongValue(long* value) const;
    virtual BOOL GetIntValue(int* value) const;
    virtual BOOL SetStringValue(LPCTSTR) { return FALSE; }
    virtual BOOL SetDoubleValue(double) { return FALSE; }
    virtual BOOL SetLongValue(long) { return FALSE; }
    virtual BOOL SetIntValue(int) { return FALSE; }
    // A linked editor is being deleted from the list: forget it.
    virtual void DropLinkTo(const CPropOb*) { }
    // The editors of the same list that a change of this one keeps in step.
    virtual std::vector<const CPropOb*> GetLinks() const { return {}; }

    UINT GetNameId() const { return m_nameId; }
    // A text of the string table as the user reads it: its keys get their texts.
    static CString LoadText(UINT id);
    void SetOwnerDialog(CPropDialog* dialog) { m_ownerDialog = dialog; }

    UINT m_controlId = EditControl;
    UINT m_kind = 0;
    int m_captionId = -1;
    UINT m_nameId;
    CString m_nameText;
    int m_editable = 1;
    int m_reserved = 0;
    int m_page = 0;
    UINT m_arg;
    // The dialog checks the value against the kind's limits when it is saved.
    BOOL m_limits = FALSE;

protected:
    // Tells the owner dialog that this editor changed a linked editor; naming that editor lets
    // the dialog show its row anew.
    void NotifyListChanged(CPropOb* changed = nullptr);

    CPropDialog* m_ownerDialog = nullptr;
};

// The editor of the list with the name id, when it is of the kind asked; else NULL.
template <typename Editor>
Editor* FindEditor(const CObArray& list, UINT nameId)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        auto* editor = static_cast<CPropOb*>(list.GetAt(i));
        if (editor->GetNameId() == nameId)
            return dynamic_cast<Editor*>(editor);
    }
    return nullptr;
}

// The editors of one object; owns them.
class CPropObArray : public CObArray {
public:
    CPropObArray() = default;
    ~CPropObArray() override;
    CPropObArray(const CPropObArray&) = delete;
    CPropObArray& operator=(const CPropObArray&) = delete;

    CPropOb* GetProp(INT_PTR index) const { return static_cast<CPropOb*>(GetAt(index)); }
    void ApplyAll();
    // Every editor whose flag is set takes the edited value of the same index in first.
    void ApplyFrom(const CPropObArray& first, const BOOL* changed);
    void RestoreAll();
};

class CPropListArray;

// Editors of single rows of the objects after the first: for a row of the first list, one editor
// per object in their order, NULL where an object lacks the row.
using CPropRowEditors = std::map<INT_PTR, std::vector<CPropOb*>>;

// Adds the lists of a multi-selection's objects after the first, each in the first list's order,
// or the editors of single rows.
class CFurtherPropLists {
public:
    virtual ~CFurtherPropLists() = default;
    virtual void AddLists(CPropListArray& lists) = 0;
    // Adds the editors of the first list's row, and of the rows linked to it, that are not in rows
    // yet; the objects' other editors stay unmade.
    virtual void AddRow(const CPropObArray& first, INT_PTR row, CPropRowEditors& rows) = 0;
    // The row editors are gone: the objects let go of the room they made for them.
    virtual void GiveBackRoom() = 0;
};

// The lists of a multi-selection, one per object, all with the same properties; owns them.
// Showing the rows needs the first list alone, so the others may wait until a value is written.
class CPropListArray : public CObArray {
public:
    CPropListArray() = default;
    ~CPropListArray() override;
    CPropListArray(const CPropListArray&) = delete;
    CPropListArray& operator=(const CPropListArray&) = delete;

    CPropObArray* GetList(INT_PTR index) const { return static_cast<CPropObArray*>(GetAt(index)); }
    // The lists after the first come from the source the first time they are needed.
    void SetFurtherLists(std::unique_ptr<CFurtherPropLists> source);
    // Adds the lists still to come; from then on every object has its list here.
    void CompleteLists();
    // The first list writes its edited values; the others take the flagged ones from it.
    void ApplyAll(const BOOL* changed);
    // Lists and row editors still to come edit nothing yet, so there is nothing of theirs to restore.
    void RestoreAll();
    // Each further object's editor of the first list's row, NULL where it lacks the row. Without
    // the complete lists only that row's editors are made, and those linked to them.
    const std::vector<CPropOb*>& RowEditors(INT_PTR row);
    // Frees the editors made for single rows, keeping what they wrote; nothing restores it then.
    void ReleaseRowEditors();

private:
    void DeleteRowEditors();

    std::unique_ptr<CFurtherPropLists> m_further;
    CPropRowEditors m_rows;
    // The editors of a row of the complete lists, or none.
    std::vector<CPropOb*> m_listRow;
    BOOL m_complete = FALSE;
};
