// The method panel's controls and sizers.
#include "editors/panels/wxPanelMethod.h"
#include "editors/panels/PanelRows.h"
#include "editors/panels/wxPanelNode.h"

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

int wxPanelMethod::ID_CUSTOM1 = 0;
int wxPanelMethod::ID_STATICTEXT4 = 0;
int wxPanelMethod::ID_CHECKBOX1 = 0;
int wxPanelMethod::ID_STATICTEXT2 = 0;
int wxPanelMethod::ID_LISTVIEW_INPUT = 0;
int wxPanelMethod::ID_STATICTEXT3 = 0;
int wxPanelMethod::ID_LISTVIEW_OUTPUT = 0;
int wxPanelMethod::ID_POPUP_ADD = 0;
int wxPanelMethod::ID_POPUP_EDIT = 0;
int wxPanelMethod::ID_POPUP_DELETE = 0;

void wxPanelMethod::AllocateIds()
{
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  for (int* id : {&ID_CUSTOM1, &ID_STATICTEXT4, &ID_CHECKBOX1, &ID_STATICTEXT2, &ID_LISTVIEW_INPUT, &ID_STATICTEXT3,
                  &ID_LISTVIEW_OUTPUT, &ID_POPUP_ADD, &ID_POPUP_EDIT, &ID_POPUP_DELETE})
    *id = wxNewId();
}

namespace {

const int kBorder = 5;

wxListView* ArgumentList(wxWindow* parent, int id, const wxSize& size, long extraStyle, const wxString& name)
{
  wxListView* list = new wxListView(parent, id, wxDefaultPosition, size, wxLC_REPORT | wxLC_SINGLE_SEL | extraStyle,
                                    wxDefaultValidator, name);
  // The lists take the room there is; a few rows at least.
  list->SetMinSize(wxSize(200, 110));
  list->AppendColumn(_("Name"), wxLIST_FORMAT_LEFT, 150);
  list->AppendColumn(_("Type"), wxLIST_FORMAT_LEFT, 150);
  list->AppendColumn(_("Description"), wxLIST_FORMAT_LEFT, 200);
  list->AppendColumn(_("ValueRank"), wxLIST_FORMAT_LEFT, 100);
  list->AppendColumn(_("ArrayDimension"), wxLIST_FORMAT_LEFT, 100);
  return list;
}

wxStaticText* ListCaption(wxWindow* parent, int id, const wxString& text, const wxString& name)
{
  wxStaticText* caption = new wxStaticText(parent, id, text, wxDefaultPosition, wxDefaultSize, wxBORDER_RAISED, name);
  caption->SetMinSize(wxSize(-1, 21));
  caption->SetMaxSize(wxSize(-1, 21));
  return caption;
}

} // namespace

wxPanelMethod::wxPanelMethod(wxWindow* parent, int /*id*/, const wxPoint& /*pos*/, const wxSize& /*size*/)
{
  AllocateIds();
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE,
         _T("wxID_ANY"));
  SetMinSize(wxSize(150, -1));
  BuildLayout();

  // wxGTK's list control sends an item right click and then a context-menu event for a click on a
  // row, the context-menu event alone for the empty area, and a column right click for a heading.
  // The row click only selects the row; the context menu opens the popup once.
  for (wxListView* list : {listInput, listOutput})
    list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &wxPanelMethod::OnListItemRightClick, this);
  listInput->Bind(wxEVT_CONTEXT_MENU, &wxPanelMethod::OnlistInputItemRClick, this);
  listInput->Bind(wxEVT_LIST_COL_RIGHT_CLICK, &wxPanelMethod::OnlistInputItemRClick, this);
  listOutput->Bind(wxEVT_CONTEXT_MENU, &wxPanelMethod::OnlistOutputItemRClick, this);
  listOutput->Bind(wxEVT_LIST_COL_RIGHT_CLICK, &wxPanelMethod::OnlistOutputItemRClick, this);
}

wxPanelMethod::~wxPanelMethod() = default;

void wxPanelMethod::BuildLayout()
{
  wxGridBagSizer* panelSizer = new wxGridBagSizer(0, 0);
  wxBoxSizer* rows = new wxBoxSizer(wxVERTICAL);

  pnlNode = new wxPanelNode(this, ID_CUSTOM1);
  rows->Add(pnlNode, 1, wxEXPAND, 0);

  // The method's flag and argument lists sit right below the node details, above the references;
  // the two lists share the height that is left with the references.
  wxPanel* attributes = new wxPanel(pnlNode, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  wxBoxSizer* attributeRows = new wxBoxSizer(wxVERTICAL);
  PanelRows flagRow(attributes);
  chkNonExecutable = new wxCheckBox(attributes, ID_CHECKBOX1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, _T("ID_CHECKBOX1"));
  chkNonExecutable->SetValue(false);
  flagRow.Add(ID_STATICTEXT4, _("Non-Executable"), chkNonExecutable, nullptr, wxSize(PanelRows::LABEL_WIDTH, -1), 0)
    ->SetName(_T("ID_STATICTEXT4"));
  attributeRows->Add(flagRow.Sizer(), 0, wxEXPAND, 0);

  wxBoxSizer* listsRow = new wxBoxSizer(wxHORIZONTAL);
  wxBoxSizer* inputBox = new wxBoxSizer(wxVERTICAL);
  inputBox->Add(ListCaption(attributes, ID_STATICTEXT2, _(" INPUT Parameters"), _T("ID_STATICTEXT2")), 0,
                wxALL | wxEXPAND, kBorder);
  listInput = ArgumentList(attributes, ID_LISTVIEW_INPUT, wxSize(405, 190), 0, _T("ID_LISTVIEW_INPUT"));
  inputBox->Add(listInput, 1, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, kBorder);
  listsRow->Add(inputBox, 1, wxEXPAND, 0);
  wxBoxSizer* outputBox = new wxBoxSizer(wxVERTICAL);
  outputBox->Add(ListCaption(attributes, ID_STATICTEXT3, _(" OUTPUT Parameters"), _T("ID_STATICTEXT3")), 0,
                 wxALL | wxEXPAND, kBorder);
  listOutput =
    ArgumentList(attributes, ID_LISTVIEW_OUTPUT, wxSize(405, 225), wxHSCROLL | wxVSCROLL, _T("ID_LISTVIEW_OUTPUT"));
  outputBox->Add(listOutput, 1, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, kBorder);
  listsRow->Add(outputBox, 1, wxEXPAND, 0);
  attributeRows->Add(listsRow, 1, wxEXPAND, 0);
  attributes->SetSizer(attributeRows);
  pnlNode->AddAttributes(attributes, 1);

  panelSizer->Add(rows, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND, 0);
  panelSizer->AddGrowableCol(0);
  panelSizer->AddGrowableRow(0);
  SetSizer(panelSizer);
}
