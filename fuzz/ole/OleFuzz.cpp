// Bytes from outside as the container and the clipboard meet them: an item's stored record
// (which must read back the same after it is written again), clipboard blocks of the handle
// formats, a dropped-files block, and text coerced to every automation type.
#include "fuzz/GlobalBlock.h"
#include "platform/core/Archive.h"
#include "platform/core/ArchiveException.h"
#include "platform/core/GlobalMemory.h"
#include "platform/core/MemFile.h"
#include "platform/core/tests/ArchiveBytes.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleVariant.h"
#include "platform/ole/Variant.h"
#include "platform/ui/UiApi.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

Bytes Record(COleClientItem& item)
{
    return StoreBytes([&](CArchive& ar) { item.Serialize(ar); });
}

// A negative result from ArchiveCause counts as a load that succeeded; any other result means the
// bytes were refused, and the caller stops there.
bool Load(COleClientItem& item, const Bytes& bytes)
{
    return ArchiveCause([&] { LoadBytes(bytes, [&](CArchive& ar) { item.Serialize(ar); }); }) < 0;
}

// The check compares the first store with the second, not with the input, since the input may
// encode the same item differently. Bytes that load but then fail to reload, or that store
// differently, abort.
void PackageRecord(const uint8_t* data, size_t size)
{
    COleClientItem item;
    if (!Load(item, Bytes(data, data + size)))
        return;
    Bytes written = Record(item);
    COleClientItem again;
    if (!Load(again, written) || Record(again) != written)
        std::abort();
}

void ClipboardBlocks(const uint8_t* data, size_t size)
{
    // The same bytes are cached under all four handle formats, so each reader of those formats
    // sees the identical block.
    auto* source = new COleDataSource;
    for (UINT format : {CF_DIB, CF_PALETTE, CF_ENHMETAFILE, CF_HDROP})
        source->CacheGlobalData(static_cast<CLIPFORMAT>(format), GlobalBlock(data, size));
    COleDataObject object;
    object.AttachSource(source->MakeClipSource());
    source->ExternalRelease();
    for (UINT format : {CF_BITMAP, CF_PALETTE}) {
        STGMEDIUM medium{};
        // The medium is released only when GetData filled it.
        if (object.GetData(static_cast<CLIPFORMAT>(format), &medium))
            ReleaseStgMedium(&medium);
    }
    COleClientItem item;
    item.CreateStaticFromData(&object);
    auto drop = static_cast<HDROP>(object.GetGlobalData(CF_HDROP));
    // An index of 0xFFFFFFFF asks DragQueryFile for the number of files, not for a name.
    UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // Names longer than 63 characters come back cut short, which is enough to walk every
        // entry.
        char name[64];
        DragQueryFile(drop, i, name, sizeof name);
    }
    DragFinish(drop);
}

void Coercions(const uint8_t* data, size_t size)
{
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    // The raw bytes become the string as they are, of any length, odd or even.
    text.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(data), static_cast<UINT>(size));
    // Each target type starts again from the same text; the converted values are thrown away.
    for (VARTYPE vt : {VT_I2, VT_I4, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BOOL, VT_UI1, VT_BSTR}) {
        COleVariant out;
        VariantChangeType(&out, &text, 0, vt);
    }
    VariantClear(&text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PackageRecord(data, size);
    ClipboardBlocks(data, size);
    Coercions(data, size);
    return 0;
}
