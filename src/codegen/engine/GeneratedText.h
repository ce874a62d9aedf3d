// Model texts (names, descriptions, values) put into generated sources go through these, so that a
// quote, a backslash, a line end or "*/" in a model cannot break or change the generated code. Each
// answers the text to put between the delimiters the template writes itself: a template reads
// "{{ DESCRIPTION }}" inside "..." or /* ... */, and the generator stores the escaped text under the name.
//
// Invisible format characters never reach a generated source as they are: the Unicode bidirectional
// controls (U+202A to U+202E, U+2066 to U+2069, U+200E, U+200F, U+061C), which can make a source read
// otherwise than it compiles, the C1 controls (U+0080 to U+009F), the zero-width and joiner
// characters, the line and paragraph separators, the byte order mark, the tag characters and the
// other characters of Unicode's format category. A malformed UTF-8 byte stays as it is.
#pragma once

#include <cstdint>
#include <string>

namespace codegen {

// For a C++ narrow string literal "...": \" \\ \n \r \t, every other control character (and DEL) as a
// three-digit octal escape \ooo, which ends after its digits whatever follows. An invisible format
// character becomes the octal escapes of its UTF-8 bytes (the literal holds the same bytes, and the
// source stays free of them, also where a template puts the text into a comment). Other UTF-8 stays
// as it is.
std::string EscapeCppString(const std::string& text);

// For a C# regular string literal "...": \" \\ \n \r \t, every other control character (and DEL) as
// \u00XX (exactly four hex digits, unlike the greedy \x), and every invisible format character as
// \uXXXX (\UXXXXXXXX beyond U+FFFF), among them the C# line ends U+0085, U+2028 and U+2029. Other
// UTF-8 stays as it is.
std::string EscapeCSharpString(const std::string& text);

// For the inside of a /* ... */ comment (C++ and C#): every "*/" becomes "* /", and every invisible
// format character is written as the text \uXXXX (\UXXXXXXXX beyond U+FFFF).
std::string EscapeBlockComment(const std::string& text);

// True for the characters that the functions above never let through as they are.
bool IsInvisibleFormatCharacter(std::uint32_t codePoint);

} // namespace codegen
