// The node dialogs as the toolkit lays them out at the default theme and font: no text cut, no
// button squashed, no control on top of another; a picture of each in the artefacts folder.
#include "editors/DialogProject.h"

#include "editors/dialogs/wxEnumDialog.h"
#include "editors/dialogs/wxFieldDialog.h"
#include "editors/dialogs/wxNodeIdDialog.h"
#include "editors/dialogs/wxNodeReferenceDialog.h"
#include "support/DialogGeometry.h"

#include <wx/statbox.h>

#include <string>
#include <utility>
#include <vector>

TEST(NodeDialogLayout, EveryTextAndButtonShowsWhole)
{
  {
    wxNodeIdDialog dialog(nullptr);
    ObjectDesign node;
    int counter = 100000;
    dialog.SetTitle(wxNodeIdDialog::TitleFor(NodeTypeChildrenVariableRoot));
    dialog.Init(&node, Project().Manager(), counter, {wxString::FromUTF8(kUserNs)});
    geometry::ExpectWholeLayout(&dialog, "node-id-dialog");
  }
  {
    wxEnumDialog dialog(Project().Model(), nullptr, 7, 1, nullptr);
    geometry::ExpectWholeLayout(&dialog, "enum-value-dialog");
  }
  {
    wxFieldDialog dialog(Project().Manager(), Project().Model(), nullptr, "Struct Field", nullptr, false);
    geometry::ExpectWholeLayout(&dialog, "field-dialog");
  }
  {
    wxNodeReferenceDialog dialog(nullptr, wxID_ANY);
    geometry::ExpectWholeLayout(&dialog, "add-reference-dialog");
    std::vector<std::string> boxes;
    for (wxWindow* child : dialog.GetChildren())
      if (auto* box = dynamic_cast<wxStaticBox*>(child))
        boxes.push_back(box->GetLabel().utf8_string());
    EXPECT_EQ(std::vector<std::string>{"Reference"}, boxes);
  }
}

// The title names the kind of the node being added in words, never an internal name.
TEST(NodeDialogLayout, NodeIdTitleNamesTheNewNodesKind)
{
  const std::pair<NodeType, const char*> cases[] = {
    {NodeTypeObjectType, "Node Id for New Object Type"},
    {NodeTypeVariableType, "Node Id for New Variable Type"},
    {NodeTypeDataType, "Node Id for New Data Type"},
    {NodeTypeStructDataType, "Node Id for New Data Type"},
    {NodeTypeObjectRoot, "Node Id for New Object"},
    {NodeTypeChildrenObjectRoot, "Node Id for New Object"},
    {NodeTypeChildrenVariableRoot, "Node Id for New Variable"},
    {NodeTypeChildrenPropertyRoot, "Node Id for New Property"},
    {NodeTypeChildrenMethodRoot, "Node Id for New Method"},
    {NodeTypeReferencesRoot, "Node Id for New Node"},
  };
  for (const auto& [kind, title] : cases)
    EXPECT_EQ(title, wxNodeIdDialog::TitleFor(kind).utf8_string()) << kind;
}
