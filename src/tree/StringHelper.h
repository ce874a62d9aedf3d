// Free string functions shared by the compiler, the code generator and the utilities.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// The text without leading and trailing spaces, carriage returns and line feeds (tabs stay).
std::string trim(const std::string& text);

// The pieces between the occurrences of the delimiter; always at least one piece. The delimiter
// must not be empty (an empty delimiter gives the whole text as the one piece).
std::vector<std::string> split(const std::string& text, const std::string& delimiter);

// Every non-overlapping occurrence of the target replaced, scanning left to right; the inserted
// replacement is not searched again. An empty target leaves the text as it is.
std::string replaceGlobal(std::string text, std::string target, std::string replacement);

// Narrow texts of the model and the logic are UTF-8; these convert to and from the user interface.
wxString toWxString(const std::string& text);
std::string toStdString(const wxString& text);
