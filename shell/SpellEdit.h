// A multi-line edit that checks its own spelling (F7) with a checker of the spelling library,
// and keeps the checker's three options.
#pragma once

#include "View/TextServices.h"
#include "spell/Lexigard.h"

class CSpellEdit : public CSpellingEdit {
public:
    // String resource id of the completion message, which is then looked up in the language texts.
    static constexpr UINT kCompleteText = 145;

    CSpellEdit();
    ~CSpellEdit() override;
    // Each object owns its checker handle, which the destructor destroys, so a copy would destroy
    // it twice.
    CSpellEdit(const CSpellEdit&) = delete;
    CSpellEdit& operator=(const CSpellEdit&) = delete;

    BOOL OpenDictionary(LPCTSTR mainFile, LPCTSTR customFile) override;
    BOOL CheckSpelling(BOOL showComplete) override;

    // The getters report the stored values, which change only through the setters or when a check
    // reads them back.
    BOOL GetAlwaysSuggest() const override { return m_bAlwaysSuggest; }
    void SetAlwaysSuggest(BOOL on) override { m_bAlwaysSuggest = on; }
    BOOL GetIgnoreNumbers() const override { return m_bIgnoreNumbers; }
    void SetIgnoreNumbers(BOOL on) override { m_bIgnoreNumbers = on; }
    BOOL GetIgnoreUppercase() const override { return m_bIgnoreUppercase; }
    void SetIgnoreUppercase(BOOL on) override { m_bIgnoreUppercase = on; }

    void PreSubclassWindow() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags);

private:
    LXHANDLE m_hChecker = nullptr;
    // Kept between checks: written into the checker before each check and read back after it.
    BOOL m_bAlwaysSuggest = FALSE;
    BOOL m_bIgnoreNumbers = FALSE;
    BOOL m_bIgnoreUppercase = FALSE;

    DECLARE_MESSAGE_MAP()
};
