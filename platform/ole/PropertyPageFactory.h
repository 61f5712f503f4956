// Property pages a library offers to whichever host runs in the process, made by ProgID as a
// registered class factory makes them: the library registers its pages while it is loaded, so
// a host reaches them without linking to the library's classes.
#pragma once

#include "platform/ole/OleTypes.h"
#include "platform/ui/PropertySheet.h"

#include <memory>
#include <string>
#include <vector>

// A page that edits properties of the automation objects its host hands it.
class COlePropertyPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;

    // The objects the page edits; each is held with a reference until the next call or the end.
    virtual void SetObjects(const std::vector<IDispatch*>& objects) = 0;
};

using PropertyPageFactory = std::unique_ptr<COlePropertyPage> (*)();

// Offers pages under a ProgID for as long as it lives.
class CPropertyPageRegistration {
public:
    CPropertyPageRegistration(const char* progId, PropertyPageFactory factory);
    ~CPropertyPageRegistration();
    CPropertyPageRegistration(const CPropertyPageRegistration&) = delete;
    CPropertyPageRegistration& operator=(const CPropertyPageRegistration&) = delete;

    const std::string progId;
    const PropertyPageFactory factory;
};

// A new page for a registered ProgID, whose case does not matter; null for any other.
std::unique_ptr<COlePropertyPage> CreatePropertyPage(const char* progId);
