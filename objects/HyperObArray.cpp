/*
 * Holds page objects and sends one call to each element that is a CHyperVBPSOb, skipping any other
 * kind. When m_ownsElements is set, the array deletes its elements through DeleteAll, which the
 * destructor also runs. Laying out several objects opens a CChangeBatch for the whole pass.
 */
#include "objects/HyperObArray.h"

#include "objects/ChangeBatch.h"
#include "objects/HyperBaseOb.h"
#include "objects/ObjectHost.h"

#include <optional>

CHyperObArray::~CHyperObArray()
{
    DeleteAll();
}

CHyperVBPSOb* CHyperObArray::GetObject(INT_PTR index) const
{
    // The result is null when the element is not a CHyperVBPSOb, and Broadcast then passes it
    // over.
    return dynamic_cast<CHyperVBPSOb*>(GetAt(index));
}

void CHyperObArray::DeleteAll()
{
    // Elements are deleted only when the array owns them, but RemoveAll empties the array either
    // way.
    if (m_ownsElements)
        for (INT_PTR i = 0; i < GetSize(); ++i)
            delete GetAt(i);
    RemoveAll();
}

template <typename Call>
INT_PTR CHyperObArray::Broadcast(Call call)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CHyperVBPSOb* object = GetObject(i))
            call(*object);
    // Elements that were skipped are counted too, so the result is the array's size rather than
    // the number of calls made.
    return GetSize();
}

INT_PTR CHyperObArray::BroadcastPropertyChanged(UINT propertyId)
{
    return Broadcast([propertyId](CHyperVBPSOb& object) { object.OnPropertyChanged(propertyId); });
}

// Objects of a page laid out together find the connectors lying over them in one pass, after all.
INT_PTR CHyperObArray::BroadcastUpdateLayout()
{
    // The batch lives until the return, so it spans every UpdateLayout call. It is opened only for
    // two or more elements whose first is a CHyperBaseOb with a host.
    std::optional<CChangeBatch> batch;
    const auto* first = GetSize() > 1 ? dynamic_cast<CHyperBaseOb*>(GetAt(0)) : nullptr;
    if (CObjectHost* host = first ? GetObjectHost(first->GetView()) : nullptr)
        batch.emplace(host);
    return Broadcast([](CHyperVBPSOb& object) { object.UpdateLayout(2, FALSE); });
}

INT_PTR CHyperObArray::BroadcastSaveAsDefault()
{
    return Broadcast([](CHyperVBPSOb& object) { object.SaveAsDefault(); });
}
