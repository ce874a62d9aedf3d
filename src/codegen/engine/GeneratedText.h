// Model texts (names, descriptions, values) put into generated sources go through these, so that a
// quote, a backslash, a line end or "*/" in a model cannot break or change the generated code. Each
// answers the text to put between the delimiters the template writes itself: a template reads
// "{{ DESCRIPTION }}" inside "..." or /* ... */, and the generator stores the escaped text under the name.
#pragma once

#include <string>

namespace codegen {

// For a C++ narrow string literal "...": \" \\ \n \r \t, every other control character (and DEL) as a
// three-digit octal escape \ooo, which ends after its digits whatever follows. Bytes from 0x80 on
// (UTF-8) stay as they are.
std::string EscapeCppString(const std::string& text);

// For a C# regular string literal "...": \" \\ \n \r \t, every other control character (and DEL) as
// \u00XX (exactly four hex digits, unlike the greedy \x), and the C# line ends U+0085, U+2028 and
// U+2029 (UTF-8) as \u0085, \u2028, \u2029. Other UTF-8 stays as it is.
std::string EscapeCSharpString(const std::string& text);

// For the inside of a /* ... */ comment (C++ and C#): every "*/" becomes "* /".
std::string EscapeBlockComment(const std::string& text);

} // namespace codegen
