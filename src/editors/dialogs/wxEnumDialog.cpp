#include "editors/dialogs/wxEnumDialog.h"

#include "editors/NumberText.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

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
  SetClientSize(wxSize(391, 232));

  new wxStaticBox(this, ID_STATICBOX1, wxEmptyString, wxPoint(8, 8), wxSize(376, 168), 0, "ID_STATICBOX1");
  new wxStaticText(this, ID_STATICTEXT1, _("Name"), wxPoint(18, 33), wxSize(66, 21), wxALIGN_RIGHT, "ID_STATICTEXT1");
  txtName = new wxTextCtrl(this, ID_TEXTCTRL1, wxEmptyString, wxPoint(88, 32), wxSize(280, 21), 0, wxDefaultValidator,
                           "ID_TEXTCTRL1");
  new wxStaticText(this, ID_STATICTEXT2, _("Description"), wxPoint(18, 64), wxSize(66, 24), wxALIGN_RIGHT,
                   "ID_STATICTEXT2");
  txtDescription = new wxTextCtrl(this, ID_TEXTCTRL3, wxEmptyString, wxPoint(88, 64), wxSize(280, 21), 0,
                                  wxDefaultValidator, "ID_TEXTCTRL3");
  new wxStaticText(this, ID_STATICTEXT3, _("Value"), wxPoint(18, 96), wxSize(66, 21), wxALIGN_RIGHT, "ID_STATICTEXT3");
  // The validator only filters what can be typed; OK reads the text strictly.
  wxIntegerValidator<int> digitsOnly;
  txtValue =
    new wxTextCtrl(this, ID_TEXTCTRL2, _("0"), wxPoint(88, 96), wxSize(80, 21), wxTE_RIGHT, digitsOnly, "ID_TEXTCTRL2");
  spinValue = new wxSpinButton(this, ID_SPINBUTTON1, wxPoint(168, 96), wxSize(64, 21), wxSP_VERTICAL | wxSP_ARROW_KEYS,
                               "ID_SPINBUTTON1");
  spinValue->SetRange(-1000000000, 1000000000);
  new wxStaticBox(this, ID_STATICBOX2, wxEmptyString, wxPoint(8, 176), wxSize(376, 48), 0, "ID_STATICBOX2");
  btnOK =
    new wxButton(this, ID_BUTTON1, _("OK"), wxPoint(232, 192), wxSize(70, 23), 0, wxDefaultValidator, "ID_BUTTON1");
  btnCancel =
    new wxButton(this, ID_BUTTON2, _("Cancel"), wxPoint(304, 192), wxSize(70, 23), 0, wxDefaultValidator, "ID_BUTTON2");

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
    txtName->SetValue(parameter->Name() ? toWxString(*parameter->Name()) : wxString());
    txtDescription->SetValue(parameter->Description() ? toWxString(OPCUtils::GetString(*parameter->Description()))
                                                      : wxString());
    if (parameter->Identifier())
      txtValue->SetValue(wxString::Format("%d", static_cast<int>(*parameter->Identifier())));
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
  const NumberText::Result read = NumberText::ReadInt32(toStdString(txtValue->GetValue()), value);
  if (read != NumberText::Ok)
  {
    const std::string reason =
      NumberText::Describe(read, "The value", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    wxMessageBox(_("Invalid Value.") + " " + toWxString(reason), _("Value"), wxOK | wxCENTRE);
    return false;
  }
  m_target->Name(toStdString(txtName->GetValue()));
  m_target->Description(LocalizedText(toStdString(txtDescription->GetValue())));
  m_target->Identifier(value);
  return true;
}

void wxEnumDialog::OnbtnOKClick(wxCommandEvent& /*event*/)
{
  if (ApplyParameter())
    EndModal(0);
}

void wxEnumDialog::OnbtnCancelClick(wxCommandEvent& /*event*/) { EndModal(-1); }

void wxEnumDialog::OntxtValueText(wxCommandEvent& /*event*/)
{
  int32_t value = 0;
  if (NumberText::ReadInt32(toStdString(txtValue->GetValue()), value) == NumberText::Ok)
    m_currentValue = value;
}

void wxEnumDialog::StepValue(int step)
{
  // Stops at the ends of the 32-bit range instead of wrapping.
  const long long next = static_cast<long long>(m_currentValue) + step;
  if (next < std::numeric_limits<int>::min() || next > std::numeric_limits<int>::max())
    return;
  m_currentValue = static_cast<int>(next);
  txtValue->SetValue(wxString::Format("%d", m_currentValue));
}

void wxEnumDialog::OnbtnValueChangeUp(wxSpinEvent& /*event*/) { StepValue(m_step); }

void wxEnumDialog::OnbtnValueChangeDown(wxSpinEvent& /*event*/) { StepValue(-m_step); }
