/*
 * Tests the variant and safe-array functions: VariantChangeType between automation types and its
 * failure codes, reads through references, conversion of an object through its default property,
 * the throwing COleVariant::ChangeType, BSTR lengths, and SAFEARRAY bounds, locking, copying and
 * refusal of forged records. Each table test runs its cases in a loop and tags failures with the
 * target type or input.
 */
#include "platform/ole/DispatchMap.h"
#include "platform/ole/OleException.h"
#include "platform/ole/OleVariant.h"
#include "platform/ole/SafeArray.h"
#include "platform/ole/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Builds a string variant from a C string.
COleVariant VariantText(const char* text) { return COleVariant(text); }

// VT_CY holds the amount times 10000 in int64, so Currency(12500) is 1.25 and Currency(-5) is
// -0.0005.
COleVariant Currency(LONGLONG scaled)
{
    COleVariant v;
    v.vt = VT_CY;
    v.cyVal.int64 = scaled;
    return v;
}

TEST(Variant, ChangeTypeConvertsBetweenTheAutomationTypes)
{
    struct Case {
        COleVariant from;
        VARTYPE to;
        COleVariant expected;
    };
    const Case cases[] = {
        {VariantText("123"), VT_I4, COleVariant(123L)},
        {VariantText("  -7 "), VT_I2, COleVariant(short(-7))},
        {VariantText("2.5"), VT_I4, COleVariant(2L)}, // halves go to the even neighbour
        {VariantText("3.5"), VT_I4, COleVariant(4L)},
        {VariantText("1e3"), VT_R8, COleVariant(1000.0)},
        {VariantText("false"), VT_BOOL, COleVariant(0L, VT_BOOL)},
        {VariantText("TRUE"), VT_BOOL, COleVariant(1L, VT_BOOL)},
        {COleVariant(255L), VT_UI1, COleVariant(BYTE(255))},
        {COleVariant(-1L), VT_BOOL, COleVariant(1L, VT_BOOL)},
        {COleVariant(1L, VT_BOOL), VT_I4, COleVariant(-1L)},
        {COleVariant(1L, VT_BOOL), VT_BSTR, VariantText("-1")},
        {COleVariant(0.1), VT_BSTR, VariantText("0.1")},
        {COleVariant(1e20), VT_BSTR, VariantText("1E+20")},
        {COleVariant(float(0.5)), VT_BSTR, VariantText("0.5")},
        {COleVariant(-42L), VT_BSTR, VariantText("-42")},
        {COleVariant(1.25), VT_CY, Currency(12500)},
        {Currency(-5), VT_BSTR, VariantText("-0.0005")},
        {COleVariant(), VT_BSTR, VariantText("")},
        {COleVariant(), VT_I4, COleVariant(0L)},
        {COleVariant(45000.5), VT_DATE, [] { COleVariant d(45000.5); d.vt = VT_DATE; return d; }()},
    };
    for (const Case& c : cases) {
        COleVariant out;
        EXPECT_EQ(VariantChangeType(&out, &c.from, 0, c.to), S_OK) << c.to;
        EXPECT_EQ(out, c.expected) << c.to;
    }
}

TEST(Variant, ChangeTypeRefusesWhatDoesNotFit)
{
    struct Case {
        COleVariant from;
        VARTYPE to;
        HRESULT error;
    };
    // VT_NULL has no value, so converting it to a number fails rather than giving 0.
    COleVariant null;
    null.vt = VT_NULL;
    const Case cases[] = {
        {VariantText("12abc"), VT_I4, DISP_E_TYPEMISMATCH},
        {VariantText(""), VT_R8, DISP_E_TYPEMISMATCH},
        {VariantText("yes"), VT_BOOL, DISP_E_TYPEMISMATCH},
        {COleVariant(40000L), VT_I2, DISP_E_OVERFLOW},
        {COleVariant(-1L), VT_UI1, DISP_E_OVERFLOW},
        {COleVariant(3e9), VT_I4, DISP_E_OVERFLOW},
        {COleVariant(NAN), VT_I4, DISP_E_OVERFLOW},
        {COleVariant(1e300), VT_R4, DISP_E_OVERFLOW},
        {VariantText("1e999"), VT_R8, DISP_E_OVERFLOW},
        {null, VT_I4, DISP_E_TYPEMISMATCH},
        {COleVariant(5L), VT_DISPATCH, DISP_E_TYPEMISMATCH},
        {COleVariant(5L, VT_ERROR), VT_I4, DISP_E_TYPEMISMATCH},
    };
    for (const Case& c : cases) {
        // The destination starts at 9 so a failure that wrote to it would show.
        COleVariant out(9L);
        EXPECT_EQ(VariantChangeType(&out, &c.from, 0, c.to), c.error) << c.to;
        EXPECT_EQ(out, COleVariant(9L)) << "a failed conversion leaves the destination alone";
    }
}

TEST(Variant, ReferencesAreReadThrough)
{
    double value = 2.75;
    VARIANT reference;
    VariantInit(&reference);
    // VT_BYREF | VT_R8 makes pdblVal point at the value, which both calls read through.
    reference.vt = VT_BYREF | VT_R8;
    reference.pdblVal = &value;
    COleVariant out;
    ASSERT_EQ(VariantChangeType(&out, &reference, 0, VT_BSTR), S_OK);
    EXPECT_EQ(out, VariantText("2.75"));
    ASSERT_EQ(VariantCopyInd(&out, &reference), S_OK);
    EXPECT_EQ(out, COleVariant(2.75));
    reference.pdblVal = nullptr;
    // A reference whose pointer is null is refused rather than followed.
    EXPECT_EQ(VariantCopyInd(&out, &reference), E_INVALIDARG);
}

// The dispatch map exposes m_value as "Value" and makes it the default member, which is what
// VariantChangeType reads from an object.
class Counter : public CCmdTarget {
    DECLARE_DISPATCH_MAP()
public:
    Counter() { EnableAutomation(); }
    LONG m_value = 17;
};

BEGIN_DISPATCH_MAP(Counter, CCmdTarget)
    DISP_PROPERTY(Counter, "Value", m_value, VT_I4)
    DISP_DEFVALUE(Counter, "Value")
END_DISPATCH_MAP()

TEST(Variant, AnObjectConvertsThroughItsDefaultValue)
{
    Counter counter;
    COleVariant object(counter.GetIDispatch(FALSE));
    COleVariant out;
    ASSERT_EQ(VariantChangeType(&out, &object, 0, VT_BSTR), S_OK);
    EXPECT_EQ(out, VariantText("17"));
    // VARIANT_NOVALUEPROP forbids reading the default member, so the object cannot convert.
    EXPECT_EQ(VariantChangeType(&out, &object, VARIANT_NOVALUEPROP, VT_I4), DISP_E_TYPEMISMATCH);
    object.Clear();
    // Clearing the variant drops the reference it held, leaving only the counter's own.
    EXPECT_EQ(counter.GetRefCount(), 1u);
}

TEST(Variant, OleVariantChangeTypeThrowsTheCode)
{
    COleVariant v(VariantText("not a number"));
    try {
        // On failure ChangeType throws a COleException pointer carrying the code; the catch must
        // Delete it, and the variant keeps its old value.
        v.ChangeType(VT_I4);
        FAIL() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, DISP_E_TYPEMISMATCH);
        e->Delete();
    }
    EXPECT_EQ(v, VariantText("not a number"));
}

TEST(Variant, BstrsKeepEmbeddedZerosAndTheirLength)
{
    // The length is given, so the embedded zero is kept and 3 bytes are counted; a terminator
    // follows at index 3.
    BSTR text = SysAllocStringByteLen("a\0b", 3);
    EXPECT_EQ(SysStringByteLen(text), 3u);
    EXPECT_EQ(text[3], '\0');
    EXPECT_TRUE(SysReAllocString(&text, "longer text"));
    EXPECT_EQ(SysStringLen(text), 11u);
    SysFreeString(text);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    // A byte length of 0x80000000 gives null rather than an allocation.
    EXPECT_EQ(SysAllocStringByteLen(nullptr, 0x80000000u), nullptr);
}

TEST(Variant, PlainStringsInPlaceOfBstrsAreReadNotFreed)
{
    char plain[] = "not allocated";
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = plain;
    // The length of a string not made by SysAllocString is read by scanning, here 13; VariantClear
    // leaves its bytes untouched.
    EXPECT_EQ(SysStringLen(plain), 13u);
    COleVariant copy(v);
    EXPECT_EQ(copy, VariantText("not allocated"));
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_STREQ(plain, "not allocated");
}

TEST(SafeArray, ByteVectorRoundTripsThroughAccessData)
{
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, 4);
    ASSERT_NE(bytes, nullptr);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(bytes, &data), S_OK);
    std::memcpy(data, "\x01\x02\x03\x04", 4);
    // A locked array cannot be destroyed, and unlocking an unlocked array fails.
    EXPECT_EQ(SafeArrayDestroy(bytes), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnaccessData(bytes), S_OK);
    EXPECT_EQ(SafeArrayUnaccessData(bytes), E_UNEXPECTED);

    COleVariant held;
    held.vt = VT_ARRAY | VT_UI1;
    held.parray = bytes;
    COleVariant copy(held);
    LONG upper = 0;
    ASSERT_EQ(SafeArrayGetUBound(copy.parray, 1, &upper), S_OK);
    // A vector of 4 from lower bound 0 has upper bound 3, and element 2 holds the third byte
    // written, 3.
    EXPECT_EQ(upper, 3);
    BYTE element = 0;
    LONG index = 2;
    ASSERT_EQ(SafeArrayGetElement(copy.parray, &index, &element), S_OK);
    EXPECT_EQ(element, 3);
}

TEST(SafeArray, IndexesOutsideTheBoundsAreRefused)
{
    // Lower bound 1 with 2 elements allows indexes 1 and 2 only.
    SAFEARRAY* numbers = SafeArrayCreateVector(VT_I4, 1, 2);
    ASSERT_NE(numbers, nullptr);
    LONG value = 5;
    // The last value is LONG_MIN, written this way because 2147483648 does not fit a LONG.
    for (LONG index : {0L, 3L, -2147483647L - 1}) {
        LONG i = index;
        EXPECT_EQ(SafeArrayPutElement(numbers, &i, &value), DISP_E_BADINDEX) << index;
        EXPECT_EQ(SafeArrayGetElement(numbers, &i, &value), DISP_E_BADINDEX) << index;
    }
    LONG last = 2;
    EXPECT_EQ(SafeArrayPutElement(numbers, &last, &value), S_OK);
    EXPECT_EQ(SafeArrayGetDim(numbers), 1u);
    EXPECT_EQ(SafeArrayDestroy(numbers), S_OK);
}

TEST(SafeArray, ForgedOrStretchedRecordsAreRefused)
{
    // A record built on the stack, claiming 1000 one-byte elements with no data, was not made by
    // SafeArrayCreate, so every call refuses it.
    SAFEARRAY forged{1, 0, 1, 0, nullptr, {{1000, 0}}};
    LONG index = 0;
    BYTE value = 0;
    void* data = nullptr;
    EXPECT_EQ(SafeArrayGetElement(&forged, &index, &value), E_INVALIDARG);
    EXPECT_EQ(SafeArrayAccessData(&forged, &data), E_INVALIDARG);
    EXPECT_EQ(SafeArrayDestroy(&forged), E_INVALIDARG);

    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, 2);
    // After the stored bound is enlarged, indexes, the upper bound and copies still follow the 2
    // elements really allocated.
    bytes->rgsabound[0].cElements = 1000000; // claims more than it holds
    bytes->cbElements = 64;
    index = 999;
    EXPECT_EQ(SafeArrayGetElement(bytes, &index, &value), DISP_E_BADINDEX);
    LONG upper = 0;
    SafeArrayGetUBound(bytes, 1, &upper);
    EXPECT_EQ(upper, 1);
    COleVariant held;
    held.vt = VT_ARRAY | VT_UI1;
    held.parray = bytes;
    COleVariant copy(held); // copies the two real elements
    EXPECT_EQ(copy.parray->rgsabound[0].cElements, 2u);
    held.Clear();
    // held.Clear destroyed the array, so destroying it again is refused.
    EXPECT_EQ(SafeArrayDestroy(bytes), E_INVALIDARG) << "already destroyed";
}

TEST(SafeArray, SizesThatCannotBeAllocatedGiveNull)
{
    // 0xFFFFFFFF doubles and 0x10000000 variants overflow the allocation size, and VT_NULL is not
    // an element type.
    EXPECT_EQ(SafeArrayCreateVector(VT_R8, 0, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_VARIANT, 0, 0x10000000u), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_NULL, 0, 1), nullptr);
    SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_I4, 2, bounds), nullptr);
}

TEST(SafeArray, StringElementsAreCopiedInAndFreedWithTheArray)
{
    SAFEARRAY* names = SafeArrayCreateVector(VT_BSTR, 0, 2);
    ASSERT_NE(names, nullptr);
    BSTR name = SysAllocString("Rect1");
    LONG index = 1;
    // PutElement stores its own copy of the string, so name can be freed at once.
    ASSERT_EQ(SafeArrayPutElement(names, &index, name), S_OK);
    SysFreeString(name);
    SAFEARRAY* copy = nullptr;
    // The copy duplicates the strings, so it stays readable after the original is destroyed;
    // GetElement returns a fresh string the caller frees.
    ASSERT_EQ(SafeArrayCopy(names, &copy), S_OK);
    ASSERT_EQ(SafeArrayDestroy(names), S_OK);
    BSTR out = nullptr;
    ASSERT_EQ(SafeArrayGetElement(copy, &index, &out), S_OK);
    EXPECT_STREQ(out, "Rect1");
    SysFreeString(out);
    EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
}

} // namespace
