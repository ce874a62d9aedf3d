/*
 * Gives the code generator tests their fixtures: it opens a nodeset file into a model, builds two
 * nodeset texts (a small model whose names and descriptions the caller chooses, and a fixed model
 * over two namespaces), and lists and reads what a run left in its folder. It also checks
 * generated C++ by running an external compiler through the shell, one file at a time or all files
 * as one unit. It builds and runs generated C# with mcs and mono. Every command runs through one
 * helper that changes into the folder and collects the merged output. The C# helpers share one
 * stub library built on the first call, and RunCSharp needs a program that CompileCSharp kept.
 */
#include "codegen/GeneratedProject.h"

#include "nodeset/IDecompiler.h"
#include "support/BaseSpace.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sstream>
#include <sys/wait.h>

namespace generated {

// Opens the file through the manager and converts it into the model. Failures are reported through
// error, with the manager's own message for a failed open and a fixed text for a failed
// conversion. The model is reset first so that a model left from an earlier open cannot make the
// final null check pass.
bool OpenProject(const std::string& path, Project& project, std::string& error)
{
  EnsureWxBase();
  project.model.reset();
  project.manager = std::make_unique<DazozuzoDivozozOzu>(project.model);
  if (!project.manager->Open(path.c_str()))
  {
    error = "open failed: " + project.manager->LastError();
    return false;
  }
  if (!project.manager->GetDecompiler()->Convert())
  {
    error = "convert failed";
    return false;
  }
  return project.model != nullptr;
}

namespace {

// Escapes text for use both as element content and inside a double-quoted attribute. For example,
// `a"b` followed by a line end becomes `a&quot;b&#10;`. Line ends, carriage returns and tabs
// become character references because XML parsers turn literal ones in attribute values into
// spaces. Bytes outside ASCII, such as the two bytes of a UTF-8 umlaut, pass through unchanged.
std::string Xml(const std::string& text)
{
  std::string out;
  for (const char c : text)
  {
    switch (c)
    {
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '&':
      out += "&amp;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\n':
      out += "&#10;";
      break;
    case '\r':
      out += "&#13;";
      break;
    case '\t':
      out += "&#9;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// Builds one method argument as an encoded ExtensionObject. The name is escaped; the data type
// node id text (for example "i=11") and the value rank are inserted as given. The array dimensions
// and description are always empty.
std::string Argument(const std::string& name, const std::string& dataType, int valueRank)
{
  return "<uax:ExtensionObject><uax:TypeId><uax:Identifier>i=297</uax:Identifier></uax:TypeId><uax:Body>"
         "<uax:Argument><uax:Name>" +
         Xml(name) + "</uax:Name><uax:DataType><uax:Identifier>" + dataType +
         "</uax:Identifier></uax:DataType><uax:ValueRank>" + std::to_string(valueRank) +
         "</uax:ValueRank><uax:ArrayDimensions/><uax:Description/></uax:Argument></uax:Body></uax:ExtensionObject>";
}

} // namespace

// Builds a one-namespace nodeset around the caller's texts, each passed through Xml so that any
// text stays inside its attribute or element. The object type has four children: a child object
// with a variable of its own, a variable with history and a sampling interval, an array property,
// and a method with two input arguments and one output argument. A subtype named "Condensing" plus
// the type's name redeclares the variable under the same browse name and adds one more.
std::string SmallModelNodeset(const SmallModelTexts& t)
{
  // The type's string id appears both in its NodeId attribute and as the text of its children's
  // reverse references; both uses are escaped the same way, so they still name the same node.
  const std::string type = "ns=1;s=" + Xml(t.stringId);
  std::ostringstream x;
  x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    << "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\" "
       "xmlns:uax=\"http://opcfoundation.org/UA/2008/02/Types.xsd\" "
       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    << "  <NamespaceUris><Uri>" << SMALL_MODEL_URI << "</Uri></NamespaceUris>\n"
    << "  <Models><Model ModelUri=\"" << SMALL_MODEL_URI
    << "\" Version=\"1.0.0\" PublicationDate=\"2024-01-01T00:00:00Z\">"
       "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\"/></Model></Models>\n"
    << "  <Aliases><Alias Alias=\"Double\">i=11</Alias><Alias Alias=\"Boolean\">i=1</Alias>"
       "<Alias Alias=\"Argument\">i=296</Alias><Alias Alias=\"HasComponent\">i=47</Alias>"
       "<Alias Alias=\"HasProperty\">i=46</Alias><Alias Alias=\"HasSubtype\">i=45</Alias>"
       "<Alias Alias=\"HasTypeDefinition\">i=40</Alias><Alias Alias=\"HasModellingRule\">i=37</Alias></Aliases>\n";
  // The object type.
  x << "  <UAObjectType NodeId=\"" << type << "\" BrowseName=\"1:" << Xml(t.boiler) << "\">\n"
    << "    <DisplayName>" << Xml(t.boiler) << "</DisplayName><Description>" << Xml(t.boilerDescription)
    << "</Description>\n    <References>\n"
    << "      <Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">i=58</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\">ns=1;i=2001</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\">ns=1;i=2002</Reference>\n"
    << "      <Reference ReferenceType=\"HasProperty\">ns=1;i=2003</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\">ns=1;i=2004</Reference>\n"
    << "    </References>\n  </UAObjectType>\n";
  // Its child object with a variable of its own.
  x << "  <UAObject NodeId=\"ns=1;i=2001\" BrowseName=\"1:" << Xml(t.burner) << "\" ParentNodeId=\"" << type
    << "\">\n    <DisplayName>" << Xml(t.burner) << "</DisplayName>\n    <References>\n"
    << "      <Reference ReferenceType=\"HasTypeDefinition\">i=58</Reference>\n"
    << "      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\">ns=1;i=2011</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\" IsForward=\"false\">" << type << "</Reference>\n"
    << "    </References>\n  </UAObject>\n";
  // The burner's own variable; its reverse reference points at the burner, not at the type, which
  // makes it a grandchild of the type.
  x << "  <UAVariable NodeId=\"ns=1;i=2011\" BrowseName=\"1:" << Xml(t.flame)
    << "\" DataType=\"Boolean\" AccessLevel=\"1\" ParentNodeId=\"ns=1;i=2001\">\n"
    << "    <DisplayName>" << Xml(t.flame) << "</DisplayName>\n    <References>\n"
    << "      <Reference ReferenceType=\"HasTypeDefinition\">i=63</Reference>\n"
    << "      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\" IsForward=\"false\">ns=1;i=2001</Reference>\n"
    << "    </References>\n  </UAVariable>\n";
  // A variable, a property, a method with arguments.
  x << "  <UAVariable NodeId=\"ns=1;i=2002\" BrowseName=\"1:" << Xml(t.temperature)
    << "\" DataType=\"Double\" AccessLevel=\"3\" Historizing=\"true\" MinimumSamplingInterval=\"500\" ParentNodeId=\""
    << type << "\">\n    <DisplayName>" << Xml(t.temperature) << "</DisplayName><Description>"
    << Xml(t.temperatureDescription) << "</Description>\n    <References>\n"
    << "      <Reference ReferenceType=\"HasTypeDefinition\">i=63</Reference>\n"
    << "      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\" IsForward=\"false\">" << type << "</Reference>\n"
    << "    </References>\n  </UAVariable>\n";
  // The setpoint is a one-dimensional array of three elements, attached to the type by HasProperty
  // rather than HasComponent.
  x << "  <UAVariable NodeId=\"ns=1;i=2003\" BrowseName=\"1:" << Xml(t.setpoint)
    << "\" DataType=\"Double\" ValueRank=\"1\" ArrayDimensions=\"3\" AccessLevel=\"3\" ParentNodeId=\"" << type
    << "\">\n    <DisplayName>" << Xml(t.setpoint) << "</DisplayName>\n    <References>\n"
    << "      <Reference ReferenceType=\"HasTypeDefinition\">i=68</Reference>\n"
    << "      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
    << "      <Reference ReferenceType=\"HasProperty\" IsForward=\"false\">" << type << "</Reference>\n"
    << "    </References>\n  </UAVariable>\n";
  // The method points to its argument variables, which are declared after it, with forward
  // HasProperty references.
  x << "  <UAMethod NodeId=\"ns=1;i=2004\" BrowseName=\"1:" << Xml(t.start) << "\" ParentNodeId=\"" << type
    << "\">\n    <DisplayName>" << Xml(t.start) << "</DisplayName>\n    <References>\n"
    << "      <Reference ReferenceType=\"HasProperty\">ns=1;i=2005</Reference>\n"
    << "      <Reference ReferenceType=\"HasProperty\">ns=1;i=2006</Reference>\n"
    << "      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\" IsForward=\"false\">" << type << "</Reference>\n"
    << "    </References>\n  </UAMethod>\n";
  // ArrayDimensions of 2 matches the two Argument entries in the value; the output arguments below
  // declare 1 for their single entry.
  x << "  <UAVariable NodeId=\"ns=1;i=2005\" BrowseName=\"InputArguments\" DataType=\"Argument\" ValueRank=\"1\" "
       "ArrayDimensions=\"2\" ParentNodeId=\"ns=1;i=2004\">\n    <DisplayName>InputArguments</DisplayName>\n"
    << "    <References><Reference ReferenceType=\"HasTypeDefinition\">i=68</Reference>"
       "<Reference ReferenceType=\"HasModellingRule\">i=78</Reference>"
       "<Reference ReferenceType=\"HasProperty\" IsForward=\"false\">ns=1;i=2004</Reference></References>\n"
    << "    <Value><uax:ListOfExtensionObject>" << Argument(t.argument, "i=11", -1) << Argument("Ramp", "i=1", 1)
    << "</uax:ListOfExtensionObject></Value>\n  </UAVariable>\n";
  x << "  <UAVariable NodeId=\"ns=1;i=2006\" BrowseName=\"OutputArguments\" DataType=\"Argument\" ValueRank=\"1\" "
       "ArrayDimensions=\"1\" ParentNodeId=\"ns=1;i=2004\">\n    <DisplayName>OutputArguments</DisplayName>\n"
    << "    <References><Reference ReferenceType=\"HasTypeDefinition\">i=68</Reference>"
       "<Reference ReferenceType=\"HasModellingRule\">i=78</Reference>"
       "<Reference ReferenceType=\"HasProperty\" IsForward=\"false\">ns=1;i=2004</Reference></References>\n"
    << "    <Value><uax:ListOfExtensionObject>" << Argument("Started", "i=1", -1)
    << "</uax:ListOfExtensionObject></Value>\n  </UAVariable>\n";
  // The subtype: its own variable of the base's temperature name wins; one more variable.
  x << "  <UAObjectType NodeId=\"ns=1;i=3001\" BrowseName=\"1:Condensing" << Xml(t.boiler) << "\">\n"
    << "    <DisplayName>Condensing" << Xml(t.boiler) << "</DisplayName>\n    <References>\n"
    << "      <Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">" << type << "</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\">ns=1;i=3002</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\">ns=1;i=3003</Reference>\n"
    << "    </References>\n  </UAObjectType>\n";
  // Same browse name as the base type's temperature variable, but read-only (AccessLevel 1) and
  // without a description.
  x << "  <UAVariable NodeId=\"ns=1;i=3002\" BrowseName=\"1:" << Xml(t.temperature)
    << "\" DataType=\"Double\" AccessLevel=\"1\" ParentNodeId=\"ns=1;i=3001\">\n    <DisplayName>" << Xml(t.temperature)
    << "</DisplayName>\n    <References>\n"
    << "      <Reference ReferenceType=\"HasTypeDefinition\">i=63</Reference>\n"
    << "      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\" IsForward=\"false\">ns=1;i=3001</Reference>\n"
    << "    </References>\n  </UAVariable>\n";
  // A fixed name, so the subtype keeps one child that no caller text can alter.
  x << "  <UAVariable NodeId=\"ns=1;i=3003\" BrowseName=\"1:FlueGasTemperature\" DataType=\"Double\" "
       "AccessLevel=\"1\" ParentNodeId=\"ns=1;i=3001\">\n    <DisplayName>FlueGasTemperature</DisplayName>\n"
    << "    <References>\n      <Reference ReferenceType=\"HasTypeDefinition\">i=63</Reference>\n"
    << "      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
    << "      <Reference ReferenceType=\"HasComponent\" IsForward=\"false\">ns=1;i=3001</Reference>\n"
    << "    </References>\n  </UAVariable>\n";
  x << "</UANodeSet>\n";
  return x.str();
}

// Builds a nodeset with two namespaces, with indexes taken from the order of NamespaceUris: ns=1
// is RUN_MODEL_OTHER_URI and ns=2 is RUN_MODEL_URI. PumpType in ns=2 has a Motor child typed by
// the ns=1 MotorType, whose Speed keeps the browse name of ns=1. It also has a variable with a
// sampling interval and a value, a string property, a method with one input argument, a method
// without arguments, and an add-in object that refers back to those children. DosingPumpType
// derives from it. None of these texts are escaped.
std::string RunModelNodeset()
{
  // Writes one variable with AccessLevel 3 and a reverse reference of the given kind to its
  // parent. The text of more is split at its first '|': the part before it goes into the start tag
  // as extra attributes, and the part after it goes after References. For example, "
  // MinimumSamplingInterval=\"250\"|<Value>…" gives the attribute and then the Value element. The
  // display name drops the browse name's first two characters, so "2:Flow" gives "Flow".
  auto variable = [](const std::string& id, const std::string& browseName, const std::string& parent,
                     const std::string& dataType, const std::string& typeDefinition, const std::string& reference,
                     const std::string& more) {
    return "  <UAVariable NodeId=\"" + id + "\" BrowseName=\"" + browseName + "\" DataType=\"" + dataType +
           "\" AccessLevel=\"3\" ParentNodeId=\"" + parent + "\"" + more.substr(0, more.find('|')) +
           ">\n    <DisplayName>" + browseName.substr(2) +
           "</DisplayName>\n    <References>\n      <Reference ReferenceType=\"HasTypeDefinition\">" + typeDefinition +
           "</Reference>\n      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
           "      <Reference ReferenceType=\"" +
           reference + "\" IsForward=\"false\">" + parent + "</Reference>\n    </References>\n" +
           (more.find('|') == std::string::npos ? std::string() : more.substr(more.find('|') + 1)) +
           "  </UAVariable>\n";
  };
  std::ostringstream x;
  x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    << "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\" "
       "xmlns:uax=\"http://opcfoundation.org/UA/2008/02/Types.xsd\">\n"
    << "  <NamespaceUris><Uri>" << RUN_MODEL_OTHER_URI << "</Uri><Uri>" << RUN_MODEL_URI << "</Uri></NamespaceUris>\n"
    << "  <Models>\n"
    << "    <Model ModelUri=\"" << RUN_MODEL_URI << "\" Version=\"1.0.0\" PublicationDate=\"2024-01-01T00:00:00Z\">"
    << "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\"/></Model>\n"
    << "    <Model ModelUri=\"" << RUN_MODEL_OTHER_URI
    << "\" Version=\"1.0.0\" PublicationDate=\"2024-01-01T00:00:00Z\">"
    << "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\"/></Model>\n"
    << "  </Models>\n"
    << "  <Aliases><Alias Alias=\"Double\">i=11</Alias><Alias Alias=\"String\">i=12</Alias>"
       "<Alias Alias=\"Argument\">i=296</Alias><Alias Alias=\"HasComponent\">i=47</Alias>"
       "<Alias Alias=\"HasProperty\">i=46</Alias><Alias Alias=\"HasSubtype\">i=45</Alias>"
       "<Alias Alias=\"HasTypeDefinition\">i=40</Alias><Alias Alias=\"HasModellingRule\">i=37</Alias>"
       "<Alias Alias=\"Organizes\">i=35</Alias><Alias Alias=\"HasAddIn\">i=17604</Alias></Aliases>\n";
  // The other namespace's ObjectType.
  x << "  <UAObjectType NodeId=\"ns=1;i=1001\" BrowseName=\"1:MotorType\">\n"
       "    <DisplayName>MotorType</DisplayName>\n    <References>\n"
       "      <Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">i=58</Reference>\n"
       "      <Reference ReferenceType=\"HasComponent\">ns=1;i=1002</Reference>\n"
       "    </References>\n  </UAObjectType>\n"
    << variable("ns=1;i=1002", "1:Speed", "ns=1;i=1001", "Double", "i=63", "HasComponent", "");
  // The model's type.
  x << "  <UAObjectType NodeId=\"ns=2;s=PumpType\" BrowseName=\"2:PumpType\">\n"
       "    <DisplayName>PumpType</DisplayName>\n    <References>\n"
       "      <Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">i=58</Reference>\n"
       "      <Reference ReferenceType=\"HasComponent\">ns=2;i=2001</Reference>\n"
       "      <Reference ReferenceType=\"HasComponent\">ns=2;i=2003</Reference>\n"
       "      <Reference ReferenceType=\"HasProperty\">ns=2;i=2004</Reference>\n"
       "      <Reference ReferenceType=\"HasComponent\">ns=2;i=2005</Reference>\n"
       "      <Reference ReferenceType=\"HasComponent\">ns=2;i=2007</Reference>\n"
       "      <Reference ReferenceType=\"HasAddIn\">ns=2;i=2008</Reference>\n"
       "    </References>\n  </UAObjectType>\n"
    << "  <UAObject NodeId=\"ns=2;i=2001\" BrowseName=\"2:Motor\" ParentNodeId=\"ns=2;s=PumpType\">\n"
       "    <DisplayName>Motor</DisplayName>\n    <References>\n"
       "      <Reference ReferenceType=\"HasTypeDefinition\">ns=1;i=1001</Reference>\n"
       "      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
       "      <Reference ReferenceType=\"HasComponent\">ns=2;i=2002</Reference>\n"
       "      <Reference ReferenceType=\"HasComponent\" IsForward=\"false\">ns=2;s=PumpType</Reference>\n"
       "    </References>\n  </UAObject>\n"
    << variable("ns=2;i=2002", "1:Speed", "ns=2;i=2001", "Double", "i=63", "HasComponent", "")
    << variable("ns=2;i=2003", "2:Flow", "ns=2;s=PumpType", "Double", "i=63", "HasComponent",
                " MinimumSamplingInterval=\"250\"|    <Value><uax:Double>1.5</uax:Double></Value>\n")
    << variable("ns=2;i=2004", "2:Serial", "ns=2;s=PumpType", "String", "i=68", "HasProperty", "")
    << "  <UAMethod NodeId=\"ns=2;i=2005\" BrowseName=\"2:Start\" ParentNodeId=\"ns=2;s=PumpType\">\n"
       "    <DisplayName>Start</DisplayName>\n    <References>\n"
       "      <Reference ReferenceType=\"HasProperty\">ns=2;i=2006</Reference>\n"
       "      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
       "      <Reference ReferenceType=\"HasComponent\" IsForward=\"false\">ns=2;s=PumpType</Reference>\n"
       "    </References>\n  </UAMethod>\n"
    << "  <UAVariable NodeId=\"ns=2;i=2006\" BrowseName=\"InputArguments\" DataType=\"Argument\" ValueRank=\"1\" "
       "ArrayDimensions=\"1\" ParentNodeId=\"ns=2;i=2005\">\n    <DisplayName>InputArguments</DisplayName>\n"
       "    <References><Reference ReferenceType=\"HasTypeDefinition\">i=68</Reference>"
       "<Reference ReferenceType=\"HasProperty\" IsForward=\"false\">ns=2;i=2005</Reference></References>\n"
       "    <Value><uax:ListOfExtensionObject><uax:ExtensionObject><uax:TypeId><uax:Identifier>i=297</uax:Identifier>"
       "</uax:TypeId><uax:Body><uax:Argument><uax:Name>Speed</uax:Name><uax:DataType><uax:Identifier>i=11"
       "</uax:Identifier></uax:DataType><uax:ValueRank>-1</uax:ValueRank><uax:ArrayDimensions/><uax:Description/>"
       "</uax:Argument></uax:Body></uax:ExtensionObject></uax:ListOfExtensionObject></Value>\n  </UAVariable>\n"
    << "  <UAMethod NodeId=\"ns=2;i=2007\" BrowseName=\"2:Stop\" ParentNodeId=\"ns=2;s=PumpType\">\n"
       "    <DisplayName>Stop</DisplayName>\n    <References>\n"
       "      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
       "      <Reference ReferenceType=\"HasComponent\" IsForward=\"false\">ns=2;s=PumpType</Reference>\n"
       "    </References>\n  </UAMethod>\n"
    << "  <UAObject NodeId=\"ns=2;i=2008\" BrowseName=\"2:Assembly\" ParentNodeId=\"ns=2;s=PumpType\">\n"
       "    <DisplayName>Assembly</DisplayName>\n    <References>\n"
       "      <Reference ReferenceType=\"HasTypeDefinition\">i=61</Reference>\n"
       "      <Reference ReferenceType=\"HasModellingRule\">i=78</Reference>\n"
       "      <Reference ReferenceType=\"HasComponent\">ns=2;i=2001</Reference>\n"
       "      <Reference ReferenceType=\"HasAddIn\">ns=2;i=2001</Reference>\n"
       "      <Reference ReferenceType=\"Organizes\">ns=2;i=2003</Reference>\n"
       "      <Reference ReferenceType=\"Organizes\">ns=2;i=2004</Reference>\n"
       "      <Reference ReferenceType=\"HasAddIn\" IsForward=\"false\">ns=2;s=PumpType</Reference>\n"
       "    </References>\n  </UAObject>\n";
  // The subtype.
  x << "  <UAObjectType NodeId=\"ns=2;i=3001\" BrowseName=\"2:DosingPumpType\">\n"
       "    <DisplayName>DosingPumpType</DisplayName>\n    <References>\n"
       "      <Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">ns=2;s=PumpType</Reference>\n"
       "      <Reference ReferenceType=\"HasComponent\">ns=2;i=3002</Reference>\n"
       "    </References>\n  </UAObjectType>\n"
    << variable("ns=2;i=3002", "2:Dose", "ns=2;i=3001", "Double", "i=63", "HasComponent", "");
  // Closes the root element that was opened at the top.
  x << "</UANodeSet>\n";
  return x.str();
}

// Reads the load order file one name per line and skips empty lines, such as a trailing one, so
// the last entry is the last name written.
std::vector<std::string> NodesetLoadOrder(const std::string& folder)
{
  std::vector<std::string> files;
  std::istringstream lines(testfiles::ReadFile(folder + "/nodesets_load_order.txt"));
  std::string line;
  while (std::getline(lines, line))
    if (!line.empty())
      files.push_back(line);
  return files;
}

// Lists the names in the folder, excluding only "." and "..", so subfolders and hidden files count
// too. A folder that cannot be opened gives an empty list. Sorting makes the list independent of
// the order readdir returns entries, so it can be compared with expected lists.
std::vector<std::string> FilesIn(const std::string& folder)
{
  std::vector<std::string> files;
  if (DIR* dir = opendir(folder.c_str()))
  {
    while (dirent* entry = readdir(dir))
    {
      const std::string name = entry->d_name;
      if (name != "." && name != "..")
        files.push_back(name);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The size check comes first so the start position of the compare cannot wrap below zero. An empty
// end always matches.
bool EndsWith(const std::string& text, const std::string& end)
{
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

namespace {

// Single quotes make the shell take spaces and other special characters in a path literally.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// -fsyntax-only checks the sources without writing object files. -I. finds the generated headers,
// because each command runs inside the output folder.
std::string CompilerCommand()
{
  return std::string(ORVA_TEST_CXX) + " -std=c++17 -fsyntax-only -I. -I" + Quote(ORVA_PLATFORM_DIR) + " -I" +
         Quote(ORVA_CODEGEN_STUBS_DIR);
}

// Runs the command in the folder; its exit status and output.
int Run(const std::string& folder, const std::string& command, std::string& output)
{
  // Merging stderr into stdout puts the compiler's diagnostics into output.
  const std::string full = "cd " + Quote(folder) + " && " + command + " 2>&1";
  FILE* pipe = popen(full.c_str(), "r");
  // A failed popen is reported as -1, the same value as a command ended by a signal.
  if (!pipe)
    return -1;
  char buffer[4096];
  size_t n;
  // Output is appended to, not replaced, so callers that run several commands collect all their
  // messages in one string.
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, n);
  const int status = pclose(pipe);
  // The exit code of the shell is returned, which is the status of the last command in the chain;
  // ending by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Checks each file as a unit of its own, up to three at a time. A header is compiled through a
// unit made only of its include, so a header that does not compile on its own fails. A failing
// file prints "FAILED: " with its name and exits 1, which makes xargs, and so this function,
// report failure.
bool CompileEach(const std::string& folder, const std::vector<std::string>& files, std::string& output)
{
  // One unit per file; a header is checked through a unit that includes it alone.
  std::string list;
  for (const std::string& file : files)
    list += file + "\n";
  testfiles::WriteFile(folder + "/.units", list);
  testfiles::WriteFile(folder + "/.check.sh", "f=\"$1\"\n"
                                              "case \"$f\" in\n"
                                              "  *.h) printf '#include \"%s\"\\n' \"$f\" | " +
                                                CompilerCommand() +
                                                " -x c++ - ;;\n"
                                                "  *) " +
                                                CompilerCommand() +
                                                " \"$f\" ;;\n"
                                                "esac || { echo \"FAILED: $f\"; exit 1; }\n");
  // -d '\n' takes each line of .units as one argument even if it contains spaces, and -n 1 gives
  // each script run one file.
  const int status = Run(folder, "xargs -d '\\n' -P 3 -n 1 sh .check.sh < .units", output);
  // The list and the script are removed after the run so they are not left among the folder's
  // files.
  std::remove((folder + "/.units").c_str());
  std::remove((folder + "/.check.sh").c_str());
  return status == 0;
}

// Includes every file, in the order given, in one unit compiled with the extra flags. A text that
// breaks a literal, comment or directive, or two files that define the same name, therefore fails
// the whole unit.
bool CompileTogether(const std::string& folder, const std::vector<std::string>& files, std::string& output,
                     const std::string& flags)
{
  std::string unit;
  for (const std::string& file : files)
    unit += "#include \"" + file + "\"\n";
  testfiles::WriteFile(folder + "/.unity.cpp", unit);
  const int status = Run(folder, CompilerCommand() + " " + flags + " .unity.cpp", output);
  // Removed after the compile so it does not appear among the folder's files.
  std::remove((folder + "/.unity.cpp").c_str());
  return status == 0;
}

// Builds the stub library once, then compiles every .cs file in the folder into a program that
// references it. The program is deleted unless keepProgram is set. A missing or unset compiler
// fails with an explanatory message in output.
bool CompileCSharp(const std::string& folder, std::string& output, bool keepProgram)
{
  const std::string mcs = ORVA_TEST_MCS;
  // An empty path, or one containing NOTFOUND, means no compiler was configured.
  if (mcs.empty() || mcs.find("NOTFOUND") != std::string::npos)
  {
    output = "mcs was not found (Debian package mono-mcs, installed by scripts/setup.sh)";
    return false;
  }
  // The stubs of the stack's members and the recorder behind them, built once per test program as
  // an assembly of their own, so that what the stack keeps internal stays out of the generated
  // code's reach; the program loads it from its own folder.
  static std::string stack;
  // The library's path is kept across calls in this process. It is set only after a successful
  // build, so a failed build is tried again on the next call.
  if (stack.empty())
  {
    const std::string stubs = std::string(ORVA_CODEGEN_TEST_DIR) + "/stubs_dotnet/";
    const std::string built = testfiles::NewScratchFolder("csharp_stack");
    // The glob stands outside the quotes so the shell expands it to every stub source in the
    // folder.
    if (Run(built, Quote(mcs) + " -target:library -nologo -out:" + CSHARP_STACK + " " + Quote(stubs) + "*.cs",
            output) != 0)
      return false;
    stack = built + "/" + CSHARP_STACK;
  }
  // The generated server's Main is the program's entry.
  const bool compiled = Run(folder,
                            "cp " + Quote(stack) + " . && " + Quote(mcs) +
                              " -target:exe -main:CodeGen.CodeGenMain -nologo -r:" + CSHARP_STACK +
                              " -out:" + CSHARP_PROGRAM + " *.cs",
                            output) == 0;
  // The program is removed unless it is kept, so RunCSharp needs an earlier call with keepProgram
  // set. The copied library stays in the folder either way.
  if (!keepProgram)
    std::remove((folder + "/" + CSHARP_PROGRAM).c_str());
  return compiled;
}

// Input comes from /dev/null, so a program that reads stdin sees end of input instead of waiting.
int RunCSharp(const std::string& folder, std::string& output)
{
  return Run(folder, "mono " + std::string(CSHARP_PROGRAM) + " < /dev/null", output);
}

} // namespace generated

namespace generated {

// Makes Run, which is hidden in the file's unnamed namespace, available to tests: the same change
// into the folder, merged and appended output, and -1 for a failed start or a signal.
int RunCommand(const std::string& folder, const std::string& command, std::string& output)
{
  return Run(folder, command, output);
}

} // namespace generated
