// The common type panel's controls, their ids and their sizers.
#include "editors/panels/wxPanelType.h"

#include "editors/panels/PanelRows.h"
#include "editors/panels/wxPanelNode.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

int wxPanelType::ID_CUSTOM1 = 0;
int wxPanelType::ID_STATICTEXT2 = 0;
int wxPanelType::ID_CHECKBOX1 = 0;
int wxPanelType::ID_STATICTEXT3 = 0;
int wxPanelType::ID_CHECKBOX2 = 0;
int wxPanelType::ID_PANEL1 = 0;

// The node panel's ids are requested on every call, before this class's guard, so that panel's own
// guard decides whether to allocate them. This class's ids are allocated once only.
void wxPanelType::AllocateIds()
{
  wxPanelNode::AllocateIds();
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  for (int* id : {&ID_CUSTOM1, &ID_STATICTEXT2, &ID_CHECKBOX1, &ID_STATICTEXT3, &ID_CHECKBOX2, &ID_PANEL1})
    *id = wxNewId();
}

wxPanelType::wxPanelType(wxWindow* parent, int /*id*/, const wxPoint& /*pos*/, const wxSize& /*size*/)
{
  // The ids must exist before BuildLayout creates the controls that use them.
  AllocateIds();
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  BuildLayout();
}

wxPanelType::~wxPanelType() = default;

void wxPanelType::BuildLayout()
{
  // A single-column grid whose column and first row can grow, so the node panel fills all the
  // space.
  wxFlexGridSizer* outer = new wxFlexGridSizer(0, 1, 0, 0);
  outer->AddGrowableCol(0);
  outer->AddGrowableRow(0);

  wxBoxSizer* nodeSizer = new wxBoxSizer(wxHORIZONTAL);
  pnlNode = new wxPanelNode(this, ID_CUSTOM1, wxDefaultPosition, wxDefaultSize);
  nodeSizer->Add(pnlNode, 1, wxALL | wxEXPAND, 0);
  outer->Add(nodeSizer, 1, wxALL | wxEXPAND, 0);

  // The flags sit right below the node details, above the lists.
  wxPanel* flags = new wxPanel(pnlNode, ID_PANEL1, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  PanelRows rows(flags);
  chkAbstract = new wxCheckBox(flags, ID_CHECKBOX1, wxEmptyString);
  chkAbstract->SetValue(false);
  rows.Add(ID_STATICTEXT2, _("Abstract"), chkAbstract, nullptr, wxSize(PanelRows::LABEL_WIDTH, -1), 0);
  chkNoClassGeneration = new wxCheckBox(flags, ID_CHECKBOX2, wxEmptyString);
  chkNoClassGeneration->SetValue(false);
  m_noClassGenerationLabel = rows.Add(ID_STATICTEXT3, _("No Class Generation"), chkNoClassGeneration, nullptr,
                                      wxSize(PanelRows::LABEL_WIDTH, -1), 0);
  // The flag is never shown; it carries the type's value from PopulateData to UpdateData.
  m_noClassGenerationLabel->Hide();
  chkNoClassGeneration->Hide();
  // After SetSizer, the flags panel owns the rows' sizer.
  flags->SetSizer(rows.Sizer());
  pnlNode->AddAttributes(flags);

  SetSizer(outer);
}
