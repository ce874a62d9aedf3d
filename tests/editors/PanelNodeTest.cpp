#include "editors/panels/wxPanelNode.h"

#include "support/EditorProject.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>

TEST(PanelNode, Builds)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  auto* panel = new wxPanelNode(project.Frame(), wxID_ANY);
  EXPECT_NE(nullptr, panel->GetFieldListView());
}
