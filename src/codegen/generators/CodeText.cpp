/*
 * Maps the model's absent-value marker to empty text and escapes text for C++ string literals.
 */
#include "codegen/generators/CodeText.h"

#include "codegen/engine/GeneratedText.h"

#include "tree/OPCUtils.h"

std::string CodeText::Present(const std::string& text) { return text == OPCUtils::NOT_PRESENT ? std::string() : text; }

std::string CodeText::Literal(const std::string& text) { return codegen::EscapeCppString(text); }
