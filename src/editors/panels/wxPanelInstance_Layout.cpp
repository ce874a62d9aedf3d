// The instance panel's controls and sizers.
#include "editors/panels/wxPanelInstance.h"
#include "editors/panels/PanelRows.h"
#include "editors/panels/wxPanelNode.h"

#include <wx/button.h>

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

// Every id starts at 0 and gets its real value from AllocateIds, which the constructor calls
// before any control is created or bound.
int wxPanelInstance::ID_CUSTOM1 = 0;
int wxPanelInstance::ID_lblTypeDefinition = 0;
int wxPanelInstance::ID_TEXTCTRL2 = 0;
int wxPanelInstance::ID_BUTTON1 = 0;
int wxPanelInstance::ID_STATICTEXT8 = 0;
int wxPanelInstance::ID_STATICTEXT4 = 0;
int wxPanelInstance::ID_TEXTCTRL3 = 0;
int wxPanelInstance::ID_BUTTON2 = 0;
int wxPanelInstance::ID_STATICTEXT9 = 0;
int wxPanelInstance::ID_STATICTEXT2 = 0;
int wxPanelInstance::ID_COMBOBOX1 = 0;
int wxPanelInstance::ID_STATICTEXT7 = 0;
int wxPanelInstance::ID_STATICTEXT1 = 0;
int wxPanelInstance::ID_TEXTCTRL1 = 0;
int wxPanelInstance::ID_STATICTEXT5 = 0;
int wxPanelInstance::ID_STATICTEXT3 = 0;
int wxPanelInstance::ID_cboModeling = 0;
int wxPanelInstance::ID_STATICTEXT6 = 0;
int wxPanelInstance::ID_STATICTEXT11 = 0;
int wxPanelInstance::ID_RADIOBUTTON1 = 0;
int wxPanelInstance::ID_RADIOBUTTON2 = 0;
int wxPanelInstance::ID_TEXTCTRL4 = 0;
int wxPanelInstance::ID_STATICTEXT10 = 0;
int wxPanelInstance::ID_STATICTEXT12 = 0;
int wxPanelInstance::ID_CHECKLISTBOX1 = 0;
int wxPanelInstance::ID_STATICTEXT14 = 0;
int wxPanelInstance::ID_STATICTEXT13 = 0;
int wxPanelInstance::ID_CHECKBOX1 = 0;
int wxPanelInstance::ID_STATICTEXT15 = 0;
int wxPanelInstance::ID_TEXTCTRL5 = 0;
int wxPanelInstance::ID_STATICTEXT16 = 0;

// Assigns ids once per process: the static flag makes later panels reuse the ids the first one
// drew, so all panels share one set. The constructor must call this before BuildLayout and the
// Bind calls, or every control would get id 0.
void wxPanelInstance::AllocateIds()
{
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  // Each listed member receives its own wxNewId value, in the order written.
  for (int* id :
       {&ID_CUSTOM1,       &ID_lblTypeDefinition, &ID_TEXTCTRL2,    &ID_BUTTON1,     &ID_STATICTEXT8,  &ID_STATICTEXT4,
        &ID_TEXTCTRL3,     &ID_BUTTON2,           &ID_STATICTEXT9,  &ID_STATICTEXT2, &ID_COMBOBOX1,    &ID_STATICTEXT7,
        &ID_STATICTEXT1,   &ID_TEXTCTRL1,         &ID_STATICTEXT5,  &ID_STATICTEXT3, &ID_cboModeling,  &ID_STATICTEXT6,
        &ID_STATICTEXT11,  &ID_RADIOBUTTON1,      &ID_RADIOBUTTON2, &ID_TEXTCTRL4,   &ID_STATICTEXT10, &ID_STATICTEXT12,
        &ID_CHECKLISTBOX1, &ID_STATICTEXT14,      &ID_STATICTEXT13, &ID_CHECKBOX1,   &ID_STATICTEXT15, &ID_TEXTCTRL5,
        &ID_STATICTEXT16})
    *id = wxNewId();
}

namespace {

// The right-hand gap between controls that share one row cell.
const int kBorder = 5;
const int kLabelWidth = PanelRows::LABEL_WIDTH;

// Builds an empty text that fills a row's third column when the row has no hint. It is given its
// id and name like the other controls, so it can be found and hidden along with its row.
wxStaticText* Blank(wxWindow* parent, int id, const wxString& name)
{
  return new wxStaticText(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, name);
}

// A control whose given width is both its minimum and its maximum width.
template <class T>
T* FixedWidth(T* control, int width)
{
  // A height of -1 constrains only the width, so the sizer still picks the height.
  control->SetMinSize(wxSize(width, -1));
  control->SetMaxSize(wxSize(width, -1));
  return control;
}

// Packs several windows into one row cell, left to right. Each window keeps its own size
// (proportion 0), is centred vertically and has kBorder to its right.
wxBoxSizer* Controls(std::initializer_list<wxWindow*> items)
{
  wxBoxSizer* box = new wxBoxSizer(wxHORIZONTAL);
  for (wxWindow* item : items)
    box->Add(item, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, kBorder);
  return box;
}

// A row's label, named after its id as the other controls are; at least as wide as the label
// column, wider when its text needs it.
wxStaticText* Named(wxStaticText* label, const wxString& name)
{
  label->SetName(name);
  // If the label column is 120 wide and the text needs 150, the minimum becomes 150. A short text
  // still gets 120, so the control columns line up.
  label->SetMinSize(wxSize(std::max(kLabelWidth, label->GetBestSize().GetWidth()), -1));
  return label;
}

} // namespace

// The id, position and size arguments are ignored: the panel is always created with wxID_ANY and
// default geometry. The order of steps matters: ids first, then the window, then the controls, and
// only then the bindings on ids that now exist.
wxPanelInstance::wxPanelInstance(wxWindow* parent, int /*id*/, const wxPoint& /*pos*/, const wxSize& /*size*/)
{
  AllocateIds();
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, _T("wxID_ANY"));
  BuildLayout();

  Bind(wxEVT_BUTTON, &wxPanelInstance::OnbtnLookupClick, this, ID_BUTTON1);
  Bind(wxEVT_BUTTON, &wxPanelInstance::OnbtnDataTypeLookupClick, this, ID_BUTTON2);
  Bind(wxEVT_COMBOBOX, &wxPanelInstance::OncboValueRankDropdown, this, ID_COMBOBOX1);
  // Opening the value-rank list and picking an entry both run the same handler.
  Bind(wxEVT_COMBOBOX_DROPDOWN, &wxPanelInstance::OncboValueRankDropdown, this, ID_COMBOBOX1);
  Bind(wxEVT_RADIOBUTTON, &wxPanelInstance::OnradioDefaultValueNULLSelect, this, ID_RADIOBUTTON1);
  Bind(wxEVT_RADIOBUTTON, &wxPanelInstance::OnradioDefaultValueNotNULLSelect, this, ID_RADIOBUTTON2);
}

wxPanelInstance::~wxPanelInstance() = default;

void wxPanelInstance::BuildLayout()
{
  // A grid-bag sizer with no gaps and a single cell at (0,0). That cell's row and column are made
  // growable at the end, so the node panel fills the whole instance panel.
  m_panelSizer = new wxGridBagSizer(0, 0);

  m_nodeBox = new wxBoxSizer(wxHORIZONTAL);
  // The node panel is the parent of the attributes panel built below. It receives that panel
  // through AddAttributes once every row exists.
  pnlNode = new wxPanelNode(this, ID_CUSTOM1);
  m_nodeBox->Add(pnlNode, 1, wxEXPAND, 0);
  m_panelSizer->Add(m_nodeBox, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND, 0);

  // The instance attributes sit right below the node details, above the lists.
  wxPanel* attributes = new wxPanel(pnlNode, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  m_attributesBox = new wxBoxSizer(wxVERTICAL);
  // Collects the rows into one grid. Each Add takes the label id and text, the control or control
  // box, an optional third-column window and the label size, and it returns the label.
  PanelRows rows(attributes);
  // Default label size for every row; Named sets the real minimum width afterwards.
  const wxSize labelSize = wxDefaultSize;

  // Type definition: changed only through its lookup.
  txtTypeDefinition = FixedWidth(new wxTextCtrl(attributes, ID_TEXTCTRL2, wxEmptyString, wxDefaultPosition,
                                                wxDefaultSize, wxTE_READONLY, wxDefaultValidator, _T("ID_TEXTCTRL2")),
                                 300);
  // A fixed 32x21 button with exact fit, so the "..." stays small beside the 300-wide text.
  btnLookup = new wxButton(attributes, ID_BUTTON1, _("..."), wxDefaultPosition, wxSize(32, 21), wxBU_EXACTFIT,
                           wxDefaultValidator, _T("ID_BUTTON1"));
  // Named renames the returned label after its id, like the controls, and widens it to the label
  // column.
  lblTypeDefinition =
    Named(rows.Add(ID_lblTypeDefinition, _("Type Definition"), Controls({txtTypeDefinition, btnLookup}),
                   Blank(attributes, ID_STATICTEXT8, _T("ID_STATICTEXT8")), labelSize),
          _T("ID_lblTypeDefinition"));

  // Data type: changed only through its lookup.
  txtDataType = FixedWidth(new wxTextCtrl(attributes, ID_TEXTCTRL3, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                          wxDefaultValidator, _T("ID_TEXTCTRL3")),
                           300);
  btnDataTypeLookup = new wxButton(attributes, ID_BUTTON2, _("..."), wxDefaultPosition, wxSize(32, 21), wxBU_EXACTFIT,
                                   wxDefaultValidator, _T("ID_BUTTON2"));
  lblDataType = Named(rows.Add(ID_STATICTEXT4, _("DataType"), Controls({txtDataType, btnDataTypeLookup}),
                               Blank(attributes, ID_STATICTEXT9, _T("ID_STATICTEXT9")), labelSize),
                      _T("ID_STATICTEXT4"));

  // Because the combobox is read-only, only these six strings can be chosen, in this order.
  const wxString valueRanks[] = {_T("Scalar"),       _T("ScalarOrOneDimension"), _T("Any"), _T("OneOrMoreDimensions"),
                                 _T("OneDimension"), _T("ArrayWithDimension")};
  cboValueRank =
    FixedWidth(new wxComboBox(attributes, ID_COMBOBOX1, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              WXSIZEOF(valueRanks), valueRanks, wxCB_READONLY, wxDefaultValidator, _T("ID_COMBOBOX1")),
               300);
  // Kept in a variable because it joins the list of variable-only windows at the end.
  wxStaticText* valueRankBlank = Blank(attributes, ID_STATICTEXT7, _T("ID_STATICTEXT7"));
  lblValueRank =
    Named(rows.Add(ID_STATICTEXT2, _("Value Rank"), cboValueRank, valueRankBlank, labelSize, 0), _T("ID_STATICTEXT2"));

  txtArrayDimensions = FixedWidth(new wxTextCtrl(attributes, ID_TEXTCTRL1, wxEmptyString, wxDefaultPosition,
                                                 wxDefaultSize, 0, wxDefaultValidator, _T("ID_TEXTCTRL1")),
                                  300);
  // The hint takes the place of a blank in the row's third column.
  lblArrayDimensionsHint = new wxStaticText(attributes, ID_STATICTEXT5, _("CSV format e.g.: 5,6,3"), wxDefaultPosition,
                                            wxDefaultSize, 0, _T("ID_STATICTEXT5"));
  lblArrayDimensions =
    Named(rows.Add(ID_STATICTEXT1, _("Array Dimensions"), txtArrayDimensions, lblArrayDimensionsHint, labelSize, 0),
          _T("ID_STATICTEXT1"));

  // The modelling rule is built and filled but never shown.
  const wxString modellingRules[] = {_T("None"),
                                     _T("Mandatory"),
                                     _T("Optional"),
                                     _T("ExposesItsArray"),
                                     _T("CardinalityRestriction"),
                                     _T("MandatoryShared"),
                                     _T("OptionalPlaceholder"),
                                     _T("MandatoryPlaceholder")};
  cboModeling = FixedWidth(new wxComboBox(attributes, ID_cboModeling, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                          WXSIZEOF(modellingRules), modellingRules, wxCB_READONLY, wxDefaultValidator,
                                          _T("ID_cboModeling")),
                           300);
  wxStaticText* modelingBlank = Blank(attributes, ID_STATICTEXT6, _T("ID_STATICTEXT6"));
  lblModeling =
    Named(rows.Add(ID_STATICTEXT3, _("Modeling Rule"), cboModeling, modelingBlank, labelSize, 0), _T("ID_STATICTEXT3"));
  // Hides all three windows of the row. None of them is in m_variableRowWindows, so that list does
  // not bring them back.
  lblModeling->Hide();
  cboModeling->Hide();
  modelingBlank->Hide();

  // Default value: the two radio buttons form one group.
  radioDefaultValueNULL = new wxRadioButton(attributes, ID_RADIOBUTTON1, _("NULL"), wxDefaultPosition, wxSize(100, 21),
                                            wxRB_GROUP, wxDefaultValidator, _T("ID_RADIOBUTTON1"));
  // This button lacks wxRB_GROUP, so it joins the group the NULL button opened. It has no label;
  // the text box next to it holds the not-NULL value.
  radioDefaultValueNotNULL = new wxRadioButton(attributes, ID_RADIOBUTTON2, wxEmptyString, wxDefaultPosition,
                                               wxDefaultSize, 0, wxDefaultValidator, _T("ID_RADIOBUTTON2"));
  // Narrower than the 300 of the other fields, so the two radio buttons and the text share one
  // row.
  txtDefaultValue = FixedWidth(new wxTextCtrl(attributes, ID_TEXTCTRL4, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                              0, wxDefaultValidator, _T("ID_TEXTCTRL4")),
                               170);
  lblDefaultValueHint =
    new wxStaticText(attributes, ID_STATICTEXT10, _("(For scalar Numeric, Boolean and String only)"), wxDefaultPosition,
                     wxDefaultSize, 0, _T("ID_STATICTEXT10"));
  lblDefaultValue = Named(rows.Add(ID_STATICTEXT11, _("Default Value"),
                                   Controls({radioDefaultValueNULL, radioDefaultValueNotNULL, txtDefaultValue}),
                                   lblDefaultValueHint, labelSize),
                          _T("ID_STATICTEXT11"));

  // Access level: item i is bit i, stored as the character at position 5 - i.
  chkListAccessLevel = new wxCheckListBox(attributes, ID_CHECKLISTBOX1, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                          wxDefaultValidator, _T("ID_CHECKLISTBOX1"));
  // The order of Append fixes the bit of each item. For example, CurrentRead (item 0) and
  // HistoryRead (item 2) checked give positions 5 and 3, which is "000101".
  for (const char* item :
       {"CurrentRead", "CurrentWrite", "HistoryRead", "HistoryWrite", "StatusWrite", "TimestampWrite"})
    chkListAccessLevel->Append(wxGetTranslation(item));
  // At least 160x140 so the six items show; the width is capped at 160 while the height may grow.
  chkListAccessLevel->SetMinSize(wxSize(160, 140));
  chkListAccessLevel->SetMaxSize(wxSize(160, -1));
  wxStaticText* accessBlank = Blank(attributes, ID_STATICTEXT14, _T("ID_STATICTEXT14"));
  lblAccessLevel = Named(rows.Add(ID_STATICTEXT12, _("Access Level"), chkListAccessLevel, accessBlank, labelSize, 0),
                         _T("ID_STATICTEXT12"));

  chkHistorizing = new wxCheckBox(attributes, ID_CHECKBOX1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, _T("ID_CHECKBOX1"));
  // Historizing starts unchecked.
  chkHistorizing->SetValue(false);
  // This row has no third-column window (nullptr), so only its label and checkbox enter the
  // variable-only list.
  lblHistorizing =
    Named(rows.Add(ID_STATICTEXT13, _("Historizing"), chkHistorizing, nullptr, labelSize, 0), _T("ID_STATICTEXT13"));

  // The interval is right-aligned, as numbers usually are.
  txtMinSamplingInterval = FixedWidth(new wxTextCtrl(attributes, ID_TEXTCTRL5, wxEmptyString, wxDefaultPosition,
                                                     wxDefaultSize, wxTE_RIGHT, wxDefaultValidator, _T("ID_TEXTCTRL5")),
                                      300);
  wxStaticText* intervalBlank = Blank(attributes, ID_STATICTEXT16, _T("ID_STATICTEXT16"));
  lblMinSamplingInterval = Named(
    rows.Add(ID_STATICTEXT15, _("Minimum Sampling Interval"), txtMinSamplingInterval, intervalBlank, labelSize, 0),
    _T("ID_STATICTEXT15"));

  // The windows of the rows from Value Rank to Minimum Sampling Interval, blanks and hints
  // included. The Type Definition, DataType and modelling-rule rows are left out.
  m_variableRowWindows = {lblValueRank,
                          cboValueRank,
                          valueRankBlank,
                          lblArrayDimensions,
                          txtArrayDimensions,
                          lblArrayDimensionsHint,
                          lblDefaultValue,
                          radioDefaultValueNULL,
                          radioDefaultValueNotNULL,
                          txtDefaultValue,
                          lblDefaultValueHint,
                          lblAccessLevel,
                          chkListAccessLevel,
                          accessBlank,
                          lblHistorizing,
                          chkHistorizing,
                          lblMinSamplingInterval,
                          txtMinSamplingInterval,
                          intervalBlank};

  // Only valid once every rows.Add has run: the grid holds exactly the rows added before this
  // call.
  m_attributesGrid = rows.Sizer();
  m_attributesBox->Add(m_attributesGrid, 0, wxEXPAND, 0);
  // The attributes panel gets its sizer before it is handed to the node panel, so it arrives
  // already laid out.
  attributes->SetSizer(m_attributesBox);
  pnlNode->AddAttributes(attributes);
  // Growable row and column 0 let the single cell, and with it the node panel, take any extra
  // space.
  m_panelSizer->AddGrowableCol(0);
  m_panelSizer->AddGrowableRow(0);

  // Installed last, after the sizer holds the node box, so the panel lays out through
  // m_panelSizer.
  SetSizer(m_panelSizer);
}
