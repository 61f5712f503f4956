/*
 * Shows three boolean options as check boxes and writes them back through named automation
 * properties on the objects a host assigns to the page. SetObjects keeps a reference on each
 * non-null object until the next call or until the page is destroyed. OnSetActive reads each
 * property from the first object only and disables any box whose value cannot be read.
 * OnKillActive writes the enabled boxes to every object. The page is created by a factory
 * registered under its ProgID during static initialisation.
 */
#include "spell/LexigardPropPage.h"

#include "spell/LexigardDialogs.h"

#include "platform/ole/Variant.h"
#include "platform/ui/ControlTypes.h"

#include <memory>
#include <string>

namespace {

struct Binding {
    int control;
    const char* property;
};

constexpr Binding kBindings[] = {
    {IDC_PAGE_ALWAYS_SUGGEST, "AlwaysSuggest"},
    {IDC_PAGE_IGNORE_UPPERCASE, "IgnoreWordsInUppercase"},
    {IDC_PAGE_IGNORE_NUMBERS, "IgnoreWordsWithNumbers"},
};

// The name is looked up on every call; any failure gives DISPID_UNKNOWN, which callers treat as no
// such property.
DISPID PropertyId(IDispatch* object, const char* name)
{
    std::string copy(name);
    LPOLESTR names[] = {copy.data()};
    DISPID id = DISPID_UNKNOWN;
    return SUCCEEDED(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) ? id : DISPID_UNKNOWN;
}

// Unset when the object has no such property or cannot say.
bool GetFlag(IDispatch* object, const char* name, bool& value)
{
    const DISPID id = PropertyId(object, name);
    if (id == DISPID_UNKNOWN)
        return false;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
    VARIANT flag;
    VariantInit(&flag);
    // The value is converted to VT_BOOL, so an integer 2 reads as true and 0 as false.
    if (SUCCEEDED(hr))
        hr = VariantChangeType(&flag, &result, 0, VT_BOOL);
    // The raw result is cleared on every path; the converted flag is a plain boolean and needs no
    // clearing.
    VariantClear(&result);
    if (FAILED(hr))
        return false;
    value = flag.boolVal != VARIANT_FALSE;
    return true;
}

bool PutFlag(IDispatch* object, const char* name, bool value)
{
    const DISPID id = PropertyId(object, name);
    if (id == DISPID_UNKNOWN)
        return false;
    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_BOOL;
    argument.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    // A property put must name its single argument DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&argument, &named, 1, 1};
    return SUCCEEDED(object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr));
}

const CPropertyPageRegistration lexigardPage(TLexigardPropPage::ProgId,
    []() -> std::unique_ptr<COlePropertyPage> { return std::make_unique<TLexigardPropPage>(); });

} // namespace

// The comma runs RegisterLexigardDialogs before the base constructor receives the dialog id.
TLexigardPropPage::TLexigardPropPage() : COlePropertyPage((RegisterLexigardDialogs(), IDD_PROPPAGE_GENERAL)) {}

TLexigardPropPage::~TLexigardPropPage() { ReleaseObjects(); }

void TLexigardPropPage::SetObjects(const std::vector<IDispatch*>& objects)
{
    // New objects are referenced before the old ones are released, so an object in both lists is
    // never freed in between.
    for (IDispatch* object : objects)
        if (object)
            object->AddRef();
    ReleaseObjects();
    for (IDispatch* object : objects)
        if (object)
            m_objects.push_back(object);
}

void TLexigardPropPage::ReleaseObjects()
{
    for (IDispatch* object : m_objects)
        object->Release();
    m_objects.clear();
}

BOOL TLexigardPropPage::OnSetActive()
{
    for (const Binding& binding : kBindings) {
        bool value = false;
        // With no objects, or an unreadable property, the box shows unchecked and is disabled.
        const bool known = !m_objects.empty() && GetFlag(m_objects.front(), binding.property, value);
        CheckDlgButton(binding.control, value ? BST_CHECKED : BST_UNCHECKED);
        if (CWnd* box = GetDlgItem(binding.control))
            box->EnableWindow(known);
    }
    return TRUE;
}

BOOL TLexigardPropPage::OnKillActive()
{
    BOOL all = TRUE;
    for (const Binding& binding : kBindings) {
        CWnd* box = GetDlgItem(binding.control);
        // Disabled boxes are skipped, so an unknown value is never written as false.
        if (!box || !box->IsWindowEnabled())
            continue;
        const bool value = IsDlgButtonChecked(binding.control) == BST_CHECKED;
        for (IDispatch* object : m_objects)
            all &= PutFlag(object, binding.property, value);
    }
    return all;
}
