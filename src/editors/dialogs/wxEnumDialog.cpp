/*
 * Builds the Enum Element dialog and keeps its numeric value in step with the text. The
 * constructor lays out the name, description and value fields and connects the handlers. It then
 * fills the fields, taking them from the given Parameter in edit mode. m_currentValue follows
 * every text change that reads as a 32-bit number, and the spin handlers step from it and write
 * the text back. OK runs ApplyParameter, which writes into m_target and closes with 0; Cancel
 * closes with -1.
 */
#include "editors/dialogs/wxEnumDialog.h"

#include "editors/NumberText.h"
#include "tree/DialogKeys.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

#include <algorithm>
#include <cstdint>
#include <limits>

const long wxEnumDialog::ID_STATICBOX1 = wxNewId();
const long wxEnumDialog::ID_STATICTEXT1 = wxNewId();
const long wxEnumDialog::ID_TEXTCTRL1 = wxNewId();
const long wxEnumDialog::ID_STATICTEXT2 = wxNewId();
const long wxEnumDialog::ID_TEXTCTRL3 = wxNewId();
const long wxEnumDialog::ID_STATICTEXT3 = wxNewId();
const long wxEnumDialog::ID_TEXTCTRL2 = wxNewId();
const long wxEnumDialog::ID_SPINBUTTON1 = wxNewId();
const long wxEnumDialog::ID_STATICBOX2 = wxNewId();
const long wxEnumDialog::ID_BUTTON1 = wxNewId();
const long wxEnumDialog::ID_BUTTON2 = wxNewId();

wxEnumDialog::wxEnumDialog(ModelDesign* model, wxWindow* parent, int value, int /*increment*/, Parameter* parameter,
                           wxWindowID /*id*/, const wxPoint& /*pos*/, const wxSize& /*size*/)
  : m_model(model), m_currentValue(value)
{
  Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "wxID_ANY");

  // Sizers place the controls, so that every text gets the room the theme's fonts need.
  auto* fields = new wxStaticBoxSizer(
    new wxStaticBox(this, ID_STATICBOX1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBOX1"),
    wxVERTICAL);
  wxWindow* fieldsBox = fields->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 8, 8);
  grid->AddGrowableCol(1, 1);
  grid->Add(new wxStaticText(fieldsBox, ID_STATICTEXT1, _("Name"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                             "ID_STATICTEXT1"),
            0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  txtName = new wxTextCtrl(fieldsBox, ID_TEXTCTRL1, wxEmptyString, wxDefaultPosition, wxSize(280, -1), 0,
                           wxDefaultValidator, "ID_TEXTCTRL1");
  grid->Add(txtName, 1, wxEXPAND);
  grid->Add(new wxStaticText(fieldsBox, ID_STATICTEXT2, _("Description"), wxDefaultPosition, wxDefaultSize,
                             wxALIGN_RIGHT, "ID_STATICTEXT2"),
            0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  txtDescription = new wxTextCtrl(fieldsBox, ID_TEXTCTRL3, wxEmptyString, wxDefaultPosition, wxSize(280, -1), 0,
                                  wxDefaultValidator, "ID_TEXTCTRL3");
  grid->Add(txtDescription, 1, wxEXPAND);
  grid->Add(new wxStaticText(fieldsBox, ID_STATICTEXT3, _("Value"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                             "ID_STATICTEXT3"),
            0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  // The validator only filters what can be typed; OK reads the text strictly.
  wxIntegerValidator<int> digitsOnly;
  txtValue = new wxTextCtrl(fieldsBox, ID_TEXTCTRL2, _("0"), wxDefaultPosition, wxSize(120, -1), wxTE_RIGHT, digitsOnly,
                            "ID_TEXTCTRL2");
  spinValue = new wxSpinButton(fieldsBox, ID_SPINBUTTON1, wxDefaultPosition, wxDefaultSize,
                               wxSP_VERTICAL | wxSP_ARROW_KEYS, "ID_SPINBUTTON1");
  // The handlers never read the button's own position: StepValue works from m_currentValue and
  // rewrites the text.
  spinValue->SetRange(-1000000000, 1000000000);
  auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
  valueRow->Add(txtValue, 0, wxALIGN_CENTER_VERTICAL);
  valueRow->Add(spinValue, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
  grid->Add(valueRow, 0);
  fields->Add(grid, 1, wxALL | wxEXPAND, 8);

  auto* buttons = new wxStaticBoxSizer(
    new wxStaticBox(this, ID_STATICBOX2, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBOX2"),
    wxHORIZONTAL);
  btnOK = new wxButton(buttons->GetStaticBox(), ID_BUTTON1, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                       wxDefaultValidator, "ID_BUTTON1");
  btnCancel = new wxButton(buttons->GetStaticBox(), ID_BUTTON2, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "ID_BUTTON2");
  buttons->AddStretchSpacer(1);
  buttons->Add(btnOK, 0, wxALL, 8);
  buttons->Add(btnCancel, 0, wxTOP | wxBOTTOM | wxRIGHT, 8);

  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(fields, 1, wxALL | wxEXPAND, 8);
  all->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);
  SetSizer(all);
  all->SetSizeHints(this);
  // At least the classic size, more when the texts need it.
  const wxSize needed = GetClientSize();
  // If the texts need 350 by 260, for example, the client area becomes 391 by 260.
  SetClientSize(wxSize(std::max(needed.x, 391), std::max(needed.y, 232)));
  Layout();

  DialogKeys::Assign(this, btnOK, btnCancel);
  // The handlers are connected before the texts are set below, so those settings already update
  // m_currentValue.
  Connect(ID_BUTTON1, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(wxEnumDialog::OnbtnOKClick));
  Connect(ID_BUTTON2, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(wxEnumDialog::OnbtnCancelClick));
  Connect(ID_TEXTCTRL2, wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(wxEnumDialog::OntxtValueText));
  Connect(ID_SPINBUTTON1, wxEVT_SCROLL_LINEUP, wxSpinEventHandler(wxEnumDialog::OnbtnValueChangeUp));
  Connect(ID_SPINBUTTON1, wxEVT_SCROLL_LINEDOWN, wxSpinEventHandler(wxEnumDialog::OnbtnValueChangeDown));
  SetTitle("Enum Element");

  // Setting the text runs OntxtValueText, as every later change does.
  txtValue->SetValue(wxString::Format("%d", m_currentValue));
  txtName->SetFocus();
  if (parameter)
  {
    // In edit mode a missing name or description shows as empty, and a missing Identifier leaves
    // the value passed in.
    txtName->SetValue(parameter->Name() ? toWxString(*parameter->Name()) : wxString());
    txtDescription->SetValue(parameter->Description() ? toWxString(OPCUtils::GetString(*parameter->Description()))
                                                      : wxString());
    if (parameter->Identifier())
      txtValue->SetValue(wxString::Format("%d", static_cast<int>(*parameter->Identifier())));
    // m_target is set in both branches, so GetParameter and ApplyParameter always have a Parameter
    // to work on.
    m_target = parameter;
  }
  else
  {
    m_target = &m_parameter;
  }
}

bool wxEnumDialog::ApplyParameter()
{
  int32_t value = 0;
  // The value is read first, and a refusal returns before anything is written, so a refused OK
  // leaves the Parameter as it was. For example, "3000000000" is OutOfRange, and the message names
  // the range -2147483648 to 2147483647.
  const NumberText::Result read = NumberText::ReadInt32(toStdString(txtValue->GetValue()), value);
  if (read != NumberText::Ok)
  {
    const std::string reason =
      NumberText::Describe(read, "The value", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    wxMessageBox(_("Invalid Value.") + " " + toWxString(reason), _("Value"), wxOK | wxCENTRE);
    return false;
  }
  // The name is written as typed, blank or not; the description becomes a LocalizedText of its
  // text.
  m_target->Name(toStdString(txtName->GetValue()));
  m_target->Description(LocalizedText(toStdString(txtDescription->GetValue())));
  m_target->Identifier(value);
  return true;
}

void wxEnumDialog::OnbtnOKClick(wxCommandEvent& /*event*/)
{
  // A refusal keeps the dialog open with the user's text in place.
  if (ApplyParameter())
    EndModal(0);
}

void wxEnumDialog::OnbtnCancelClick(wxCommandEvent& /*event*/) { EndModal(-1); }

void wxEnumDialog::OntxtValueText(wxCommandEvent& /*event*/)
{
  int32_t value = 0;
  // Text that does not read, such as "" or "-", leaves m_currentValue at its last number: from
  // "12" cleared to "", the up arrow gives 13 and writes "13" back.
  if (NumberText::ReadInt32(toStdString(txtValue->GetValue()), value) == NumberText::Ok)
    m_currentValue = value;
}

void wxEnumDialog::StepValue(int step)
{
  // Stops at the ends of the 32-bit range instead of wrapping.
  const long long next = static_cast<long long>(m_currentValue) + step;
  // At 2147483647 a step of 1 gives 2147483648 in long long, beyond int, so the value and the text
  // stay as they are.
  if (next < std::numeric_limits<int>::min() || next > std::numeric_limits<int>::max())
    return;
  m_currentValue = static_cast<int>(next);
  // Writing the text runs OntxtValueText again, which reads back the same number.
  txtValue->SetValue(wxString::Format("%d", m_currentValue));
}

// m_step is 1, and nothing in this file changes it.
void wxEnumDialog::OnbtnValueChangeUp(wxSpinEvent& /*event*/) { StepValue(m_step); }

void wxEnumDialog::OnbtnValueChangeDown(wxSpinEvent& /*event*/) { StepValue(-m_step); }
