// The library's property page "General": the three options as check boxes bound to the
// automation properties "AlwaysSuggest", "IgnoreWordsInUppercase" and "IgnoreWordsWithNumbers"
// of the objects that host it. The library exports no class-object entry: a host makes the page
// by its ProgID through the factory the library registers while it is loaded.
#pragma once

#include "platform/ole/PropertyPageFactory.h"

#include <vector>

class TLexigardPropPage : public COlePropertyPage {
public:
    static constexpr const char* ProgId = "Nerith.SPELL.LexigardPropPage.1";

    TLexigardPropPage();
    ~TLexigardPropPage() override;

    void SetObjects(const std::vector<IDispatch*>& objects) override;
    // Shows the first object's values.
    BOOL OnSetActive() override;
    // Sets the boxes' values on every object; FALSE when one of them refuses.
    BOOL OnKillActive() override;

private:
    void ReleaseObjects();

    std::vector<IDispatch*> m_objects;
};
