/*
 * Unit tests for the SDK's support types: intrusive handles with SafeRefCount_t, RuntimeCast,
 * Status_t codes, IntrusiveList_t, ArrayUA_t, and the Base64 coder. Counted_t and Derived_t record
 * their destruction in an int the test owns, so the exact moment the last handle lets go can be
 * seen.
 */
#include "uasdk/ArrayUA_t.h"
#include "uasdk/Base64.h"
#include "uasdk/IntrusiveList_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/Primitives.h"
#include "uasdk/RuntimeCast.h"
#include "uasdk/SafeRefCount_t.h"
#include "uasdk/Status_t.h"
#include "uasdk/String_t.h"

#include <gtest/gtest.h>

namespace {

using namespace uasdk;

// An interface that does not count itself, as the system's own implementations are.
class Counted_t : public IRefCount_t
{
public:
  // The counter is borrowed. It must outlive the object, because the destructor increments it.
  explicit Counted_t(int* destroyed) : m_destroyed(destroyed) {}
  ~Counted_t() override { ++*m_destroyed; }
  virtual int Answer() const { return 42; }

private:
  int* m_destroyed;
};

// Overrides Answer with a different value, so a call through a base handle shows virtual dispatch.
class Derived_t : public Counted_t
{
public:
  using Counted_t::Counted_t;
  int Answer() const override { return 7; }
};

// SafeRefCount_t<Derived_t> supplies the count. Derived, base and const-base handles all share it,
// so destroyed stays 0 until constBase leaves scope.
TEST(IntrusivePtr, SharesOwnershipAcrossConstAndBaseHandlesAndDeletesWithTheLast)
{
  int destroyed = 0;
  {
    IntrusivePtr_t<SafeRefCount_t<Derived_t>> made(new SafeRefCount_t<Derived_t>(&destroyed));
    IntrusivePtr_t<Derived_t> derived = made;
    IntrusivePtr_t<Counted_t> base = derived;
    IntrusivePtr_t<const Counted_t> constBase = base;
    made.reset();
    derived.reset();
    base.reset();
    EXPECT_EQ(0, destroyed);
    EXPECT_EQ(7, constBase->Answer()); // virtual call through the base handle
  }
  EXPECT_EQ(1, destroyed);
}

TEST(SafeRefCount, WrapsLibraryValuesToo)
{
  // Library value types can be wrapped the same way. A default String_t starts null, and a
  // base-typed const handle keeps it alive after the typed one is reset.
  IntrusivePtr_t<String_t> text(new SafeRefCount_t<String_t>());
  EXPECT_TRUE(text->IsNull());
  ASSERT_TRUE(text->CopyFrom("urn:x").IsGood());
  IntrusivePtr_t<const BaseDataType_t> copy = text;
  text.reset();
  EXPECT_EQ("urn:x", RuntimeCast<String_t>(copy)->ToStdString());
}

TEST(IntrusivePtr, UnsetMeansNone)
{
  IntrusivePtr_t<String_t> none;
  EXPECT_FALSE(none.is_set());
  // An unset handle tests false with !, and compares equal to nullptr.
  EXPECT_TRUE(!none);
  EXPECT_EQ(none, nullptr);
  IntrusivePtr_t<String_t> some(new String_t("x"));
  none = some;
  EXPECT_TRUE(none.is_set());
  EXPECT_EQ(none.get(), some.get());
}

TEST(RuntimeCast, GivesTheTypeOrUnsetAndKeepsConstness)
{
  IntrusivePtr_t<const BaseDataType_t> value(new Int32_t(5));
  auto asInt = RuntimeCast<Int32_t>(value);
  // A const input gives a const result type, checked at compile time.
  static_assert(std::is_same<decltype(asInt), IntrusivePtr_t<const Int32_t>>::value, "constness carries over");
  ASSERT_TRUE(asInt.is_set());
  EXPECT_EQ(5, asInt->Value());
  // A mismatched type gives an unset result, and so does an unset input.
  EXPECT_FALSE(RuntimeCast<UInt32_t>(value).is_set());
  EXPECT_FALSE(RuntimeCast<Int32_t>(IntrusivePtr_t<BaseDataType_t>()).is_set());
}

TEST(Status, CodesAndSeverity)
{
  struct Case
  {
    uint32_t code;
    uint32_t expected;
  };
  // Each code is checked against its literal value. Only the zero code counts as good.
  const Case cases[] = {{OpcUa_Good, 0u},
                        {OpcUa_BadInvalidArgument, 0x80AB0000u},
                        {OpcUa_BadUnexpectedError, 0x80010000u},
                        {OpcUa_BadOutOfMemory, 0x80030000u},
                        {OpcUa_BadNoData, 0x809B0000u},
                        {OpcUa_BadNotFound, 0x803E0000u},
                        {OpcUa_BadNodeIdInvalid, 0x80330000u},
                        {OpcUa_BadNodeIdUnknown, 0x80340000u},
                        {OpcUa_BadNodeIdExists, 0x805E0000u},
                        {OpcUa_BadReferenceTypeIdInvalid, 0x804C0000u}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.expected, c.code);
    Status_t status(c.code);
    EXPECT_EQ(c.code == 0, status.IsGood()) << std::hex << c.code;
    EXPECT_EQ(c.code != 0, status.IsBad()) << std::hex << c.code;
  }
  EXPECT_TRUE(Status_t().IsGood());
  // Logged as a signed number, a bad code is negative.
  EXPECT_EQ(-2147418112, static_cast<int32_t>(Status_t(OpcUa_BadUnexpectedError).Value()));
  // This code is neither good nor bad, so IsGood and IsBad are not complements of each other.
  Status_t uncertain(0x40000000u);
  EXPECT_FALSE(uncertain.IsGood());
  EXPECT_FALSE(uncertain.IsBad());
}

TEST(IntrusiveList, KeepsOrderFromBothEndsAndWalksWithTheCursor)
{
  IntrusiveList_t<String_t> list;
  EXPECT_FALSE(list.GetFirst().is_set());
  list.AddToTail(IntrusivePtr_t<String_t>(new String_t("b")));
  list.AddToTail(IntrusivePtr_t<String_t>(new String_t("c")));
  // AddToHead puts "a" before "b" and "c". Adding an unset handle fails and leaves the count at 3.
  list.AddToHead(IntrusivePtr_t<String_t>(new String_t("a")));
  EXPECT_TRUE(list.AddToTail(IntrusivePtr_t<String_t>()).IsBad());
  ASSERT_EQ(3u, list.Count());
  std::string walked;
  for (auto item = list.GetFirst(); item.is_set(); item = list.GetNext())
  {
    walked += item->ToStdString();
  }
  EXPECT_EQ("abc", walked);
  std::string ranged;
  for (const auto& item : list)
  {
    ranged += item->ToStdString();
  }
  EXPECT_EQ("abc", ranged);
}

TEST(ArrayUA, HandlesAreSharedAndCopyFromIsDeep)
{
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> array(new ArrayUA_t<UInt32_t>());
  // A second handle shares the same array, so elements set through one are seen through the other.
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> holder = array; // e.g. a node keeping ArrayDimensions
  ASSERT_TRUE(array->Initialise(2).IsGood());
  EXPECT_FALSE((*array)[0].is_set()); // new slots are empty
  (*array)[0] = IntrusivePtr_t<UInt32_t>(new UInt32_t(3));
  (*array)[1] = IntrusivePtr_t<UInt32_t>(new UInt32_t(4));
  ASSERT_EQ(2u, holder->Size());
  EXPECT_EQ(4u, (*holder)[1]->Value());

  ArrayUA_t<UInt32_t> copy;
  // CopyFrom copies the elements too, so the 99 written into the original later does not reach the
  // copy.
  ASSERT_TRUE(copy.CopyFrom(*array).IsGood());
  (*array)[1]->Value(99);
  EXPECT_EQ(4u, copy[1]->Value());
  // A String_t placed into a UInt32_t array is refused with BadTypeMismatch.
  EXPECT_TRUE(copy.SetElementAt(0, IntrusivePtr_t<BaseDataType_t>(new String_t("x"))) ==
              Status_t(OpcUa_BadTypeMismatch));
}

TEST(Base64, DecodesStrictlyAndRoundTripsEveryByte)
{
  struct Case
  {
    const char* text;
    bool good;
    const char* bytes;
  } cases[] = {
    {"", true, ""},           {"QQ==", true, "A"},        {"QUI=", true, "AB"},
    {"QUJD", true, "ABC"},    {"QUJDRA==", true, "ABCD"}, {"QQ=", false, ""},
    {"Q===", false, ""},      {"=QQQ", false, ""},        {"QQ==QUJD", false, ""},
    {"QQ=A", false, ""},      {"QU?D", false, ""},        {"QUJ\n", false, ""},
    {"QUJD QQ==", false, ""}, {"QUJ-QQ==", false, ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    // Prefilled with one byte. A failing decode must leave it untouched, and a good one replaces
    // it fully.
    std::vector<uint8_t> bytes{9};
    EXPECT_EQ(c.good, Base64Decode(c.text, bytes));
    if (c.good)
    {
      EXPECT_EQ(std::string(c.bytes), std::string(bytes.begin(), bytes.end()));
    }
    else
    {
      EXPECT_EQ(std::vector<uint8_t>{9}, bytes); // left as it was
    }
  }
  // Lengths 256 to 261 cover every remainder modulo 3 twice. Because 7 is odd, b*7 modulo 256
  // takes every byte value.
  for (size_t n = 0; n < 6; ++n)
  {
    std::vector<uint8_t> all;
    for (int b = 0; b < 256 + static_cast<int>(n); ++b)
    {
      all.push_back(static_cast<uint8_t>(b * 7));
    }
    std::vector<uint8_t> back;
    ASSERT_TRUE(Base64Decode(Base64Encode(all), back));
    EXPECT_EQ(all, back);
  }
}

} // namespace
