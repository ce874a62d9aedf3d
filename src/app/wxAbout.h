// The About box: product name, installed version, links, and the documents installed beside the
// program, each of which opens in the text viewer.
#pragma once

#include <wx/dialog.h>

class wxComboBox;
class wxStaticText;

class wxAbout : public wxDialog
{
public:
  wxAbout(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
          const wxSize& size = wxDefaultSize);

  static const long ID_STATICTEXT4;
  static const long ID_STATICTEXT6;
  static const long ID_STATICTEXT3;
  static const long ID_STATICTEXT2;
  static const long ID_STATICTEXT1;
  static const long ID_STATICTEXT5;
  static const long ID_HYPERLINKCTRL1;
  static const long ID_STATICBOX1;
  static const long ID_COMBOBOX2;
  static const long ID_BUTTON2;
  static const long ID_BUTTON1;

  // The version line and the document list, as the dialog shows them.
  wxString GetVersionText() const;
  wxComboBox* GetDocumentList() const { return m_docs; }

  void OnbtnOKClick(wxCommandEvent& event);
  void OnbtnViewClick(wxCommandEvent& event);

private:
  // Sizes the dialog to what its texts need, at least to its classic size.
  void FitToContents();
  void ReadVersion();
  void ListDocuments();

  wxStaticText* m_version = nullptr;
  wxComboBox* m_docs = nullptr;
};
