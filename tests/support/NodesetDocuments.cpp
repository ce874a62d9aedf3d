/*
 * Builds small nodeset files as text for the manager tests and writes them, with a nodeset list,
 * into a scratch folder. Nodeset wraps namespace URIs, an optional models block and node text from
 * the caller into a UANodeSet document with a fixed alias table, and Model produces the Model
 * elements for that block. MiniBase assembles a base nodeset from the private ReferenceType and
 * Type helpers. WriteMiniList saves it and lists it ahead of the caller's entries.
 */
#include "support/NodesetDocuments.h"

#include <sstream>

namespace nodesetfiles {

// Each entry becomes one "uri,file" line, in the order given, and an empty list writes an empty
// file. For example {{"urn:a","A.xml"}} gives the text "urn:a,A.xml" followed by a newline.
void WriteList(const testfiles::ScratchFolder& folder, const std::vector<std::pair<std::string, std::string>>& entries)
{
  std::ostringstream text;
  for (const auto& entry : entries)
    text << entry.first << "," << entry.second << "\n";
  folder.Write("nodesets.cfg", text.str());
}

std::string Nodeset(const std::vector<std::string>& namespaceUris, const std::string& models, const std::string& nodes)
{
  std::ostringstream text;
  text << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
       << "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\" "
          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
  // With no URIs the NamespaceUris element is left out entirely rather than written empty.
  if (!namespaceUris.empty())
  {
    text << "  <NamespaceUris>\n";
    for (const auto& uri : namespaceUris)
      text << "    <Uri>" << uri << "</Uri>\n";
    text << "  </NamespaceUris>\n";
  }
  // The models text is inserted verbatim, so it should already hold indented Model elements such
  // as Model produces.
  if (!models.empty())
    text << "  <Models>\n" << models << "  </Models>\n";
  // The aliases are written every time, so node text can use names like HasComponent or Int32
  // instead of i= ids. The nodes text goes in unescaped, just before the closing tag.
  text << "  <Aliases>\n"
       << "    <Alias Alias=\"Int32\">i=6</Alias>\n"
       << "    <Alias Alias=\"String\">i=12</Alias>\n"
       << "    <Alias Alias=\"HasComponent\">i=47</Alias>\n"
       << "    <Alias Alias=\"HasProperty\">i=46</Alias>\n"
       << "    <Alias Alias=\"HasSubtype\">i=45</Alias>\n"
       << "    <Alias Alias=\"Organizes\">i=35</Alias>\n"
       << "    <Alias Alias=\"HasTypeDefinition\">i=40</Alias>\n"
       << "  </Aliases>\n"
       << nodes << "</UANodeSet>\n";
  return text.str();
}

std::string Model(const std::string& modelUri, const std::vector<std::string>& required)
{
  std::ostringstream text;
  text << "    <Model ModelUri=\"" << modelUri << "\">\n";
  for (const auto& uri : required)
    text << "      <RequiredModel ModelUri=\"" << uri << "\"/>\n";
  text << "    </Model>\n";
  return text.str();
}

namespace {

// Uses the same text for browse name and display name, and the name plus "Of" for the inverse
// name. For example (45, "HasSubtype", 34) yields InverseName HasSubtypeOf and an inverse i=45
// reference to i=34. A base of 0 writes no supertype reference, as for the root References type.
std::string ReferenceType(int id, const std::string& name, int base, bool isAbstract = false)
{
  std::ostringstream text;
  text << "  <UAReferenceType NodeId=\"i=" << id << "\" BrowseName=\"" << name << "\""
       << (isAbstract ? " IsAbstract=\"true\"" : "") << ">\n    <DisplayName>" << name << "</DisplayName>\n";
  if (base)
    text << "    <References><Reference ReferenceType=\"i=45\" IsForward=\"false\">i=" << base
         << "</Reference></References>\n";
  text << "    <InverseName>" << name << "Of</InverseName>\n  </UAReferenceType>\n";
  return text.str();
}

// Same shape as ReferenceType for whatever element tag is given, but without an inverse name. A
// base of 0 again leaves out the supertype reference.
std::string Type(const char* element, int id, const std::string& name, int base, bool isAbstract = false)
{
  std::ostringstream text;
  text << "  <" << element << " NodeId=\"i=" << id << "\" BrowseName=\"" << name << "\""
       << (isAbstract ? " IsAbstract=\"true\"" : "") << ">\n    <DisplayName>" << name << "</DisplayName>\n";
  if (base)
    text << "    <References><Reference ReferenceType=\"i=45\" IsForward=\"false\">i=" << base
         << "</Reference></References>\n";
  text << "  </" << element << ">\n";
  return text.str();
}

} // namespace

// Each node points to its base through the inverse HasSubtype reference its helper writes, so the
// whole hierarchy is complete within this one file.
std::string MiniBase()
{
  std::string nodes;
  nodes += ReferenceType(31, "References", 0, true);
  nodes += ReferenceType(33, "HierarchicalReferences", 31, true);
  nodes += ReferenceType(32, "NonHierarchicalReferences", 31, true);
  nodes += ReferenceType(34, "HasChild", 33, true);
  nodes += ReferenceType(35, "Organizes", 33);
  nodes += ReferenceType(44, "Aggregates", 34, true);
  nodes += ReferenceType(45, "HasSubtype", 34);
  nodes += ReferenceType(46, "HasProperty", 44);
  nodes += ReferenceType(47, "HasComponent", 44);
  nodes += ReferenceType(40, "HasTypeDefinition", 32);
  nodes += Type("UAObjectType", 58, "BaseObjectType", 0);
  nodes += Type("UAObjectType", 61, "FolderType", 58);
  nodes += Type("UAVariableType", 62, "BaseVariableType", 0, true);
  nodes += Type("UAVariableType", 63, "BaseDataVariableType", 62);
  nodes += Type("UAVariableType", 68, "PropertyType", 62);
  nodes += Type("UADataType", 24, "BaseDataType", 0, true);
  nodes += Type("UADataType", 6, "Int32", 24);
  nodes += Type("UADataType", 12, "String", 24);
  nodes += Type("UADataType", 22, "Structure", 24, true);
  nodes += Type("UADataType", 29, "Enumeration", 24, true);
  nodes += Type("UADataType", 296, "Argument", 22);
  // Root and Objects each get a HasTypeDefinition to FolderType (i=61), and Objects hangs below
  // Root through an inverse Organizes. The namespace array's value holds only the base URI.
  nodes += "  <UAObject NodeId=\"i=84\" BrowseName=\"Root\">\n    <DisplayName>Root</DisplayName>\n"
           "    <References><Reference ReferenceType=\"i=40\">i=61</Reference></References>\n  </UAObject>\n"
           "  <UAObject NodeId=\"i=85\" BrowseName=\"Objects\">\n    <DisplayName>Objects</DisplayName>\n"
           "    <References><Reference ReferenceType=\"i=35\" IsForward=\"false\">i=84</Reference>\n"
           "      <Reference ReferenceType=\"i=40\">i=61</Reference></References>\n  </UAObject>\n"
           "  <UAVariable NodeId=\"i=2255\" BrowseName=\"NamespaceArray\" DataType=\"i=12\" ValueRank=\"1\">\n"
           "    <DisplayName>NamespaceArray</DisplayName>\n"
           "    <References><Reference ReferenceType=\"i=40\">i=68</Reference></References>\n"
           "    <Value><ListOfString xmlns=\"http://opcfoundation.org/UA/2008/02/Types.xsd\">"
           "<String>http://opcfoundation.org/UA/</String></ListOfString></Value>\n  </UAVariable>\n";
  // No NamespaceUris element is written because every node lies in namespace 0. The single model
  // declares the base URI and requires nothing.
  return Nodeset({}, Model("http://opcfoundation.org/UA/", {}), nodes);
}

// MiniBase.xml is written each time and listed first under the base URI, so every extra line comes
// after it. A caller entry with the same URI is still appended.
void WriteMiniList(const testfiles::ScratchFolder& folder, const std::vector<std::pair<std::string, std::string>>& more)
{
  folder.Write("MiniBase.xml", MiniBase());
  std::vector<std::pair<std::string, std::string>> entries{{"http://opcfoundation.org/UA/", "MiniBase.xml"}};
  entries.insert(entries.end(), more.begin(), more.end());
  WriteList(folder, entries);
}

} // namespace nodesetfiles
