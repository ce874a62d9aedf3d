// The reference type panel on DI opened as the user's project: Symmetric and the inverse name as
// the address space holds them, read-only for the base nodeset's types; edits written through the
// compiler, a refused update writing nothing.
#include "editors/panels/wxPanelReferenceType.h"

#include "compiler/ICompiler.h"
#include "editors/TypePanelTesting.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelType.h"
#include "tree/NodeType.h"
#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/IReferenceTypeNode_t.h"
#include "uasdk/OpcUaIds.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

using namespace typepanels;

namespace {

// TypePanelTest provides the project, Node and Editable. Each test gets a new reference type panel
// parented to the project's frame.
class ReferenceTypePanelTest : public TypePanelTest
{
protected:
  void SetUp() override
  {
    TypePanelTest::SetUp();
    panel = new wxPanelReferenceType(project->Frame(), wxID_ANY);
  }
  // Editability comes from Editable(type), and PopulateData must follow Init because it reads what
  // Init bound.
  void Show(ReferenceTypeDesign* type)
  {
    panel->Init(project->Manager(), type, project->Model(), wxTreeItemId(), nullptr, Editable(type));
    panel->PopulateData();
  }
  // The inverse name of the type's address-space node; "(none)" when it has none.
  std::string SpaceInverseName(ReferenceTypeDesign* type)
  {
    // "(none)" is returned when the node is not a reference type node, has no inverse name, or
    // yields no localized text. This keeps absence apart from an empty name.
    auto node = uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IReferenceTypeNode_t>(project->SpaceNode(type));
    if (!node.is_set() || !node->InverseName().is_set())
      return "(none)";
    uasdk::Status_t status;
    auto text = node->InverseName()->GetLocalizedText(status);
    return text.is_set() ? text->Text().ToStdString() : "(none)";
  }
  bool SpaceSymmetric(ReferenceTypeDesign* type)
  {
    // False also when the type has no reference type node in the address space.
    auto node = uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IReferenceTypeNode_t>(project->SpaceNode(type));
    return node.is_set() && node->Symmetric();
  }
  wxPanelReferenceType* panel = nullptr;
};

TEST_F(ReferenceTypePanelTest, ShowsSymmetricAndInverseNameReadOnlyForTheBaseNodeset)
{
  struct Case
  {
    std::string id, ns, inverseName;
    bool symmetric, editable;
  };
  // The two base nodeset types are read-only whatever their values. The three DI types are
  // editable, and ConnectsTo is symmetric with no inverse name.
  const Case cases[] = {{std::to_string(uasdk::OpcUaId_HasComponent), kUA, "ComponentOf", false, false},
                        {std::to_string(uasdk::OpcUaId_References), kUA, "", true, false},
                        {"6030", kDI, "", true, true},            // ConnectsTo
                        {"6031", kDI, "OnlineOf", false, true},   // IsOnline
                        {"96", kDI, "UpdateChild", false, true}}; // UpdateParent
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.ns + c.id);
    ReferenceTypeDesign* type = Node<ReferenceTypeDesign>(c.id, c.ns);
    ASSERT_NE(type, nullptr);
    Show(type);
    EXPECT_EQ(toStdString(panel->txtInverseName->GetValue()), c.inverseName);
    EXPECT_EQ(panel->chkSymmetric->GetValue(), c.symmetric);
    // Every control's enabled state follows the same editability, including the abstract box of
    // the embedded type panel and the node panel's browse name.
    EXPECT_EQ(panel->chkSymmetric->IsEnabled(), c.editable);
    EXPECT_EQ(panel->txtInverseName->IsEnabled(), c.editable);
    EXPECT_EQ(panel->GetTypePanel()->chkAbstract->IsEnabled(), c.editable);
    EXPECT_EQ(panel->GetTypePanel()->pnlNode->txtBrowseName->IsEnabled(), c.editable);
  }
}

TEST_F(ReferenceTypePanelTest, UpdateWritesSymmetricAndInverseNameThroughTheCompiler)
{
  struct Case
  {
    std::string id;
    bool symmetric;
    std::string inverseName;
  };
  // An inverse name that reads like an absent value is still a name.
  const Case cases[] = {{"6031", true, "IsOnlineFor"}, {"96", false, "<not present>"}, {"6030", false, ""}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.id);
    ReferenceTypeDesign* type = Node<ReferenceTypeDesign>(c.id, kDI);
    ASSERT_NE(type, nullptr);
    Show(type);
    panel->chkSymmetric->SetValue(c.symmetric);
    panel->txtInverseName->SetValue(toWxString(c.inverseName));
    ASSERT_TRUE(panel->UpdateData());
    // After UpdateData the model holds both values explicitly, even an empty inverse name; for
    // 6030 GetString gives "".
    ASSERT_TRUE(type->Symmetric().present());
    EXPECT_EQ(*type->Symmetric(), c.symmetric);
    ASSERT_TRUE(type->InverseName().present());
    EXPECT_EQ(OPCUtils::GetString(*type->InverseName()), c.inverseName);
    ASSERT_TRUE(project->Compiler()->UpdateNode(type, NodeTypeReferenceType));
    EXPECT_EQ(SpaceSymmetric(type), c.symmetric);
    // An empty name is not compared against the address space, where it reads back as "(none)" or
    // an empty text.
    if (!c.inverseName.empty())
    {
      EXPECT_EQ(SpaceInverseName(type), c.inverseName);
    }

    // Shown again, the panel reads back what was written.
    Show(type);
    EXPECT_EQ(panel->chkSymmetric->GetValue(), c.symmetric);
    EXPECT_EQ(toStdString(panel->txtInverseName->GetValue()), c.inverseName);
  }
}

TEST_F(ReferenceTypePanelTest, SymmetricTypeStaysSymmetricAfterAnUnchangedUpdate)
{
  ReferenceTypeDesign* connectsTo = Node<ReferenceTypeDesign>("6030", kDI);
  ASSERT_NE(connectsTo, nullptr);
  ASSERT_TRUE(SpaceSymmetric(connectsTo));
  Show(connectsTo);
  // UpdateData with unchanged controls must keep Symmetric true, so the compiler's update does not
  // clear it.
  ASSERT_TRUE(panel->UpdateData());
  ASSERT_TRUE(project->Compiler()->UpdateNode(connectsTo, NodeTypeReferenceType));
  EXPECT_TRUE(SpaceSymmetric(connectsTo));
}

TEST_F(ReferenceTypePanelTest, RefusedUpdateWritesNothing)
{
  // Enabled so the broken extensions XML is checked. The flag is reset right after the dialog,
  // before the expectations.
  OPCUtils::SUPPORT_EXTENSIONS = true;
  ReferenceTypeDesign* isOnline = Node<ReferenceTypeDesign>("6031", kDI);
  ASSERT_NE(isOnline, nullptr);
  Show(isOnline);
  panel->chkSymmetric->SetValue(true);
  panel->txtInverseName->SetValue("Changed");
  panel->GetTypePanel()->pnlNode->txtExtensionsXML->SetValue("<Extensions><broken></Extensions>");
  bool updated = true;
  wxTEST_DIALOG(updated = panel->UpdateData(),
                ExpectMessage("Extensions XML is invalid. Node update canceled.", "Update Error"));
  OPCUtils::SUPPORT_EXTENSIONS = false;
  EXPECT_FALSE(updated);
  // Symmetric may be absent or false, but not true, and the inverse name keeps OnlineOf: the
  // refusal wrote neither value into the model.
  EXPECT_FALSE(isOnline->Symmetric().present() && *isOnline->Symmetric());
  EXPECT_EQ(OPCUtils::GetString(*isOnline->InverseName()), "OnlineOf");
}

} // namespace
