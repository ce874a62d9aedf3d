// Where the main window puts things, measured through the toolkit on a real companion project
// (IOLink with DI below it): every kind of panel shows its names, its first attribute rows and the
// "Update" button without scrolling on small and mid-size screens, the tree keeps a node the program
// selects in view, the wheel scrolls the panel column where a list has nothing left to scroll, and
// an Update leaves the tree's order as it was. Each panel leaves a picture in the artefacts folder.
#include "app/MainWindowFixture.h"

#include "app/ColumnWheel.h"
#include "compiler/ICompiler.h"
#include "editors/dialogs/wxNodeIdDialog.h"
#include "nodeset/DazozuzoDivozozOzu.h"
#include "editors/panels/wxPanelInstance.h"
#include "editors/panels/wxPanelMethod.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelReference.h"
#include "editors/panels/wxPanelReferenceType.h"
#include "editors/panels/wxPanelStructDataType.h"
#include "editors/panels/wxPanelType.h"
#include "editors/panels/wxPanelVariableType.h"
#include "support/DialogGeometry.h"
#include "support/ToolkitWarnings.h"
#include "support/TreeItems.h"
#include "tree/OPCItemData.h"
#include "tree/StringHelper.h"
#include "uasdk/OpcUaIds.h"

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace mainwindowtest;

namespace {

const char* const kIOLink = "http://opcfoundation.org/UA/IOLink/";

// The window's outer size when maximised on a desktop of that size: a top bar and the window's
// title bar (about 32 and 36 pixels) take their share of the height.
struct Screen
{
  const char* name;
  wxSize frame;
};
const Screen kScreens[] = {{"1366x768", wxSize(1366, 768 - 68)}, {"1600x1000", wxSize(1600, 1000 - 68)}};

// How a panel kind is reached in the tree and which of its controls must be in view.
struct PanelKind
{
  const char* name;
  std::function<bool(const OPCItemData<void>&, const std::string& label)> item;
  std::vector<int*> attributes;
};

bool Is(const OPCItemData<void>& data, NodeType kind) { return data.NodeType == kind && data.GetNode(); }

std::vector<PanelKind> PanelKinds()
{
  using D = const OPCItemData<void>&;
  using L = const std::string&;
  return {
    {"object-type",
     [](D d, L l) { return Is(d, NodeTypeObjectType) && l == "IOLinkDeviceType"; },
     {&wxPanelType::ID_CHECKBOX1}},
    {"variable-type",
     [](D d, L l) { return Is(d, NodeTypeVariableType) && l == "LifetimeVariableType"; },
     {&wxPanelType::ID_CHECKBOX1, &wxPanelVariableType::ID_TEXTCTRL1, &wxPanelVariableType::ID_COMBOBOX2,
      &wxPanelVariableType::ID_TEXTCTRL2, &wxPanelVariableType::ID_TEXTCTRL3}},
    {"reference-type",
     [](D d, L l) { return Is(d, NodeTypeReferenceType) && l == "HasComponent"; },
     {&wxPanelType::ID_CHECKBOX1, &wxPanelReferenceType::ID_CHECKBOX1, &wxPanelReferenceType::ID_txtInverseName}},
    {"data-type", [](D d, L l) { return Is(d, NodeTypeDataType) && l == "Double"; }, {&wxPanelType::ID_CHECKBOX1}},
    {"enum-data-type",
     [](D d, L l) { return Is(d, NodeTypeDataType) && l == "NamingRuleType"; },
     {&wxPanelType::ID_CHECKBOX1}},
    {"struct-data-type",
     [](D d, L l) { return Is(d, NodeTypeDataType) && l == "Argument"; },
     {&wxPanelType::ID_CHECKBOX1, &wxPanelStructDataType::ID_TEXTCTRL1, &wxPanelStructDataType::ID_TEXTCTRL3}},
    {"object", [](D d, L l) { return Is(d, NodeTypeObject) && l == "Server"; }, {&wxPanelInstance::ID_TEXTCTRL2}},
    {"child-variable",
     [](D d, L l) { return Is(d, NodeTypeChildVariable) && l == "ServerStatus"; },
     {&wxPanelInstance::ID_TEXTCTRL2, &wxPanelInstance::ID_TEXTCTRL3, &wxPanelInstance::ID_COMBOBOX1,
      &wxPanelInstance::ID_TEXTCTRL1, &wxPanelInstance::ID_TEXTCTRL4}},
    {"child-property",
     [](D d, L) { return Is(d, NodeTypeChildProperty); },
     {&wxPanelInstance::ID_TEXTCTRL2, &wxPanelInstance::ID_TEXTCTRL3, &wxPanelInstance::ID_COMBOBOX1}},
    {"method",
     [](D d, L l) { return Is(d, NodeTypeChildMethod) && l == "GetMonitoredItems"; },
     {&wxPanelMethod::ID_CHECKBOX1, &wxPanelMethod::ID_LISTVIEW_INPUT, &wxPanelMethod::ID_LISTVIEW_OUTPUT}},
    {"reference",
     [](D d, L) { return d.NodeType == NodeTypeReference && d.GetReference(); },
     {&wxPanelReference::ID_TEXTCTRL2, &wxPanelReference::ID_TEXTCTRL1, &wxPanelReference::ID_CHECKBOX1}},
  };
}

class PanelLayoutTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    Start();
    const std::string file = CopyInstalled("Opc.Ua.IOLink.NodeSet2.xml");
    wxTEST_DIALOG(frame->OpenNodesetFile(file.c_str()),
                  ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));
    tree = frame->GetTreeCtrl();
    column = dynamic_cast<wxScrolledWindow*>(wxWindow::FindWindowById(wxFrameMain::ID_PANEL_MAIN, frame.get()));
    ASSERT_NE(nullptr, column);
  }
  // The toolkit had nothing to complain about: no control was given a size it cannot take.
  void TearDown() override
  {
    std::string lines;
    for (const std::string& line : warnings.Lines())
      lines += line + "\n";
    EXPECT_EQ("", lines);
    MainWindowTest::TearDown();
  }

  void Resize(const wxSize& size)
  {
    frame->Maximize(false);
    frame->SetSize(wxRect(wxPoint(0, 0), size));
    frame->Layout();
    Settle();
  }
  // Lets the window map, lay out and paint.
  static void Settle()
  {
    for (int i = 0; i < 20; ++i)
    {
      wxYield();
      wxMilliSleep(5);
    }
  }
  wxTreeItemId Item(const std::function<bool(const OPCItemData<void>&, const std::string&)>& test) const
  {
    return ::FindItem(tree, tree->GetRootItem(), [&test](const OPCItemData<void>& data) {
      return test(data, data.GetNode() ? OPCUtils::GetString(data.GetNode()->BrowseName()) : std::string());
    });
  }
  // The shown window of that id.
  static wxWindow* Shown(wxWindow* window, int id)
  {
    if (window->GetId() == id && window->IsShownOnScreen())
      return window;
    for (wxWindow* child : window->GetChildren())
      if (wxWindow* found = Shown(child, id))
        return found;
    return nullptr;
  }
  // The part of the frame's client area that shows the panel column.
  wxRect VisibleColumn() const
  {
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    return column->GetScreenRect().Intersect(client);
  }
  // The window's first rows (a list's top, a text's whole box) lie within the visible rectangle.
  static ::testing::AssertionResult InView(wxWindow* window, const wxRect& visible)
  {
    if (!window)
      return ::testing::AssertionFailure() << "not shown";
    wxRect rect = window->GetScreenRect();
    rect.height = std::min(rect.height, 60);
    if (rect.width <= 0 || rect.height <= 0 || !visible.Contains(rect))
      return ::testing::AssertionFailure()
             << window->GetName() << " at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
             << " outside " << visible.x << "," << visible.y << " " << visible.width << "x" << visible.height;
    return ::testing::AssertionSuccess();
  }
  // A picture of the window as the display shows it, in the artefacts folder.
  void SaveShot(const std::string& name) const
  {
    frame->Refresh();
    frame->Update();
    Settle();
    EXPECT_NE("", geometry::SaveScreenshot(frame.get(), "panel-" + name)) << name;
  }
  // The labels of the item's children, in the tree's order.
  std::vector<std::string> ChildLabels(const wxTreeItemId& parent) const
  {
    std::vector<std::string> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie))
      labels.push_back(tree->GetItemText(c).utf8_string());
    return labels;
  }
  // The labels of the type item's subtypes (its "Children" and "References" folders left out).
  std::vector<std::string> Subtypes(const wxTreeItemId& type) const
  {
    std::vector<std::string> labels = ChildLabels(type);
    labels.erase(std::remove_if(labels.begin(), labels.end(),
                                [](const std::string& l) { return l == "Children" || l == "References"; }),
                 labels.end());
    return labels;
  }
  // The item lies within the tree's visible rectangle, and the tree within the window's client area.
  ::testing::AssertionResult ItemInView(const wxTreeItemId& item) const
  {
    wxRect rect;
    if (!tree->GetBoundingRect(item, rect, true))
      return ::testing::AssertionFailure() << "no rectangle for the item";
    if (!wxRect(tree->GetClientSize()).Contains(rect))
      return ::testing::AssertionFailure()
             << "item at y " << rect.y << " outside the tree's " << tree->GetClientSize().y;
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    if (!client.Contains(tree->GetScreenRect()))
      return ::testing::AssertionFailure() << "the tree reaches beyond the window";
    return ::testing::AssertionSuccess();
  }

  // The sub-folder of that kind ("Variable", "Object", ...) of the item's "Children" folder.
  wxTreeItemId ChildFolder(const wxTreeItemId& item, const std::string& kind) const
  {
    wxTreeItemIdValue cookie;
    wxTreeItemId children = tree->GetFirstChild(item, cookie);
    while (children.IsOk() && tree->GetItemText(children) != "Children")
      children = tree->GetNextChild(item, cookie);
    if (!children.IsOk())
      return children;
    for (wxTreeItemId c = tree->GetFirstChild(children, cookie); c.IsOk(); c = tree->GetNextChild(children, cookie))
      if (tree->GetItemText(c).utf8_string() == kind)
        return c;
    return wxTreeItemId();
  }

  ToolkitWarnings warnings; // from the window's start on
  wxTreeCtrl* tree = nullptr;
  wxScrolledWindow* column = nullptr;
};

TEST_F(PanelLayoutTest, EveryPanelShowsItsNamesAttributesAndUpdateWithoutScrolling)
{
  for (const Screen& screen : kScreens)
  {
    Resize(screen.frame);
    for (const PanelKind& kind : PanelKinds())
    {
      SCOPED_TRACE(std::string(screen.name) + " " + kind.name);
      const wxTreeItemId item = Item(kind.item);
      ASSERT_TRUE(item.IsOk());
      tree->SelectItem(item);
      Settle();
      const wxRect visible = VisibleColumn();
      const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
      EXPECT_TRUE(InView(wxWindow::FindWindowById(wxFrameMain::ID_BUTTON_UPDATE, frame.get()), client));
      if (std::string(kind.name) != "reference") // a reference has no names of its own
      {
        EXPECT_TRUE(InView(Shown(frame.get(), wxPanelNode::ID_TEXTCTRL1), visible)) << "Browse Name";
        EXPECT_TRUE(InView(Shown(frame.get(), wxPanelNode::ID_TEXTCTRL2), visible)) << "Display Name";
      }
      for (int* id : kind.attributes)
        EXPECT_TRUE(InView(Shown(frame.get(), *id), visible));
      if (screen.frame.x == 1366)
        SaveShot(kind.name);
    }
  }
}

TEST_F(PanelLayoutTest, ANodeTheProgramSelectsIsScrolledIntoTheTreesView)
{
  Resize(kScreens[0].frame);
  // Find Node: a node deep in the standard folders, far below the first screen of the tree once
  // the data types above it are open.
  tree->ExpandAllChildren(FindItem("DataTypes"));
  tree->ScrollTo(FindItem("ObjectTypes"));
  Settle();
  frame->FindNodeSelected("2256", toWxString(OPCUtils::OPCUA_NAMESPACE_URI)); // Server/ServerStatus
  Settle();
  ASSERT_EQ("ServerStatus", tree->GetItemText(tree->GetSelection()).utf8_string());
  EXPECT_GT(tree->GetScrollPos(wxVERTICAL), 0);
  EXPECT_TRUE(ItemInView(tree->GetSelection()));

  // The reselection after an Update of a user node, with the tree scrolled away from it.
  const wxTreeItemId device = FindItem("IOLinkDeviceType");
  ASSERT_TRUE(device.IsOk());
  tree->SelectItem(device);
  tree->ScrollTo(FindItem("ServerStatus"));
  Settle();
  wxTEST_DIALOG(frame->ApplyNodeEdits(), ExpectMessage("Successfully updated.", "Update"));
  Settle();
  ASSERT_EQ("IOLinkDeviceType", tree->GetItemText(tree->GetSelection()).utf8_string());
  EXPECT_TRUE(ItemInView(tree->GetSelection()));
}

TEST_F(PanelLayoutTest, AnUpdateOfAChildKeepsItsTypeInItsPlace)
{
  // A new type goes first below its base type; a variable of it gets a numeric data type.
  wxTEST_DIALOG(Popup(FindItem("BaseObjectType"), wxFrameMain::kPopupAdd), AcceptNodeId());
  ASSERT_TRUE(tree->GetSelection().IsOk());
  const std::string typeLabel = tree->GetItemText(tree->GetSelection()).utf8_string();
  const std::string typeId =
    OPCUtils::GetStringId(OPCItemData<void>::From(tree->GetItemData(tree->GetSelection()))->GetNode());
  const std::vector<std::string> types = Subtypes(FindItem("BaseObjectType"));
  ASSERT_EQ(typeLabel, types.front());
  wxTEST_DIALOG(Popup(ChildFolder(FindItem(typeLabel), "Variable"), wxFrameMain::kPopupAdd), AcceptNodeId());
  auto* variable =
    dynamic_cast<VariableDesign*>(OPCItemData<void>::From(tree->GetItemData(tree->GetSelection()))->GetNode());
  ASSERT_NE(nullptr, variable);
  const std::string id = OPCUtils::GetStringId(variable);
  OPCUtils::SetDataType(variable, std::to_string(uasdk::OpcUaId_Double), OPCUtils::OPCUA_NAMESPACE_URI,
                        NodeIdTypeNumeric);
  ASSERT_TRUE(frame->GetNodesetMgr()->GetCompiler()->UpdateNode(variable, NodeTypeChildVariable));
  frame->FindNodeSelected(id, kIOLink);

  // An update the address space takes, and one it refuses (the node is gone from it), after which
  // the model is rebuilt from the address space.
  wxTEST_DIALOG(frame->ApplyNodeEdits(), ExpectMessage("Successfully updated.", "Update"));
  EXPECT_EQ(types, Subtypes(FindItem("BaseObjectType")));
  auto* manager = dynamic_cast<DazozuzoDivozozOzu*>(frame->GetNodesetMgr().get());
  ASSERT_NE(nullptr, manager);
  const uint16_t ns = static_cast<uint16_t>(manager->namespaceMap.at(kIOLink));
  ASSERT_TRUE(manager->GetAddressSpace()->RemoveNode(uasdk::NodeIdNumeric_t(ns, std::stoul(id)), true).IsGood());
  // The refusal names the node that is gone; the reselection after the rebuild does not find it.
  struct AnyMessage : wxExpectModalBase<wxMessageDialog, AnyMessage>
  {
    int OnInvoked(wxMessageDialog* /*dialog*/) const override { return wxID_OK; }
  };
  wxTEST_DIALOG(frame->ApplyNodeEdits(), AnyMessage(), AnyMessage().Optional());
  frame->FindNodeSelected(typeId, kIOLink);
  EXPECT_EQ(types, Subtypes(FindItem("BaseObjectType")));
  EXPECT_EQ(typeId, OPCUtils::GetStringId(OPCItemData<void>::From(tree->GetItemData(tree->GetSelection()))->GetNode()));
}

TEST_F(PanelLayoutTest, TheSplitIsEasyToGrabBesideTheTreesScrollBar)
{
  Resize(kScreens[0].frame);
  tree->ExpandAllChildren(FindItem("DataTypes"));
  Settle();
  auto* splitter = dynamic_cast<wxSplitterWindow*>(tree->GetParent());
  ASSERT_NE(nullptr, splitter);
  ASSERT_GT(tree->GetScrollThumb(wxVERTICAL), 0) << "the tree shows its scroll bar";
  // The panel column starts well beyond the toolkit's own handle to the right of the tree.
  const int handle = wxRendererNative::GetDefault().GetSplitterParams(splitter).widthSash;
  const int treeEnd = tree->GetRect().GetRight() + 1;
  const int columnStart = splitter->GetWindow2()->GetPosition().x;
  EXPECT_GE(columnStart - treeEnd, handle + 8);
  // A drag pressed right beside the tree's scroll bar, or right beside the column, moves the split.
  auto drag = [splitter](int x, int by) {
    const int before = splitter->GetSashPosition();
    auto send = [splitter](wxEventType type, int at, bool down) {
      wxMouseEvent event(type);
      event.m_x = at;
      event.m_y = 100;
      event.m_leftDown = down;
      event.SetEventObject(splitter);
      splitter->ProcessWindowEvent(event);
    };
    send(wxEVT_LEFT_DOWN, x, true);
    send(wxEVT_MOTION, x + by, true);
    send(wxEVT_LEFT_UP, x + by, false);
    Settle();
    return splitter->GetSashPosition() - before;
  };
  EXPECT_EQ(40, drag(treeEnd + 1, 40));
  EXPECT_EQ(-40, drag(splitter->GetWindow2()->GetPosition().x - 2, -40));
}

TEST_F(PanelLayoutTest, InASmallWindowTheColumnScrollsToTheEndOfEveryPanel)
{
  Resize(wxSize(1000, 420));
  for (const PanelKind& kind : PanelKinds())
  {
    SCOPED_TRACE(kind.name);
    tree->SelectItem(Item(kind.item));
    Settle();
    // The shown panel, on the canvas the column scrolls.
    wxWindow* shown = nullptr;
    for (wxWindow* canvas : column->GetChildren())
      for (wxWindow* child : canvas->GetChildren())
        if (child->IsShown())
          shown = child;
    ASSERT_NE(nullptr, shown);
    // The scrolled area holds the whole panel, however tall its rows make it.
    EXPECT_GE(column->GetVirtualSize().y, shown->GetBestSize().y);
    EXPECT_GE(shown->GetSize().y, shown->GetBestSize().y);
  }
}

TEST_F(PanelLayoutTest, TheWheelScrollsTheColumnWhereAListHasNothingLeftToScroll)
{
  // A small window: the property's panel is taller than the column.
  Resize(wxSize(1000, 420));
  tree->SelectItem(Item(PanelKinds()[8].item));
  Settle();
  ASSERT_GT(column->GetVirtualSize().y, column->GetClientSize().y);
  auto wheel = [this](wxWindow* over, int rotation) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(over);
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    over->GetEventHandler()->ProcessEvent(event);
    int x = 0;
    int y = 0;
    column->GetViewStart(&x, &y);
    return y;
  };
  // Over a label, and over a list without rows (a property has no children): the column moves down
  // and back up.
  wxWindow* label = Shown(frame.get(), wxPanelInstance::ID_STATICTEXT2);
  ASSERT_NE(nullptr, label);
  EXPECT_GT(wheel(label, -120), 0);
  EXPECT_EQ(0, wheel(label, 120));
  auto* empty = dynamic_cast<wxListView*>(Shown(frame.get(), wxPanelNode::ID_LISTVIEW1));
  ASSERT_NE(nullptr, empty);
  ASSERT_EQ(0, empty->GetItemCount());
  EXPECT_FALSE(ColumnWheel::ControlCanScroll(empty, column, false));
  EXPECT_GT(wheel(empty, -120), 0);
  EXPECT_EQ(0, wheel(empty, 120));

  // A list with rows below its bottom keeps the wheel until it has shown them.
  tree->SelectItem(Item(
    [](const OPCItemData<void>& d, const std::string& l) { return Is(d, NodeTypeObjectType) && l == "ServerType"; }));
  Settle();
  auto* children = dynamic_cast<wxListView*>(Shown(frame.get(), wxPanelNode::ID_LISTVIEW1));
  ASSERT_NE(nullptr, children);
  ASSERT_GT(children->GetItemCount(), children->GetCountPerPage());
  EXPECT_TRUE(ColumnWheel::ControlCanScroll(children, column, false));
  EXPECT_FALSE(ColumnWheel::ControlCanScroll(children, column, true));
  EXPECT_EQ(0, wheel(children, -120));
  // At its top it hands the upward wheel on to the column.
  column->Scroll(0, 10);
  EXPECT_LT(wheel(children, 120), 10);
}

} // namespace
