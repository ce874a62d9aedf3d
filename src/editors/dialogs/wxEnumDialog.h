// The "Enum Element" dialog: one value of an enumeration data type, with its name, description and
// numeric value (a spin button steps it by one). Given a Parameter, OK writes into it in place;
// given none, the dialog edits a Parameter of its own, which the caller copies with GetParameter
// after a result of 0.
#pragma once

#include "model/opc.hxx"

#include <wx/dialog.h>

class wxButton;
class wxCommandEvent;
class wxSpinButton;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

class wxEnumDialog : public wxDialog
{
public:
  // value: the value shown in add mode (edit mode shows the Parameter's). The increment, the
  // window id, the position and the size are not used: the spin step is always 1.
  wxEnumDialog(ModelDesign* model, wxWindow* parent, int value, int increment, Parameter* parameter,
               wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  // A deep copy of the edited Parameter.
  Parameter GetParameter() const { return *m_target; }

  // What OK does: the value text must be one whole number of 32 bits; then the name, the
  // description and the value are written into the edited Parameter and the answer is true. A
  // refusal shows one message and answers false with nothing written.
  bool ApplyParameter();

  // The value the spin button steps from: the value text's number while it reads as one, else the
  // last number it held.
  int GetCurrentValue() const { return m_currentValue; }

  void OnbtnOKClick(wxCommandEvent& event);
  void OnbtnCancelClick(wxCommandEvent& event);
  void OntxtValueText(wxCommandEvent& event);
  void OnbtnValueChangeUp(wxSpinEvent& event);
  void OnbtnValueChangeDown(wxSpinEvent& event);

  static const long ID_STATICBOX1;
  static const long ID_STATICTEXT1;
  static const long ID_TEXTCTRL1;
  static const long ID_STATICTEXT2;
  static const long ID_TEXTCTRL3;
  static const long ID_STATICTEXT3;
  static const long ID_TEXTCTRL2;
  static const long ID_SPINBUTTON1;
  static const long ID_STATICBOX2;
  static const long ID_BUTTON1;
  static const long ID_BUTTON2;

  wxTextCtrl* txtName = nullptr;
  wxTextCtrl* txtDescription = nullptr;
  wxTextCtrl* txtValue = nullptr;
  wxSpinButton* spinValue = nullptr;
  wxButton* btnOK = nullptr;
  wxButton* btnCancel = nullptr;

private:
  void StepValue(int step);

  // The model the dialog edits a value of; the value itself is all the dialog touches.
  [[maybe_unused]] ModelDesign* m_model = nullptr;
  int m_currentValue = 0;
  int m_step = 1;
  Parameter m_parameter;
  Parameter* m_target = nullptr;
};
