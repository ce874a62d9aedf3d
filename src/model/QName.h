// The model document's qualified name (XML Schema QName): a namespace URI and a local name.
// Included at the end of the generated "model/XmlSchema.hxx"; include "model/opc.hxx" rather than
// this file.
//
// A model holds several qualified names per node and nearly all of them name one of a few dozen
// namespaces, so the URI is not copied into each name: every distinct URI is kept once for the
// whole process and a name points at that copy. Names of the same namespace share the pointer,
// which also makes comparing namespaces cheap. The interface is the one of the XML Schema library's
// qname (namespace_(), name(), qualified(), copy with flags and container, _clone), so the generated
// classes and their member containers use it unchanged. Unlike the library's types it carries no
// DOM association and no link to its container (a name never needs to find the element holding
// it), which keeps it at a pointer and a string.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <utility>

namespace xml_schema {
class qname
{
public:
  // An unqualified, empty name.
  qname();
  // A name in no namespace.
  explicit qname(const std::string& name);
  qname(const std::string& ns, const std::string& name);
  qname(const char* ns, const char* name);
  qname(const std::string& ns, std::string&& name);

  qname(const qname& x, flags f = 0, container* c = 0);
  qname(qname&& x) noexcept = default;
  qname& operator=(const qname& x) = default;
  qname& operator=(qname&& x) noexcept = default;

  qname* _clone(flags f = 0, container* c = 0) const;
  // The element holding the name is not kept.
  container* _container() const { return nullptr; }
  void _container(container*) {}

  bool qualified() const { return !ns_->empty(); }
  const std::string& namespace_() const { return *ns_; }
  const std::string& name() const { return name_; }

  // The process's single copy of that URI; it stays as long as the process.
  static const std::string& Intern(const std::string& uri);

private:
  const std::string* ns_;
  std::string name_;
};

inline bool operator==(const qname& a, const qname& b)
{
  // Interned URIs: the same namespace is the same pointer.
  return &a.namespace_() == &b.namespace_() && a.name() == b.name();
}

inline bool operator!=(const qname& a, const qname& b) { return !(a == b); }

// "namespace#name", or the name alone when it is unqualified.
std::ostream& operator<<(std::ostream& os, const qname& n);
} // namespace xml_schema

namespace xsd {
namespace cxx {
namespace tree {
// A required qualified name (four in every reference of a model) is held in its element rather
// than in an object of its own: the member container's interface, with the name inside.
template <>
class one<xml_schema::qname, false>
{
public:
  one(container*) {}
  one(const xml_schema::qname& x, container*) : x_(x), present_(true) {}
  one(std::unique_ptr<xml_schema::qname> x, container*) { set(std::move(x)); }
  one(const one& x, flags, container*) : x_(x.x_), present_(x.present_) {}
  one& operator=(const one& x) = default;

  const xml_schema::qname& get() const { return x_; }
  xml_schema::qname& get() { return x_; }

  void set(const xml_schema::qname& x)
  {
    x_ = x;
    present_ = true;
  }

  void set(std::unique_ptr<xml_schema::qname> x)
  {
    present_ = x != nullptr;
    x_ = present_ ? std::move(*x) : xml_schema::qname();
  }

  bool present() const { return present_; }

  std::unique_ptr<xml_schema::qname> detach()
  {
    std::unique_ptr<xml_schema::qname> x(new xml_schema::qname(x_));
    x_ = xml_schema::qname();
    present_ = false;
    return x;
  }

private:
  xml_schema::qname x_;
  bool present_ = false;
};
} // namespace tree
} // namespace cxx
} // namespace xsd
