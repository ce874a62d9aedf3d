/*
 * Implements the lookups on XmlNode and its serialisation back to text. ToXml first walks the
 * subtree for prefixes, the default one included, that it uses without declaring them inside. It
 * drops those the caller reports in scope with the same URI, then writes the rest as xmlns
 * attributes on the root element only. Write emits each element with its attributes and text, and
 * each child followed by that child's tail, all escaped by AppendEscaped.
 */
#include "xml/XmlNode.h"

#include <map>
#include <set>

namespace orvaxml {

namespace {

std::string PrefixOf(const std::string& qname)
{
  const size_t colon = qname.find(':');
  return colon == std::string::npos ? std::string() : qname.substr(0, colon);
}

bool IsDeclaration(const XmlAttribute& a) { return a.qname == "xmlns" || a.qname.compare(0, 6, "xmlns:") == 0; }

std::string DeclaredPrefix(const XmlAttribute& a) { return a.qname == "xmlns" ? std::string() : a.qname.substr(6); }

// Prefixes used in the fragment without a declaration inside it, with the namespace they stand for.
void CollectOutsidePrefixes(const XmlNode& node, std::set<std::string> declared,
                            std::map<std::string, std::string>& needed)
{
  for (const XmlAttribute& a : node.attributes)
    if (IsDeclaration(a))
      declared.insert(DeclaredPrefix(a));
  const std::string elementPrefix = PrefixOf(node.qname);
  // An unprefixed element without a namespace needs no declaration. emplace keeps the first URI
  // seen for each prefix.
  if (!declared.count(elementPrefix) && !(elementPrefix.empty() && node.Uri().empty()))
    needed.emplace(elementPrefix, node.Uri());
  for (const XmlAttribute& a : node.attributes)
  {
    if (IsDeclaration(a))
      continue;
    const std::string p = PrefixOf(a.qname);
    // The xml prefix is bound by definition, and an unprefixed attribute has no namespace, so
    // neither needs a declaration.
    if (!p.empty() && p != "xml" && !declared.count(p))
      needed.emplace(p, a.uri);
  }
  for (const auto& child : node.children)
    CollectOutsidePrefixes(*child, declared, needed);
}

void Write(const XmlNode& node, std::string& out, const std::map<std::string, std::string>* extraDeclarations)
{
  out += '<';
  out += node.qname;
  if (extraDeclarations)
  {
    for (const auto& d : *extraDeclarations)
    {
      // std::map orders the prefixes, so the default namespace, keyed by the empty prefix, comes
      // first.
      out += d.first.empty() ? " xmlns=\"" : " xmlns:" + d.first + "=\"";
      AppendEscaped(out, d.second, true);
      out += '"';
    }
  }
  for (const XmlAttribute& a : node.attributes)
  {
    out += ' ';
    out += a.qname;
    out += "=\"";
    AppendEscaped(out, a.value, true);
    out += '"';
  }
  // Only an element with neither children nor text becomes self-closing, as in <a x="1"/>. Its
  // tail belongs to the parent.
  if (node.children.empty() && node.text.empty())
  {
    out += "/>";
    return;
  }
  out += '>';
  AppendEscaped(out, node.text, false);
  for (const auto& child : node.children)
  {
    Write(*child, out, nullptr);
    AppendEscaped(out, child->tail, false);
  }
  out += "</";
  out += node.qname;
  out += '>';
}

} // namespace

const std::string* XmlNode::Attribute(const std::string& name) const
{
  // Matches the local name only, whatever the namespace, and returns the first match. Namespace
  // declarations are never returned.
  for (const XmlAttribute& a : attributes)
    if (a.localName == name && !IsDeclaration(a))
      return &a.value;
  return nullptr;
}

std::string XmlNode::AttributeOr(const std::string& name, const std::string& fallback) const
{
  const std::string* v = Attribute(name);
  return v ? *v : fallback;
}

const std::string& XmlNode::Uri() const
{
  // A static empty string, so the returned reference stays valid when uri is unset.
  static const std::string none;
  return uri ? *uri : none;
}

const XmlNode* XmlNode::Child(const std::string& name) const
{
  for (const auto& c : children)
    if (c->localName == name)
      return c.get();
  return nullptr;
}

std::string XmlNode::ToXml() const { return ToXml({}); }

std::string XmlNode::ToXml(const std::vector<std::pair<std::string, std::string>>& inScope) const
{
  std::map<std::string, std::string> needed;
  CollectOutsidePrefixes(*this, {}, needed);
  for (const auto& declared : inScope)
  {
    auto it = needed.find(declared.first);
    // Only an exact match of prefix and URI is dropped. A prefix in scope with a different URI is
    // declared again.
    if (it != needed.end() && it->second == declared.second)
      needed.erase(it);
  }
  std::string out;
  Write(*this, out, &needed);
  return out;
}

void AppendEscaped(std::string& out, const std::string& text, bool attribute)
{
  for (char c : text)
  {
    switch (c)
    {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      if (attribute)
        out += "&quot;";
      else
        out += c;
      break;
    // A carriage return is always escaped so a later parse does not normalise it away. In
    // attributes, newline and tab are escaped too, because attribute-value normalisation would
    // turn them into spaces.
    case '\r':
      out += "&#xD;";
      break;
    case '\n':
      if (attribute)
        out += "&#xA;";
      else
        out += c;
      break;
    case '\t':
      if (attribute)
        out += "&#x9;";
      else
        out += c;
      break;
    default:
      out += c;
    }
  }
}

} // namespace orvaxml
