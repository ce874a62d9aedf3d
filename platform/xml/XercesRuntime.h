#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <string>

// Xerces-C is started once for the whole process and never terminated: parsers, documents and
// strings of the library may live in any object until exit.
namespace orvaxml {

void EnsureXercesInitialised();

// UTF-8 <-> Xerces UTF-16.
std::string ToUtf8(const XMLCh* text);
std::string ToUtf8(const XMLCh* text, XMLSize_t length);
// Adds the text in UTF-8 to the end of out.
void AppendUtf8(std::string& out, const XMLCh* text, XMLSize_t length);
std::u16string FromUtf8(const std::string& text);

} // namespace orvaxml
