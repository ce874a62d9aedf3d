// Shared by the type panel tests: the DI nodeset opened as the user's project (its nodes are the
// user's, those of the base nodeset read-only ones), the editable flag as the main window works it
// out and the rows of a list control as texts.
#pragma once

#include "support/EditorProject.h"
#include "support/GuiTest.h"
#include "support/LogCapture.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/listctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace typepanels {

inline const std::string kUA = "http://opcfoundation.org/UA/";
inline const std::string kDI = "http://opcfoundation.org/UA/DI/";

class TypePanelTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    project = std::make_unique<EditorProject>("Opc.Ua.Di.NodeSet2.xml");
    ASSERT_TRUE(project->Ok());
  }
  void TearDown() override { project.reset(); }

  template <class T>
  T* Node(const std::string& id, const std::string& ns) const
  {
    T* node = project->FindAs<T>(id, ns);
    EXPECT_NE(node, nullptr) << ns << " " << id;
    return node;
  }
  // As the main window passes it: the node is in one of the project's own namespaces.
  bool Editable(const NodeDesign* node) const { return OPCUtils::IsUserNodeOwner(node, project->Model()); }

  LogCapture quiet; // the panels' log lines stay out of the test output
  std::unique_ptr<EditorProject> project;
};

// The texts of every row, column by column.
inline std::vector<std::vector<std::string>> Rows(wxListCtrl* list)
{
  std::vector<std::vector<std::string>> rows;
  for (long row = 0; row < list->GetItemCount(); ++row)
  {
    std::vector<std::string> cells;
    for (int column = 0; column < list->GetColumnCount(); ++column)
      cells.push_back(toStdString(list->GetItemText(row, column)));
    rows.push_back(cells);
  }
  return rows;
}

inline std::vector<std::string> Column(wxListCtrl* list, int column)
{
  std::vector<std::string> cells;
  for (long row = 0; row < list->GetItemCount(); ++row)
    cells.push_back(toStdString(list->GetItemText(row, column)));
  return cells;
}

// A list of the node panel is hidden with the panel that holds it.
inline bool ListShown(wxWindow* list) { return list->IsShown() && list->GetParent()->IsShown(); }

inline void SelectRow(wxListCtrl* list, long row)
{
  list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

} // namespace typepanels
