// Qualified names of the model document: one shared copy per namespace URI, value semantics for
// the names held inside references, and the text form the model's printed form relies on.
#include <gtest/gtest.h>

#include "model/opc.hxx"

#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kUA = "http://opcfoundation.org/UA/";
const std::string kPumps = "http://example.org/Pumps/";

template <typename T>
std::string TextOf(const T& value)
{
  std::ostringstream os;
  os << value;
  return os.str();
}

} // namespace

TEST(QName, NamesOfOneNamespaceShareItsUri)
{
  // Made from distinct string objects, one after the other and interleaved with other namespaces.
  const xml_schema::qname a(std::string(kUA), "47");
  const xml_schema::qname b(kPumps, "Pump_1");
  const xml_schema::qname c(kUA.c_str(), "35");
  const xml_schema::qname d(std::string("http://opcfoundation.org/") + "UA/", std::string("47"));

  EXPECT_EQ(&a.namespace_(), &c.namespace_());
  EXPECT_EQ(&a.namespace_(), &d.namespace_());
  EXPECT_NE(&a.namespace_(), &b.namespace_());
  EXPECT_EQ(kUA, a.namespace_());
  EXPECT_EQ(kPumps, b.namespace_());
  EXPECT_EQ(&a.namespace_(), &xml_schema::qname::Intern(kUA));

  const xml_schema::qname copy(b);
  EXPECT_EQ(&b.namespace_(), &copy.namespace_());
  EXPECT_EQ("Pump_1", copy.name());
}

TEST(QName, EqualityAndText)
{
  const std::string longName(40, 'x'); // beyond any small-string buffer
  struct Case
  {
    xml_schema::qname a, b;
    bool equal;
  } cases[] = {
    {{kUA, "47"}, {kUA, "47"}, true},
    {{kUA, "47"}, {kUA, "46"}, false},
    {{kUA, "47"}, {kPumps, "47"}, false},
    {{kUA, longName}, {std::string(kUA), std::string(longName)}, true},
    {{"", "47"}, xml_schema::qname(std::string("47")), true},
    {{"", ""}, xml_schema::qname(), true},
    {{"", "47"}, {kUA, "47"}, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.equal, c.a == c.b) << c.a << " / " << c.b;
    EXPECT_EQ(!c.equal, c.a != c.b) << c.a << " / " << c.b;
  }

  EXPECT_EQ(kUA + "#47", TextOf(xml_schema::qname(kUA, "47")));
  EXPECT_EQ("47", TextOf(xml_schema::qname("", "47")));
  EXPECT_FALSE(xml_schema::qname("", "47").qualified());
  EXPECT_TRUE(xml_schema::qname(kUA, "").qualified());
  EXPECT_EQ("", TextOf(xml_schema::qname()));
}

TEST(QName, ReferenceHoldsItsNamesAsValues)
{
  const xml_schema::qname type(kUA, "47");
  const xml_schema::qname target(kPumps, "Pump_1");
  Reference r(type, type, 0, target, target, 1);
  r.ParentNodeNS(kPumps);
  r.ParentNodeId("Pumps");
  r.IsInverse(true);

  const std::string expected =
    "\nReferenceType: " + kUA + "#47\nReferenceTypeNodeId: " + kUA +
    "#47\nReferenceTypeNodeIdType: 0\nTargetId: " + kPumps + "#Pump_1\nTargetIdNodeId: " + kPumps +
    "#Pump_1\nTargetIdNodeIdType: 1\nParentNodeNS: " + kPumps + "\nParentNodeId: Pumps\nIsInverse: 1\nIsOneWay: 0";
  EXPECT_EQ(expected, TextOf(r));

  // Copies are independent, and compare as equal until one of them changes.
  Reference copy(r);
  EXPECT_TRUE(copy == r);
  copy.TargetId(xml_schema::qname(kPumps, "Pump_2"));
  EXPECT_EQ("Pump_1", r.TargetId().name());
  EXPECT_EQ("Pump_2", copy.TargetId().name());
  EXPECT_FALSE(copy == r);
  copy = r;
  EXPECT_TRUE(copy == r);

  // A name set from the same element, from another of its names, and from an owned pointer.
  const xml_schema::qname& held = r.TargetId();
  r.TargetId(r.TargetId());
  EXPECT_EQ(target, held);
  r.TargetIdNodeId(r.ReferenceType());
  EXPECT_EQ(type, r.TargetIdNodeId());
  r.ReferenceType(std::unique_ptr<xml_schema::qname>(new xml_schema::qname(kUA, "35")));
  EXPECT_EQ(xml_schema::qname(kUA, "35"), r.ReferenceType());
  EXPECT_EQ(type, r.ReferenceTypeNodeId());

  // Through the list a node keeps, as the tree and the compiler reach them.
  ObjectDesign node;
  node.References(ListOfReferences());
  node.References()->Reference().push_back(r);
  r.TargetId(xml_schema::qname(kUA, "85"));
  EXPECT_EQ(target, node.References()->Reference().front().TargetId());
  std::unique_ptr<ObjectDesign> clone(node._clone());
  node.References()->Reference().front().TargetId(xml_schema::qname(kUA, "62"));
  EXPECT_EQ(target, clone->References()->Reference().front().TargetId());
}

TEST(QName, NamesMadeOnSeveralThreadsShareTheirUri)
{
  std::vector<const std::string*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([t, &seen] {
      const std::string uri = "http://example.org/Threads/" + std::to_string(t % 2) + "/";
      const std::string* first = nullptr;
      for (int i = 0; i < 2000; ++i)
      {
        const xml_schema::qname name(uri, std::to_string(i));
        const xml_schema::qname other(kUA, "47"); // alternating namespaces
        if (first == nullptr)
          first = &name.namespace_();
        if (first != &name.namespace_() || other.namespace_() != kUA)
          return;
      }
      seen[t] = first;
    });
  for (std::thread& thread : threads)
    thread.join();
  for (size_t t = 0; t < seen.size(); ++t)
  {
    ASSERT_NE(nullptr, seen[t]) << t;
    EXPECT_EQ(seen[t % 2], seen[t]) << t;
  }
  EXPECT_NE(seen[0], seen[1]);
}
