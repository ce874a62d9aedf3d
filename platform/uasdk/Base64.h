#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace uasdk {

// Standard base64 (RFC 4648, with padding), as OPC UA XML and node id texts use it.
std::string Base64Encode(const std::vector<uint8_t>& bytes);
// Strict decoding: the length is a multiple of four, only the alphabet is used and
// padding stands only at the end. White space is not allowed. False when malformed.
bool Base64Decode(const std::string& text, std::vector<uint8_t>& bytes);

} // namespace uasdk
