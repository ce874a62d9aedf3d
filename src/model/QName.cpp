#include "model/opc.hxx"

#include <mutex>
#include <ostream>
#include <unordered_set>

namespace xml_schema {
namespace {
struct UriTable
{
  std::mutex mutex;
  // Node-based: the address of an element stays while others are added.
  std::unordered_set<std::string> uris;
};

UriTable& Uris()
{
  static UriTable* table = new UriTable(); // never destroyed: names may outlive static destruction
  return *table;
}

const std::string& EmptyUri()
{
  static const std::string& empty = qname::Intern(std::string());
  return empty;
}
} // namespace

const std::string& qname::Intern(const std::string& uri)
{
  // Most names in a row share their namespace: answer the last one without the table.
  thread_local const std::string* last = nullptr;
  if (last != nullptr && *last == uri)
    return *last;
  UriTable& table = Uris();
  std::lock_guard<std::mutex> lock(table.mutex);
  last = &*table.uris.insert(uri).first;
  return *last;
}

qname::qname() : ns_(&EmptyUri()) {}

qname::qname(const std::string& name) : ns_(&EmptyUri()), name_(name) {}

qname::qname(const std::string& ns, const std::string& name) : ns_(&Intern(ns)), name_(name) {}

qname::qname(const char* ns, const char* name) : ns_(&Intern(ns)), name_(name) {}

qname::qname(const std::string& ns, std::string&& name) : ns_(&Intern(ns)), name_(std::move(name)) {}

qname::qname(const qname& x, flags, container*) : ns_(x.ns_), name_(x.name_) {}

qname* qname::_clone(flags f, container* c) const { return new qname(*this, f, c); }

std::ostream& operator<<(std::ostream& os, const qname& n)
{
  if (n.qualified())
    os << n.namespace_() << '#';
  return os << n.name();
}
} // namespace xml_schema
