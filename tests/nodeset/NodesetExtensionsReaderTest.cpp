// The extension XML of a nodeset file read in one streaming pass: each text is, byte for byte,
// what the DOM's standard serializer writes for that element of the whole document's DOM.
#include "nodeset/NodesetExtensionsReader.h"

#include "support/TestFiles.h"
#include "xml/SafeXml.h"
#include "xml/XercesRuntime.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationLS.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/util/XMLString.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace std::string_literals;
using namespace testfiles;

namespace {

// Wraps a body in a UTF-8 nodeset root whose default namespace is the UANodeSet schema namespace
// and whose namespace table holds only urn:own; that is why most cases expect the URI list
// {"urn:own"} and that default namespace declared on every extracted text.
std::string Doc(const std::string& body)
{
  // The body follows the namespace table directly, so its Extensions elements are children of the
  // root (namespace level) and node elements are siblings of the table.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n"
         "<NamespaceUris><Uri>urn:own</Uri></NamespaceUris>\n" +
         body + "\n</UANodeSet>\n";
}

// Markers that both Describe overloads write in place of an absent value, so an expected case and
// the reader's result render as lines of the same shape.
const std::string kNone = "<none>";
const std::string kNoNodeId = "<no NodeId>";

// One node element as the reader should report it: its local name, the NodeId attribute text and
// the serialized Extensions child, in document order.
struct NodeText
{
  std::string element;
  std::string nodeId;     // kNoNodeId: no NodeId attribute
  std::string extensions; // kNone: no Extensions child
};

// One input file and everything the reader should keep from it; comparing the whole description at
// once shows all differences in one failure message.
struct ReadCase
{
  // Label printed with every failure of this case.
  const char* what;
  std::string file;
  std::string namespaceText; // kNone: none
  // The namespace table in file order, each Uri as the reader extracts it, not trimmed.
  std::vector<std::string> uris;
  std::vector<NodeText> nodes;
};

// What the reader kept, in a form that shows the difference when a case fails.
std::string Describe(const NodesetExtensionsReader& reader)
{
  std::string text = "namespace: " + (reader.HasNamespaceExtensions() ? reader.NamespaceExtensions() : kNone);
  // URIs are bracketed so leading or trailing spaces and empty entries stay visible in a diff.
  for (const std::string& uri : reader.NamespaceUris())
    text += "\nuri: [" + uri + "]";
  // One line per kept node element; a missing NodeId or Extensions child is shown by the marker.
  // The cases show which elements are kept: a node without Extensions but with a NodeId is not
  // listed, one without a NodeId is listed with kNone, and UAReferenceType and UAView are not
  // listed.
  for (const auto& node : reader.NodeElements())
    text += "\n"s + node.elementName + " " + (node.hasNodeId ? node.nodeId : kNoNodeId) + ": " +
            (node.hasExtensions ? node.extensions : kNone);
  return text;
}

// Renders the expected case in exactly the layout of the reader overload, so EXPECT_EQ compares
// two multi-line strings line by line.
std::string Describe(const ReadCase& expected)
{
  std::string text = "namespace: " + expected.namespaceText;
  for (const std::string& uri : expected.uris)
    text += "\nuri: [" + uri + "]";
  for (const NodeText& node : expected.nodes)
    text += "\n" + node.element + " " + node.nodeId + ": " + node.extensions;
  return text;
}

// The table is a function-local static, built once on the first call and shared by every later
// call.
const std::vector<ReadCase>& Cases()
{
  // Each expected text is what the DOM serializer writes for that element alone: namespaces in
  // scope from ancestors are declared on the element where its names use them, attributes come out
  // sorted by name with a declaration before the first attribute that needs it, CR LF becomes LF
  // (and a space inside an attribute), '>' is left bare in attributes and '"' in text, tab, LF and
  // CR in attributes become character references, and a CR in text becomes &#xD;.
  static const std::vector<ReadCase>
    cases =
      {
        {"the default namespace of the root is declared on the text",
         Doc(
           R"x(<Extensions><Extension><Own a="1" b="2"/></Extension></Extensions><UAObject NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><Extensions><Extension><Own a="1" b="2"/></Extension></Extensions></UAObject>
)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Extension><Own a="1" b="2"/></Extension></Extensions>)x",
         {"urn:own"},
         {{"UAObject", "ns=1;i=1",
           R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Extension><Own a="1" b="2"/></Extension></Extensions>)x"}}},
        {"a file without extensions",
         Doc(R"x(<UAObject NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName></UAObject>
<UAVariable NodeId="ns=1;i=2" BrowseName="1:N"><DisplayName>N</DisplayName><Value><Int32>3</Int32></Value></UAVariable>
)x"),
         kNone,
         {"urn:own"},
         {}},
        {"prefixes declared on the root are declared where the text uses them",
         std::string(R"x(<?xml version="1.0" encoding="utf-8"?>
<UANodeSet xmlns:q="urn:q" xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd" xmlns:p="urn:p" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<NamespaceUris><Uri>urn:own</Uri></NamespaceUris>
<Extensions><Extension><p:Thing p:attr="v" q:other="w" plain="x"><q:Inner/></p:Thing></Extension></Extensions><UAObjectType NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><Extensions><p:X/><q:Y p:z="1"/></Extensions></UAObjectType>

</UANodeSet>
)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Extension><p:Thing xmlns:p="urn:p" p:attr="v" plain="x" xmlns:q="urn:q" q:other="w"><q:Inner/></p:Thing></Extension></Extensions>)x",
         {"urn:own"},
         {{"UAObjectType", "ns=1;i=1",
           R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><p:X xmlns:p="urn:p"/><q:Y xmlns:q="urn:q" xmlns:p="urn:p" p:z="1"/></Extensions>)x"}}},
        {"a file in no namespace",
         std::string(R"x(<?xml version="1.0" encoding="utf-8"?>
<UANodeSet>
<NamespaceUris><Uri>urn:own</Uri></NamespaceUris>
<Extensions><Extension><Own a="1" b="2"/></Extension></Extensions><UAObject NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><Extensions><Extension><Own a="1" b="2"/></Extension></Extensions></UAObject>

</UANodeSet>
)x"),
         R"x(<Extensions><Extension><Own a="1" b="2"/></Extension></Extensions>)x",
         {"urn:own"},
         {{"UAObject", "ns=1;i=1", R"x(<Extensions><Extension><Own a="1" b="2"/></Extension></Extensions>)x"}}},
        {"an undeclared default namespace",
         Doc(
           R"x(<Extensions xmlns=""><Extension><Own/></Extension></Extensions><UAObject NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><Extensions xmlns=""><X xmlns="urn:x"><Y xmlns=""/></X></Extensions></UAObject>
)x"),
         R"x(<Extensions xmlns=""><Extension><Own/></Extension></Extensions>)x",
         {"urn:own"},
         {{"UAObject", "ns=1;i=1", R"x(<Extensions xmlns=""><X xmlns="urn:x"><Y xmlns=""/></X></Extensions>)x"}}},
        {"attributes in odd order, namespace declarations among them, escapes",
         Doc(
           "<Extensions z=\"1\" xmlns:m=\"urn:m\" a=\"2\" m:k=\"3\" xmlns=\"urn:other\" b=\"&amp;&lt;&gt;&quot;&apos;\"><Extension c=\"\t&#9;&#10;&#13; x\" xml:lang=\"de\" xmlns:n=\"urn:n\" n:a=\"1\"/></Extensions><UAVariable NodeId=\"ns=1;i=1\" BrowseName=\"1:N\" AccessLevel=\"3\"><DisplayName>N</DisplayName><Extensions y=\"2\" x=\"1\"><Extension/></Extensions></UAVariable>\n"s),
         R"x(<Extensions xmlns="urn:other" a="2" b="&amp;&lt;>&quot;'" xmlns:m="urn:m" m:k="3" z="1"><Extension c=" &#x9;&#xA;&#xD; x" xmlns:n="urn:n" n:a="1" xml:lang="de"/></Extensions>)x",
         {"urn:own"},
         {{"UAVariable", "ns=1;i=1",
           R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd" x="1" y="2"><Extension/></Extensions>)x"}}},
        {"CDATA sections, comments and processing instructions",
         Doc(
           R"x(<Extensions><!-- lead --><Extension><![CDATA[<raw> & ]]]]><![CDATA[>]]>text<![CDATA[]]>more<!--c--><?pi some data?><?pi2?></Extension>
  <!-- tail --></Extensions><UAMethod NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><Extensions><![CDATA[a]]><![CDATA[b]]>x&amp;y<![CDATA[c]]></Extensions></UAMethod>
)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><!-- lead --><Extension><![CDATA[<raw> & ]]]]><![CDATA[>]]>text<![CDATA[]]>more<!--c--><?pi some data?><?pi2?></Extension>
  <!-- tail --></Extensions>)x",
         {"urn:own"},
         {{"UAMethod", "ns=1;i=1",
           R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><![CDATA[a]]><![CDATA[b]]>x&amp;y<![CDATA[c]]></Extensions>)x"}}},
        {"character references and non-ASCII text",
         Doc(
           R"x(<Extensions><Extension note="Grüße &#x20AC; &#128512; &#xA0;">Ünïcödé 日本語 &#x1F600; &#169; &#x85; &#x7F; &#x2028; tab&#9;cr&#13;lf&#10;</Extension></Extensions><UADataType NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><Extensions><Extension>ß&#xE9;</Extension></Extensions></UADataType>
)x"),
         "<Extensions xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\"><Extension note=\"Gr\303\274\303\237e \342\202\254 \360\237\230\200 \302\240\">\303\234n\303\257c\303\266d\303\251 \346\227\245\346\234\254\350\252\236 \360\237\230\200 \302\251 \302\205 \177 \342\200\250 tab\tcr&#xD;lf\n</Extension></Extensions>"s,
         {"urn:own"},
         {{"UADataType", "ns=1;i=1",
           R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Extension>ßé</Extension></Extensions>)x"}}},
        {"white space kept as it stands",
         Doc(
           "<Extensions>\n\n   <Extension>  \n\t  <A>  </A>  </Extension>   \n</Extensions><UAVariableType NodeId=\"ns=1;i=1\" BrowseName=\"1:N\"><DisplayName>N</DisplayName>\n   <Extensions>\n     <Extension/>\n   </Extensions>\n</UAVariableType>\n"s),
         "<Extensions xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n\n   <Extension>  \n\t  <A>  </A>  </Extension>   \n</Extensions>"s,
         {"urn:own"},
         {{"UAVariableType", "ns=1;i=1", R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd">
     <Extension/>
   </Extensions>)x"}}},
        {"line ends normalised",
         Doc(
           "<Extensions>\r\n<Extension a=\"x\r\ny\">\r\n line\r\n</Extension>\r\n</Extensions><UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:N\"><DisplayName>N</DisplayName><Extensions>\r\n<X>\r</X></Extensions></UAObject>\n"s),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd">
<Extension a="x y">
 line
</Extension>
</Extensions>)x",
         {"urn:own"},
         {{"UAObject", "ns=1;i=1", R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd">
<X>
</X></Extensions>)x"}}},
        {"predefined entities",
         Doc(
           R"x(<Extensions><E>&lt;&gt;&amp;&quot;&apos; ]]&gt; &#62; "q" 'a'</E><F a="&#60;&#62;&#38;&#34;&#39;&#9;&#10;&#13;"/></Extensions>)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><E>&lt;&gt;&amp;"' ]]&gt; &gt; "q" 'a'</E><F a="&lt;>&amp;&quot;'&#x9;&#xA;&#xD;"/></Extensions>)x",
         {"urn:own"},
         {}},
        {"attributes of the xml prefix",
         Doc(R"x(<Extensions xml:space="preserve"><E xml:lang="en" xml:id="i1">t</E></Extensions>)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd" xml:space="preserve"><E xml:id="i1" xml:lang="en">t</E></Extensions>)x",
         {"urn:own"},
         {}},
        {"a namespace declared again as the writer does",
         Doc(
           R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Extension xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"/></Extensions><UAObject NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><Extensions xmlns:ua="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><ua:X/></Extensions></UAObject>
)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Extension xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"/></Extensions>)x",
         {"urn:own"},
         {{"UAObject", "ns=1;i=1", R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd" xmlns:ua="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><ua:X/></Extensions>)x"}}},
        {"a prefix bound again inside the text",
         std::string(R"x(<?xml version="1.0" encoding="utf-8"?>
<UANodeSet xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd" xmlns:p="urn:outer">
<NamespaceUris><Uri>urn:own</Uri></NamespaceUris>
<Extensions xmlns:p="urn:inner"><p:A><p:B xmlns:p="urn:deeper"/></p:A></Extensions>
</UANodeSet>
)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd" xmlns:p="urn:inner"><p:A><p:B xmlns:p="urn:deeper"/></p:A></Extensions>)x",
         {"urn:own"},
         {}},
        {"an element of another default namespace",
         Doc(
           R"x(<Extensions><Extension xmlns="urn:e" a="1"><Sub xmlns:e2="urn:e" e2:b="2"/></Extension></Extensions>)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Extension xmlns="urn:e" a="1"><Sub xmlns:e2="urn:e" e2:b="2"/></Extension></Extensions>)x",
         {"urn:own"},
         {}},
        {"an Extensions element inside a value is the value's",
         Doc(
           R"x(<UAVariable NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><Value><ExtensionObject xmlns="http://opcfoundation.org/UA/2008/02/Types.xsd"><Body><Extensions xmlns="urn:x"><InValue/></Extensions></Body></ExtensionObject></Value></UAVariable>
<UAVariable NodeId="ns=1;i=2" BrowseName="1:N"><DisplayName>N</DisplayName><Value><Extensions><Deep/></Extensions></Value><Extensions><Own/></Extensions></UAVariable>
)x"),
         kNone,
         {"urn:own"},
         {{"UAVariable", "ns=1;i=2",
           R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Own/></Extensions>)x"}}},
        {"only the first Extensions element counts",
         Doc(
           R"x(<Extensions><First/></Extensions><Extensions><Second/></Extensions><UAObject NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><Extensions><One/></Extensions><Extensions><Two/></Extensions></UAObject>
<Extensions><Third/></Extensions>)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><First/></Extensions>)x",
         {"urn:own"},
         {{"UAObject", "ns=1;i=1",
           R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><One/></Extensions>)x"}}},
        {"the namespace-level text after the nodes",
         Doc(R"x(<UAObject NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName></UAObject>
<Extensions><Late/></Extensions>)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Late/></Extensions>)x",
         {"urn:own"},
         {}},
        {"names compare by local name",
         Doc(
           R"x(<UAObject NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><x:Extensions xmlns:x="urn:x"><x:E/></x:Extensions><Extensions><Real/></Extensions></UAObject>
<y:Extensions xmlns:y="urn:y"/>)x"),
         R"x(<y:Extensions xmlns:y="urn:y"/>)x",
         {"urn:own"},
         {{"UAObject", "ns=1;i=1", R"x(<x:Extensions xmlns:x="urn:x"><x:E/></x:Extensions>)x"}}},
        {"a prefixed UANodeSet",
         std::string(R"x(<?xml version="1.0" encoding="utf-8"?>
<ua:UANodeSet xmlns:ua="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd">
<ua:NamespaceUris><ua:Uri>urn:a</ua:Uri><ua:Uri>urn:b</ua:Uri></ua:NamespaceUris>
<ua:Extensions><ua:Extension><ua:X/></ua:Extension></ua:Extensions><ua:UAObject NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><ua:Extensions><ua:Extension/></ua:Extensions></ua:UAObject>

</ua:UANodeSet>
)x"),
         R"x(<ua:Extensions xmlns:ua="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><ua:Extension><ua:X/></ua:Extension></ua:Extensions>)x",
         {"urn:a", "urn:b"},
         {{"UAObject", "ns=1;i=1",
           R"x(<ua:Extensions xmlns:ua="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><ua:Extension/></ua:Extensions>)x"}}},
        {"empty Extensions elements",
         Doc(
           R"x(<Extensions/><UAObject NodeId="ns=1;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><Extensions/></UAObject>
<UAObject NodeId="ns=1;i=2" BrowseName="1:N"><DisplayName>N</DisplayName><Extensions></Extensions></UAObject>
)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"/>)x",
         {"urn:own"},
         {{"UAObject", "ns=1;i=1", R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"/>)x"},
          {"UAObject", "ns=1;i=2", R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"/>)x"}}},
        {"node elements without or with odd NodeId, and kinds that carry none",
         Doc(
           R"x(<UAObject BrowseName="1:A"><Extensions><X/></Extensions></UAObject><UAVariable NodeId=""><Extensions><Y/></Extensions></UAVariable><UAMethod NodeId="garbage"><Extensions/></UAMethod><UAReferenceType NodeId="ns=1;i=9"><Extensions><R/></Extensions></UAReferenceType><UAView NodeId="ns=1;i=10"><Extensions/></UAView>)x"),
         kNone,
         {"urn:own"},
         {{"UAObject", kNoNodeId, kNone},
          {"UAVariable", "",
           R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Y/></Extensions>)x"},
          {"UAMethod", "garbage", R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"/>)x"}}},
        {"the namespace table",
         std::string(R"x(<?xml version="1.0" encoding="utf-8"?>
<UANodeSet xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd">
<NamespaceUris>
  <Uri>  urn:spaced  </Uri>
  <Uri><!--c-->urn:after-comment</Uri><Uri><![CDATA[urn:cdata]]>tail</Uri><Uri/><Uri>a<!--x-->b</Uri><Uri>a&amp;b&#x41;</Uri><Uri><Sub>urn:sub</Sub></Uri><Nest><Uri>urn:nested</Uri></Nest><Uri>x<Uri>y</Uri>z</Uri><Uri><?pi data?>q</Uri><Uri><![CDATA[]]></Uri></NamespaceUris><NamespaceUris><Uri>urn:second-table</Uri></NamespaceUris>
<UAObject NodeId="ns=2;i=1" BrowseName="1:N"><DisplayName>N</DisplayName><Extensions><Extension><Own a="1" b="2"/></Extension></Extensions></UAObject>

</UANodeSet>
)x"),
         kNone,
         {"  urn:spaced  ", "c", "urn:cdata", "", "a", "a&bA", "", "urn:nested", "x", "y", "data", ""},
         {{"UAObject", "ns=2;i=1",
           R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Extension><Own a="1" b="2"/></Extension></Extensions>)x"}}},
        {"comments and instructions outside the root",
         std::string(R"x(<?xml version="1.0"?>
<?pre x?>
<!-- pre -->
<UANodeSet xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd">
<NamespaceUris><Uri>urn:own</Uri></NamespaceUris>
<Extensions><Extension><Own a="1" b="2"/></Extension></Extensions>
</UANodeSet>
<!-- post -->
<?post y?>
)x"),
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><Extension><Own a="1" b="2"/></Extension></Extensions>)x",
         {"urn:own"},
         {}},
        {"any root element",
         std::string(
           R"x(<Other xmlns="urn:o"><Extensions><X/></Extensions><UAObject NodeId="i=85"><Extensions/></UAObject></Other>)x"),
         R"x(<Extensions xmlns="urn:o"><X/></Extensions>)x",
         {},
         {{"UAObject", "i=85", R"x(<Extensions xmlns="urn:o"/>)x"}}},
        {"an ISO-8859-1 file",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n<NamespaceUris><Uri>urn:own</Uri></NamespaceUris>\n<Extensions><E n=\"\351\">\374</E></Extensions>\n</UANodeSet>\n"s,
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><E n="é">ü</E></Extensions>)x",
         {"urn:own"},
         {}},
        {"a UTF-16 file",
         "\377\376<\000?\000x\000m\000l\000 \000v\000e\000r\000s\000i\000o\000n\000=\000\"\0001\000.\0000\000\"\000 \000e\000n\000c\000o\000d\000i\000n\000g\000=\000\"\000U\000T\000F\000-\0001\0006\000\"\000?\000>\000\n\000<\000U\000A\000N\000o\000d\000e\000S\000e\000t\000 \000x\000m\000l\000n\000s\000=\000\"\000h\000t\000t\000p\000:\000/\000/\000o\000p\000c\000f\000o\000u\000n\000d\000a\000t\000i\000o\000n\000.\000o\000r\000g\000/\000U\000A\000/\0002\0000\0001\0001\000/\0000\0003\000/\000U\000A\000N\000o\000d\000e\000S\000e\000t\000.\000x\000s\000d\000\"\000>\000\n\000<\000N\000a\000m\000e\000s\000p\000a\000c\000e\000U\000r\000i\000s\000>\000<\000U\000r\000i\000>\000u\000r\000n\000:\000o\000w\000n\000<\000/\000U\000r\000i\000>\000<\000/\000N\000a\000m\000e\000s\000p\000a\000c\000e\000U\000r\000i\000s\000>\000\n\000<\000E\000x\000t\000e\000n\000s\000i\000o\000n\000s\000>\000<\000E\000 \000n\000=\000\"\000\351\000\"\000>\000\374\000\254 <\000/\000E\000>\000<\000/\000E\000x\000t\000e\000n\000s\000i\000o\000n\000s\000>\000\n\000<\000/\000U\000A\000N\000o\000d\000e\000S\000e\000t\000>\000\n\000"s,
         R"x(<Extensions xmlns="http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"><E n="é">ü€</E></Extensions>)x",
         {"urn:own"},
         {}},
      };
  // Cases are returned by reference; callers must not copy the table per use.
  return cases;
}

// One reader reads every case in turn, so each ReadFile must replace all that the previous file
// left behind, not add to it.
TEST(NodesetExtensionsReader, KeepsTheTextsTheWholeDocumentSerializerWrites)
{
  ScratchFolder folder("extension-texts");
  NodesetExtensionsReader reader;
  // Numbers the scratch files so each case gets its own file and a failing one can be opened
  // afterwards.
  int index = 0;
  for (const ReadCase& c : Cases())
  {
    // Write returns the full path of the written file, which ReadFile then opens.
    const std::string path = folder.Write("case" + std::to_string(index++) + ".xml", c.file);
    // ASSERT stops at the first unreadable case, since comparing the texts of a file that did not
    // read would only add noise; Error gives the parser's reason.
    ASSERT_TRUE(reader.ReadFile(path)) << c.what << ": " << reader.Error();
    // The case label goes with the diff because the descriptions alone do not say which file they
    // came from.
    EXPECT_EQ(Describe(c), Describe(reader)) << c.what;
  }
}

// Texts far longer than the parser's buffers come in pieces; each piece joins the node it belongs to.
TEST(NodesetExtensionsReader, LongTextsAndSectionsStayWhole)
{
  // The UANodeSet namespace that Doc puts on the root and the serializer adds to each extracted
  // Extensions element.
  const std::string ns = "http://opcfoundation.org/UA/2011/03/UANodeSet.xsd";
  // 70000 characters in one CDATA section, far longer than a parser buffer, so the section reaches
  // the reader in several pieces that must be joined.
  const std::string cdata(70000, 'q');
  std::string escaped;
  // 20000 repetitions of the six-byte "y&amp;" give 120000 bytes in the file; the expected text
  // keeps the escaped form, because the parsed '&' is written back as &amp;.
  for (int i = 0; i < 20000; ++i)
    escaped += "y&amp;";
  // A 30000-character attribute value checks that long attribute values also survive whole.
  const std::string attribute(30000, 'z');
  // The same CDATA text appears at namespace level and inside a node, so pieces of one must not
  // leak into the other.
  const std::string body = "<Extensions><A><![CDATA[" + cdata + "]]></A><B>" + escaped + "</B><C a=\"" + attribute +
                           "\"/></Extensions><UAObject NodeId=\"ns=1;i=1\"><Extensions><![CDATA[" + cdata +
                           "]]></Extensions></UAObject>";
  ScratchFolder folder("extension-long");
  NodesetExtensionsReader reader;
  // Doc places the body after the namespace table, as in the case table.
  ASSERT_TRUE(reader.ReadFile(folder.Write("long.xml", Doc(body)))) << reader.Error();
  EXPECT_EQ("<Extensions xmlns=\"" + ns + "\"><A><![CDATA[" + cdata + "]]></A><B>" + escaped + "</B><C a=\"" +
              attribute + "\"/></Extensions>",
            reader.NamespaceExtensions());
  // Exactly one node element is kept; pieces landing on a second, phantom entry would show here.
  ASSERT_EQ(1u, reader.NodeElements().size());
  // The node text holds the whole section once, with the inherited default namespace declared as
  // in the short cases.
  EXPECT_EQ("<Extensions xmlns=\"" + ns + "\"><![CDATA[" + cdata + "]]></Extensions>",
            reader.NodeElements()[0].extensions);
}

// A file that does not read keeps nothing, also what stood before the fault; the reader is clean
// for the next file.
TEST(NodesetExtensionsReader, AFileThatDoesNotReadKeepsNothing)
{
  // Each fault file is read right after a good file, so a failed read is seen to clear the state
  // the good read left.
  ScratchFolder folder("extension-faults");
  // A good file with a namespace-level text and one node element, enough state to see whether a
  // failure wipes it.
  const std::string good = folder.Write(
    "good.xml", Doc("<Extensions><Kept/></Extensions><UAObject NodeId=\"ns=1;i=1\"><Extensions/></UAObject>"));
  // Each fault is a file the reader must reject; some break only after all their Extensions
  // elements, others in the prolog or at the first byte.
  const struct
  {
    const char* what;
    std::string file;
  } faults[] = {
    {"broken after the extensions", Doc("<Extensions><A/></Extensions><UAObject NodeId=\"ns=1;i=1\"><Extensions/>"
                                        "</UAObject><Broken>")},
    {"an end tag that does not match", Doc("<Extensions><A/></Extensions><UAObject NodeId=\"i=1\"></UAObjectX>")},
    {"a document type declaration",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE UANodeSet [<!ENTITY e \"x\">]>\n<UANodeSet><Extensions>&e;</Extensions>"
     "</UANodeSet>"},
    {"an external entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE UANodeSet [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                           "\n<UANodeSet><Extensions>&e;</Extensions></UANodeSet>"},
    {"an undeclared entity", "<UANodeSet><Extensions>&nope;</Extensions></UANodeSet>"},
    {"an unbound prefix", "<UANodeSet><Extensions><p:X/></Extensions></UANodeSet>"},
    {"an empty file", ""},
    {"no XML at all", "hello"},
  };
  // One reader for the whole loop, which is what makes the clearing visible.
  NodesetExtensionsReader reader;
  int index = 0;
  for (const auto& fault : faults)
  {
    // Refills the reader before each fault; the next assert confirms it really holds a namespace
    // text.
    ASSERT_TRUE(reader.ReadFile(good)) << reader.Error();
    ASSERT_TRUE(reader.HasNamespaceExtensions());
    const std::string path = folder.Write("fault" + std::to_string(index++) + ".xml", fault.file);
    // A false return alone is not enough; the next two checks cover the message and the kept
    // state.
    EXPECT_FALSE(reader.ReadFile(path)) << fault.what;
    // The error message must begin with the path of the file that failed: find returns 0 only at
    // the start.
    EXPECT_EQ(0u, reader.Error().find(path)) << fault.what << ": " << reader.Error();
    EXPECT_EQ("namespace: <none>", Describe(reader)) << fault.what;
  }
  // A path that does not exist also fails, with a message.
  EXPECT_FALSE(reader.ReadFile(folder.Path() + "/absent.xml"));
  EXPECT_FALSE(reader.Error().empty());
  // A directory path fails as well rather than reading as an empty file.
  EXPECT_FALSE(reader.ReadFile(folder.Path()));
  EXPECT_FALSE(reader.Error().empty());
}

// The installed nodesets: every one that carries a namespace-level Extensions element (the
// modelling tools write one) gives the text the serializer writes from the DOM of the whole file.
TEST(NodesetExtensionsReader, InstalledNodesetsGiveTheDomSerializersText)
{
  // The feature string "LS" as a zero-terminated XMLCh array asks the registry for an
  // implementation with load and save support; dynamic_cast gives null if the one returned cannot
  // make serializers.
  static const XMLCh ls[] = {u'L', u'S', 0};
  auto* implementation =
    dynamic_cast<xercesc::DOMImplementationLS*>(xercesc::DOMImplementationRegistry::getDOMImplementation(ls));
  ASSERT_NE(nullptr, implementation);
  // One serializer is reused for every file and released once at the end of the test.
  xercesc::DOMLSSerializer* serializer = implementation->createLSSerializer();
  // Counts of files read and of files with a namespace-level text, checked at the end.
  int withExtensions = 0;
  int files = 0;
  // Every .xml file in the installed nodeset folder is checked; other files are skipped.
  for (const auto& entry : std::filesystem::directory_iterator(NodesetFolder()))
  {
    if (entry.path().extension() != ".xml")
      continue;
    const std::string path = entry.path().string();
    // The expected values come from a full DOM of the file, independent of the streaming reader
    // under test.
    orvaxml::SafeDomParser dom;
    const xercesc::DOMDocument* document = dom.ParseFile(path);
    ASSERT_NE(nullptr, document) << dom.Error();
    std::string expected = "<none>";
    std::vector<std::string> uris;
    // Only direct children of the root are examined, since the namespace-level text and the
    // namespace table sit there.
    for (const xercesc::DOMNode* child = document->getDocumentElement()->getFirstChild(); child;
         child = child->getNextSibling())
    {
      // Text and comment nodes between elements have no local name, so they map to an empty name
      // and match neither branch.
      const std::string name = child->getLocalName() ? orvaxml::ToUtf8(child->getLocalName()) : "";
      // Only the first Extensions element is serialized, matching the reader's rule that later
      // ones at the same level do not count.
      if (name == "Extensions" && expected == "<none>")
      {
        // writeToString hands back a new XMLCh string owned by the caller, which is why it is
        // converted and then released with XMLString::release.
        XMLCh* text = serializer->writeToString(child);
        expected = orvaxml::ToUtf8(text);
        xercesc::XMLString::release(&text);
      }
      // Only the first namespace table is taken, as in the reader's case with a second
      // NamespaceUris element.
      if (name == "NamespaceUris" && uris.empty())
      {
        // For each element child the value of its first child is taken, the rule the
        // namespace-table case expects, where a Uri starting with a comment yields the comment's
        // text.
        for (const xercesc::DOMNode* uri = child->getFirstChild(); uri; uri = uri->getNextSibling())
          if (uri->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
            uris.push_back(orvaxml::ToUtf8(uri->getFirstChild() ? uri->getFirstChild()->getNodeValue() : nullptr));
      }
    }
    // A fresh reader per file, so no state carries between files here.
    NodesetExtensionsReader reader;
    ASSERT_TRUE(reader.ReadFile(path)) << reader.Error();
    // The reader's namespace text must equal the serializer's output byte for byte.
    EXPECT_EQ(expected, reader.HasNamespaceExtensions() ? reader.NamespaceExtensions() : "<none>") << path;
    // The URI lists must match in order and in count.
    EXPECT_EQ(uris, reader.NamespaceUris()) << path;
    // Counts only files where the DOM found a namespace-level Extensions element.
    withExtensions += expected != "<none>" ? 1 : 0;
    ++files;
  }
  // Released after the loop, because the same serializer served every file.
  serializer->release();
  // Both lower bounds make an empty or wrong folder fail, instead of passing with no files
  // compared.
  EXPECT_GT(files, 10);
  EXPECT_GT(withExtensions, 5);
}

} // namespace
