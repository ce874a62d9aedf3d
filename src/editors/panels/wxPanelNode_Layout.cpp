// The common node panel's controls, their ids and their sizers.
#include "editors/panels/wxPanelNode.h"

#include "editors/panels/PanelRows.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Builds the common node panel's controls and sizers, and gives its controls their ids. The static
// ids stay 0 until AllocateIds gives them fresh toolkit ids, and the constructor calls it before
// BuildLayout reads them. BuildLayout stacks four parts from top to bottom. First comes the node
// details box (names, write mask, node id line, extension XML), then an empty attributes sizer
// that AddAttributes fills. The children, fields and references list panels come last, each
// wrapped in a sizer of its own so that HideListPanel can show or hide it alone.
int wxPanelNode::ID_STATICTEXT1 = 0;
int wxPanelNode::ID_TEXTCTRL1 = 0;
int wxPanelNode::ID_STATICTEXT5 = 0;
int wxPanelNode::ID_TEXTCTRL2 = 0;
int wxPanelNode::ID_STATICTEXT8 = 0;
int wxPanelNode::ID_TEXTCTRL6 = 0;
int wxPanelNode::ID_STATICTEXT10 = 0;
int wxPanelNode::ID_CHECKLISTBOX1 = 0;
int wxPanelNode::ID_STATICTEXT11 = 0;
int wxPanelNode::ID_STATICTEXT6 = 0;
int wxPanelNode::ID_COMBOBOX1 = 0;
int wxPanelNode::ID_TEXTCTRL3 = 0;
int wxPanelNode::ID_STATICTEXT7 = 0;
int wxPanelNode::ID_TEXTCTRL4 = 0;
int wxPanelNode::ID_TEXTCTRL5 = 0;
int wxPanelNode::ID_STATICTEXT2 = 0;
int wxPanelNode::ID_LISTVIEW1 = 0;
int wxPanelNode::ID_PANEL2 = 0;
int wxPanelNode::ID_STATICTEXT4 = 0;
int wxPanelNode::ID_LISTVIEW3 = 0;
int wxPanelNode::ID_PANEL1 = 0;
int wxPanelNode::ID_STATICTEXT3 = 0;
int wxPanelNode::ID_LISTVIEW2 = 0;
int wxPanelNode::ID_PANEL3 = 0;

void wxPanelNode::AllocateIds()
{
  // The ids are shared by every panel, so the flag makes later constructor calls keep them;
  // handing out new ids again would leave panels built earlier with ids that no longer match these
  // members.
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  // Each member gets its own wxNewId value, so no two controls share an id.
  for (int* id :
       {&ID_STATICTEXT1,  &ID_TEXTCTRL1,     &ID_STATICTEXT5,  &ID_TEXTCTRL2,   &ID_STATICTEXT8, &ID_TEXTCTRL6,
        &ID_STATICTEXT10, &ID_CHECKLISTBOX1, &ID_STATICTEXT11, &ID_STATICTEXT6, &ID_COMBOBOX1,   &ID_TEXTCTRL3,
        &ID_STATICTEXT7,  &ID_TEXTCTRL4,     &ID_TEXTCTRL5,    &ID_STATICTEXT2, &ID_LISTVIEW1,   &ID_PANEL2,
        &ID_STATICTEXT4,  &ID_LISTVIEW3,     &ID_PANEL1,       &ID_STATICTEXT3, &ID_LISTVIEW2,   &ID_PANEL3})
    *id = wxNewId();
}

namespace {
// The write-mask items; item i stands for bit i of the attribute write mask.
const char* const kWriteMaskLabels[wxPanelNode::WRITE_MASK_BITS] = {"AccessLevel",
                                                                    "ArrayDimensions",
                                                                    "BrowseName",
                                                                    "ContainsNoLoops",
                                                                    "DataType",
                                                                    "Description",
                                                                    "DisplayName",
                                                                    "EventNotifier",
                                                                    "Executable",
                                                                    "Historizing",
                                                                    "InverseName",
                                                                    "IsAbstract",
                                                                    "MinimumSamplingInterval",
                                                                    "NodeClass",
                                                                    "NodeId",
                                                                    "Symmetric",
                                                                    "UserAccessLevel",
                                                                    "UserExecutable",
                                                                    "UserWriteMask",
                                                                    "ValueRank",
                                                                    "WriteMask",
                                                                    "ValueForVariableType"};

// The least height of a list below the node details: a heading and a few rows.
constexpr int kListMinHeight = 110;

// A list with its caption above it, on a panel of its own.
wxPanel* MakeListPanel(wxWindow* parent, int panelId, int labelId, const wxString& caption, wxListView*& list,
                       int listId, long listStyle)
{
  // Caption and list sit on one panel, so showing or hiding that panel through its sizer takes
  // both at once.
  wxPanel* panel = new wxPanel(parent, panelId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(panel, labelId, caption), 0, wxALL | wxALIGN_LEFT, 3);
  list = new wxListView(panel, listId, wxDefaultPosition, wxDefaultSize, listStyle);
  // A modest minimum: the list takes the height the panel column has left, and scrolls its rows.
  list->SetMinSize(wxSize(200, kListMinHeight));
  // Proportion 1 with wxEXPAND gives the list all of the panel's height beyond the caption's
  // natural height.
  sizer->Add(list, 1, wxALL | wxEXPAND, 3);
  panel->SetSizer(sizer);
  return panel;
}
} // namespace

// The id, position and size arguments are ignored. Create gets wxID_ANY and the defaults, as the
// header states.
wxPanelNode::wxPanelNode(wxWindow* parent, int /*id*/, const wxPoint& /*pos*/, const wxSize& /*size*/)
{
  AllocateIds();
  // AllocateIds must run first, because BuildLayout passes the static ids to every control it
  // makes.
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  BuildLayout();
  // Binding only works after BuildLayout, since childrenListViewCtrl is null until then.
  childrenListViewCtrl->Bind(wxEVT_LIST_ITEM_ACTIVATED, &wxPanelNode::OnchildrenListViewCtrlItemActivated, this);
}

wxPanelNode::~wxPanelNode() = default;

void wxPanelNode::BuildLayout()
{
  m_mainSizer = new wxBoxSizer(wxVERTICAL);

  // Controls of the details box are made as children of its static box, and the rows helper places
  // them there.
  m_detailsSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Node Details"));
  wxStaticBox* details = m_detailsSizer->GetStaticBox();
  PanelRows rows(details);
  txtBrowseName = new wxTextCtrl(details, ID_TEXTCTRL1, wxEmptyString);
  rows.Add(ID_STATICTEXT1, _("Browse Name"), txtBrowseName, nullptr, wxSize(150, 21));
  txtDisplayName = new wxTextCtrl(details, ID_TEXTCTRL2, wxEmptyString);
  rows.Add(ID_STATICTEXT5, _("Display Name"), txtDisplayName, nullptr, wxSize(150, 21));
  txtDescription = new wxTextCtrl(details, ID_TEXTCTRL6, wxEmptyString);
  rows.Add(ID_STATICTEXT8, _("Description"), txtDescription);

  // Item i stands for bit i. PopulateData reads item n from mask[size-1-n], and UpdateData's
  // bitset::to_string writes bit 0 last. So in a 22-character mask ending in "01", only
  // AccessLevel is checked.
  wxArrayString maskLabels;
  for (const char* label : kWriteMaskLabels)
    maskLabels.Add(wxGetTranslation(label));
  chkListWriteMask =
    new wxCheckListBox(details, ID_CHECKLISTBOX1, wxDefaultPosition, wxSize(160, 40), maskLabels, wxLB_ALWAYS_SB);
  // Wide enough for the longest item beside an ordinary scroll bar, and high enough for three rows.
  chkListWriteMask->SetMinSize(wxSize(250, 78));
  rows.Add(ID_STATICTEXT10, _("Write Mask"), chkListWriteMask,
           new wxStaticText(details, ID_STATICTEXT11, wxEmptyString, wxDefaultPosition, wxSize(100, -1)),
           wxSize(PanelRows::LABEL_WIDTH, -1), 0);

  // Node id on the left, namespace on the right, in one line.
  wxBoxSizer* idLine = new wxBoxSizer(wxHORIZONTAL);
  cmbNodeIdType = new wxChoice(details, ID_COMBOBOX1);
  // PopulateData selects an item by the NodeIdType value cast to int, so this order has to follow
  // that enumeration from NodeIdTypeNumeric to NodeIdTypeOpaque.
  for (const char* kind : {"Numeric", "String", "GUID", "Opaque"})
    cmbNodeIdType->Append(kind);
  idLine->Add(cmbNodeIdType, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  // The identifier is shown only: it is read-only here, and Init always disables the kind choice.
  txtNodeId = new wxTextCtrl(details, ID_TEXTCTRL3, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  idLine->Add(txtNodeId, 1, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  idLine->Add(PanelRows::MakeLabel(details, ID_STATICTEXT7, _("Namespace"), wxSize(80, 21)), 0,
              wxALL | wxALIGN_CENTER_VERTICAL, 3);
  // The namespace is both read-only and disabled, and Init never enables it.
  txtNamespace = new wxTextCtrl(details, ID_TEXTCTRL4, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  txtNamespace->Disable();
  idLine->Add(txtNamespace, 2, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  rows.Add(ID_STATICTEXT6, _("Node Id"), idLine, nullptr, wxSize(150, 21));
  m_detailsSizer->Add(rows.Sizer(), 0, wxEXPAND, 0);

  // Init shows or hides this box by OPCUtils::SUPPORT_EXTENSIONS, so it is built in every case.
  m_extensionsSizer = new wxStaticBoxSizer(wxHORIZONTAL, details, _("Extensions XML"));
  txtExtensionsXML = new wxTextCtrl(
    m_extensionsSizer->GetStaticBox(), ID_TEXTCTRL5, wxEmptyString, wxDefaultPosition, wxSize(930, 103),
    wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB | wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER);
  // The text takes the box's width; it needs no more than a modest width of its own.
  txtExtensionsXML->SetMinSize(wxSize(200, 103));
  m_extensionsSizer->Add(txtExtensionsXML, 1, wxALL | wxEXPAND, 3);
  m_detailsSizer->Add(m_extensionsSizer, 0, wxALL | wxEXPAND, 3);
  m_mainSizer->Add(m_detailsSizer, 0, wxALL | wxEXPAND, 3);

  // The owning panel's attribute rows (AddAttributes) come between the details and the lists.
  m_attributesSizer = new wxBoxSizer(wxVERTICAL);
  // The sizer starts with proportion 0, so it takes no spare height until AddAttributes adds a
  // window with a proportion above 0.
  m_mainSizer->Add(m_attributesSizer, 0, wxEXPAND, 0);

  // The three lists share the height below the details.
  m_childrenPanel = MakeListPanel(this, ID_PANEL2, ID_STATICTEXT2, _("Children"), childrenListViewCtrl, ID_LISTVIEW1,
                                  wxLC_REPORT | wxLC_SINGLE_SEL);
  childrenListViewCtrl->AppendColumn(_("Name"), wxLIST_FORMAT_LEFT, 300);
  childrenListViewCtrl->AppendColumn(_("Type Definition"), wxLIST_FORMAT_LEFT, 200);
  childrenListViewCtrl->AppendColumn(_("Data Type"), wxLIST_FORMAT_LEFT, 300);
  // HideListPanel is given this sizer with m_childrenPanel, and the outer sizer keeps its slot in
  // m_mainSizer whether the panel is shown or not.
  m_childrenSizer = new wxBoxSizer(wxVERTICAL);
  m_childrenSizer->Add(m_childrenPanel, 1, wxEXPAND, 0);
  // All three list sizers have proportion 1, so the shown lists split the height left below the
  // details and attributes equally, apart from the references cap.
  m_mainSizer->Add(m_childrenSizer, 1, wxEXPAND, 0);

  m_fieldsPanel = MakeListPanel(this, ID_PANEL1, ID_STATICTEXT4, _("Fields (Right-click below to add/edit fields)"),
                                fieldsListViewCtrl, ID_LISTVIEW3, wxLC_REPORT | wxLC_SINGLE_SEL);
  m_fieldsSizer = new wxBoxSizer(wxVERTICAL);
  m_fieldsSizer->Add(m_fieldsPanel, 1, wxEXPAND, 0);
  m_mainSizer->Add(m_fieldsSizer, 1, wxEXPAND, 0);

  m_referencesPanel =
    MakeListPanel(this, ID_PANEL3, ID_STATICTEXT3, _("References"), referencesListViewCtrl, ID_LISTVIEW2, wxLC_REPORT);
  // At most 200 pixels high: the references take that and leave the rest to the other lists.
  referencesListViewCtrl->SetMaxSize(wxSize(-1, 200));
  // The panel's cap is its sizer's minimum height, less the list's 110-pixel minimum, plus the
  // list's 200-pixel maximum. This leaves room for caption and borders. With a sizer minimum of
  // 140, for example, the cap is 140 - 110 + 200 = 230.
  m_referencesPanel->SetMaxSize(wxSize(-1, m_referencesPanel->GetSizer()->GetMinSize().y - kListMinHeight + 200));
  referencesListViewCtrl->AppendColumn(_("Reference Type"), wxLIST_FORMAT_LEFT, 300);
  referencesListViewCtrl->AppendColumn(_("Target"), wxLIST_FORMAT_LEFT, 300);
  // SetReferenceItemNodeValues fills this column with "Inverse" or "Forward".
  referencesListViewCtrl->AppendColumn(_("Direction"), wxLIST_FORMAT_LEFT, 300);
  m_referencesSizer = new wxBoxSizer(wxVERTICAL);
  m_referencesSizer->Add(m_referencesPanel, 1, wxEXPAND, 0);
  m_mainSizer->Add(m_referencesSizer, 1, wxEXPAND, 0);

  // No fixed least size: the panel is as small as its shown rows, which change with every node.
  SetSizer(m_mainSizer);
}

void wxPanelNode::AddAttributes(wxWindow* attributes, int proportion)
{
  // Each call appends below the windows added before it, with wxEXPAND across the full width.
  m_attributesSizer->Add(attributes, proportion, wxEXPAND, 0);
  // One proportional window is enough to set the whole attributes sizer to proportion 1. It then
  // shares the spare height with the lists, and nothing sets it back to 0.
  if (proportion > 0)
    m_mainSizer->GetItem(m_attributesSizer)->SetProportion(1);
}
