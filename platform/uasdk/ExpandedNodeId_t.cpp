/*
 * Writes and reads the text form of expanded node ids. ToString writes an optional server index,
 * then either the escaped namespace URI or the node id's own namespace index, then the identifier.
 * Parse strips the same prefixes in that order and hands the rest to NodeId_t::Parse. It writes
 * the result only when every step succeeds.
 */
#include "uasdk/ExpandedNodeId_t.h"

namespace uasdk {

namespace {

// Only '%' and ';' are escaped, so "a;b%" becomes "a%3Bb%25" and a ';' inside the URI cannot end
// the nsu part.
std::string EscapeUri(const std::string& uri)
{
  std::string out;
  for (char c : uri)
  {
    if (c == '%')
      out += "%25";
    else if (c == ';')
      out += "%3B";
    else
      out += c;
  }
  return out;
}

bool UnescapeUri(const std::string& text, std::string& out)
{
  out.clear();
  for (size_t i = 0; i < text.size(); ++i)
  {
    if (text[i] != '%')
    {
      out += text[i];
      continue;
    }
    // A '%' needs two more characters after it; "%2" at the end fails.
    if (i + 2 >= text.size())
      return false;
    std::string code = text.substr(i + 1, 2);
    if (code == "25")
      out += '%';
    else if (code == "3B" || code == "3b")
      out += ';';
    else
      return false;
    i += 2;
  }
  return true;
}

bool ParseUInt32(const std::string& text, uint32_t& out)
{
  // At most ten decimal digits, summed in 64 bits so that "4294967296" is caught by the range
  // check below.
  if (text.empty() || text.size() > 10)
    return false;
  uint64_t v = 0;
  for (char c : text)
  {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + uint64_t(c - '0');
  }
  if (v > 0xFFFFFFFFull)
    return false;
  out = static_cast<uint32_t>(v);
  return true;
}

} // namespace

std::string ExpandedNodeId_t::ToString() const
{
  std::string out;
  // Server index 0 is left out, and Parse reads its absence back as 0.
  if (m_serverIndex != 0)
  {
    out += "svr=" + std::to_string(m_serverIndex) + ";";
  }
  if (!m_namespaceUri.empty())
  {
    // With a URI, the node id is written without ns=, since the URI already names the namespace.
    out += "nsu=" + EscapeUri(m_namespaceUri) + ";" + m_nodeId.ToString(false);
  }
  else
  {
    out += m_nodeId.ToString(true);
  }
  return out;
}

bool ExpandedNodeId_t::Parse(const std::string& text, ExpandedNodeId_t& out)
{
  ExpandedNodeId_t parsed;
  std::string rest = text;
  if (rest.compare(0, 4, "svr=") == 0)
  {
    // The index runs up to the first ';', so "svr=2;i=5" gives 2 and leaves "i=5".
    size_t semicolon = rest.find(';');
    if (semicolon == std::string::npos || !ParseUInt32(rest.substr(4, semicolon - 4), parsed.m_serverIndex))
      return false;
    rest = rest.substr(semicolon + 1);
  }
  if (rest.compare(0, 4, "nsu=") == 0)
  {
    size_t semicolon = rest.find(';');
    // An empty URI is rejected.
    if (semicolon == std::string::npos || !UnescapeUri(rest.substr(4, semicolon - 4), parsed.m_namespaceUri) ||
        parsed.m_namespaceUri.empty())
      return false;
    rest = rest.substr(semicolon + 1);
    // A namespace given both by URI and by index is rejected.
    if (rest.compare(0, 3, "ns=") == 0)
      return false;
  }
  if (!NodeId_t::Parse(rest, parsed.m_nodeId))
    return false;
  out = parsed;
  return true;
}

} // namespace uasdk
