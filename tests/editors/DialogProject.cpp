/*
 * Builds a small NodeSet2 document for a user namespace that depends on DI, writes it to a
 * temporary file and opens it once as an EditorProject that every dialog test shares. The same
 * file also offers a search over a dialog's tree control for the item that shows a given node.
 * Project() must be called before any dialog is given its model or manager, because the first call
 * creates the project. Tests that only read nodes can share it; changing its nodes would leak into
 * later tests.
 */
#include "editors/DialogProject.h"

#include "editors/dialogs/wxTreeDialog.h"
#include "support/NodesetDocuments.h"
#include "support/TestFiles.h"
#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"

const std::string kUserNs = "http://example.com/Pumps/";
const std::string kDINs = "http://opcfoundation.org/UA/DI/";

namespace {

std::string ProjectNodeset()
{
  // Besides types, an object and its variable, the nodes include three objects whose ids are a
  // string, a GUID and an opaque identifier, so that dialogs meet every kind of identifier. Each
  // child's ParentNodeId and inverse reference point back to Pump1, matching Pump1's forward
  // HasComponent reference.
  const std::string nodes =
    "  <UADataType NodeId=\"ns=1;i=3001\" BrowseName=\"1:PumpMode\"><DisplayName>PumpMode</DisplayName>\n"
    "    <References><Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">i=29</Reference></References>\n"
    "    <Definition Name=\"1:PumpMode\"><Field Name=\"Off\" Value=\"0\"/><Field Name=\"On\" Value=\"1\"/>"
    "</Definition>\n"
    "  </UADataType>\n"
    "  <UADataType NodeId=\"ns=1;i=3002\" BrowseName=\"1:PumpData\"><DisplayName>PumpData</DisplayName>\n"
    "    <References><Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">i=22</Reference></References>\n"
    "    <Definition Name=\"1:PumpData\"><Field Name=\"Speed\" DataType=\"i=11\"/></Definition>\n"
    "  </UADataType>\n"
    "  <UAObjectType NodeId=\"ns=1;i=1001\" BrowseName=\"1:PumpType\"><DisplayName>PumpType</DisplayName>\n"
    "    <References><Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">ns=2;i=1002</Reference>"
    "</References>\n"
    "  </UAObjectType>\n"
    "  <UAObject NodeId=\"ns=1;i=5001\" BrowseName=\"1:Pump1\"><DisplayName>Pump1</DisplayName>\n"
    "    <References><Reference ReferenceType=\"Organizes\" IsForward=\"false\">i=85</Reference>\n"
    "      <Reference ReferenceType=\"HasTypeDefinition\">ns=1;i=1001</Reference>\n"
    "      <Reference ReferenceType=\"HasComponent\">ns=1;i=6001</Reference></References>\n"
    "  </UAObject>\n"
    "  <UAVariable NodeId=\"ns=1;i=6001\" BrowseName=\"1:Speed\" DataType=\"i=11\" ParentNodeId=\"ns=1;i=5001\">"
    "<DisplayName>Speed</DisplayName>\n"
    "    <References><Reference ReferenceType=\"HasComponent\" IsForward=\"false\">ns=1;i=5001</Reference>\n"
    "      <Reference ReferenceType=\"HasTypeDefinition\">i=63</Reference></References>\n"
    "  </UAVariable>\n"
    "  <UAObject NodeId=\"ns=1;s=Pump\" BrowseName=\"1:PumpS\"><DisplayName>PumpS</DisplayName>\n"
    "    <References><Reference ReferenceType=\"Organizes\" IsForward=\"false\">i=85</Reference>\n"
    "      <Reference ReferenceType=\"HasTypeDefinition\">i=58</Reference></References>\n"
    "  </UAObject>\n"
    "  <UAObject NodeId=\"ns=1;g=72962b91-fa75-4ae6-8d28-b404dc7daf63\" BrowseName=\"1:PumpG\">"
    "<DisplayName>PumpG</DisplayName>\n"
    "    <References><Reference ReferenceType=\"Organizes\" IsForward=\"false\">i=85</Reference>\n"
    "      <Reference ReferenceType=\"HasTypeDefinition\">i=58</Reference></References>\n"
    "  </UAObject>\n"
    "  <UAObject NodeId=\"ns=1;b=AQID\" BrowseName=\"1:PumpB\"><DisplayName>PumpB</DisplayName>\n"
    "    <References><Reference ReferenceType=\"Organizes\" IsForward=\"false\">i=85</Reference>\n"
    "      <Reference ReferenceType=\"HasTypeDefinition\">i=58</Reference></References>\n"
    "  </UAObject>\n";
  // kDINs is listed second, so the ns=2 in PumpType's supertype reference refers to DI, while ns=1
  // is kUserNs.
  return nodesetfiles::Nodeset({kUserNs, kDINs}, nodesetfiles::Model(kUserNs, {"http://opcfoundation.org/UA/", kDINs}),
                               nodes);
}

} // namespace

EditorProject& Project()
{
  // A function-local static: the temporary file is written and the project opened only on the
  // first call, and it then lives until the process ends.
  static EditorProject project(testfiles::WriteTempFile("dialog_project.xml", ProjectNodeset()));
  // This check runs on every call, so each test that uses the project reports a failed open with
  // the manager's last error, not just the first one.
  EXPECT_TRUE(project.Ok()) << "the project did not open: " << project.RealManager().LastError();
  return project;
}

wxTreeItemId FindNodeItem(wxTreeCtrl* tree, const std::string& id, const std::string& ns)
{
  // IsPickable leaves out folder and reference items. A node matches only when both the identifier
  // text, as OPCUtils::GetStringId renders it, and the namespace are equal.
  return FindItem(tree, tree->GetRootItem(), [&](const OPCItemData<void>& payload) {
    const NodeDesign* node = payload.GetNode();
    return node && wxTreeDialog::IsPickable(payload.NodeType) && OPCUtils::GetStringId(node) == id &&
           OPCUtils::GetNamespace(node) == ns;
  });
}
