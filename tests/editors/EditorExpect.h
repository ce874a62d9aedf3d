// Expectations of the reference and node id dialog tests: a message box with its text and caption,
// answered as given.
#pragma once

#include "support/GuiTest.h"

#include <wx/msgdlg.h>

struct ExpectMessage : wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
  ExpectMessage(const wxString& text, const wxString& caption, int answer = wxID_OK)
    : m_text(text), m_caption(caption), m_answer(answer)
  {}
  int OnInvoked(wxMessageDialog* dialog) const override
  {
    EXPECT_EQ(m_text.utf8_string(), dialog->GetMessage().utf8_string());
    EXPECT_EQ(m_caption.utf8_string(), dialog->GetCaption().utf8_string());
    return m_answer;
  }
  wxString m_text;
  wxString m_caption;
  int m_answer;
};

// A message box that must not come: fails the test when it does. Use it as NoMessage().Optional().
struct NoMessage : wxExpectModalBase<wxMessageDialog, NoMessage>
{
  int OnInvoked(wxMessageDialog* dialog) const override
  {
    ADD_FAILURE() << "unexpected message box: " << dialog->GetMessage().utf8_string();
    return wxID_CANCEL;
  }
};
