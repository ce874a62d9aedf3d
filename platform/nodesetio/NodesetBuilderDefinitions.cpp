// Data type definitions of the nodes of a UANodeSet file.
#include "nodesetio/NodesetBuilder.h"

#include "xml/XmlNode.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/StructureDefinition_t.h"

namespace uasdk {
namespace nodesetimport {

using orvaxml::XmlNode;

namespace {

// The supertype of a data type, as its references in the file name it.
IntrusivePtr_t<const NodeId_t> Supertype(const INode_t& node)
{
  // An unset pointer comes back when the lookup finds no HasSubtype reference, so callers must
  // test is_set before reading the id.
  Status_t s;
  auto ref = AddressSpaceUtilities_t::GetReference(node, OpcUaId_HasSubtype, false, s);
  return ref.is_set() ? ref->TargetNodeId() : IntrusivePtr_t<const NodeId_t>();
}

// The first text of each kind is the field's own; texts in further locales are kept beside it.
template <typename Field>
void FieldTexts(const XmlNode& f, Field& field)
{
  // Each flag drops after the first element of its kind. For example, a DisplayName in "en"
  // followed by one in "de" fills DisplayName() with "en" and appends "de" to MoreDisplayNames().
  // A child without a Locale gets an empty locale, and children of other names are ignored.
  bool firstName = true;
  bool firstDescription = true;
  for (const auto& c : f.children)
  {
    const LocalizedText_t text(c->AttributeOr("Locale", ""), c->text);
    if (c->localName == "DisplayName")
    {
      (firstName ? field.DisplayName() : field.MoreDisplayNames().emplace_back()) = text;
      firstName = false;
    }
    else if (c->localName == "Description")
    {
      (firstDescription ? field.Description() : field.MoreDescriptions().emplace_back()) = text;
      firstDescription = false;
    }
  }
}

} // namespace

// A definition becomes an enum when IsOptionSet is true, when any Field carries a Value attribute,
// or when the node's supertype is namespace 0 Enumeration. Otherwise it becomes a structure.
IntrusivePtr_t<const DataTypeDefinition_t> NodesetBuilder::Definition(const XmlNode& d, const INode_t& node)
{
  bool isEnum = Flag(d, "IsOptionSet", false);
  for (const auto& f : d.children)
  {
    // A single Field with Value="3" is enough to turn the whole definition into an enum, even if
    // the other fields have no value.
    isEnum = isEnum || (f->localName == "Field" && f->Attribute("Value"));
  }
  auto super = Supertype(node);
  if (super.is_set() && super->NamespaceIndex() == 0 && super->NumericIdentifier() == OpcUaId_Enumeration)
  {
    isEnum = true;
  }
  IntrusivePtr_t<DataTypeDefinition_t> def;
  if (isEnum)
  {
    IntrusivePtr_t<EnumDefinition_t> en(new EnumDefinition_t());
    for (const auto& f : d.children)
    {
      if (f->localName != "Field")
      {
        continue;
      }
      IntrusivePtr_t<EnumField_t> field(new EnumField_t());
      field->Name().CopyFrom(f->AttributeOr("Name", ""));
      if (const std::string* sym = f->Attribute("SymbolicName"))
      {
        field->SymbolicName().CopyFrom(*sym);
      }
      // A field without a Value attribute gets -1, and a missing Name leaves the name empty.
      field->Value(Number<int64_t>(*f, "Value", -1));
      FieldTexts(*f, *field);
      en->Fields().Append(field);
    }
    def = en;
  }
  else
  {
    IntrusivePtr_t<StructureDefinition_t> st(new StructureDefinition_t());
    // These two flags collect over all fields and are used only to pick the StructureType after
    // the loop.
    bool optional = false;
    bool subtyped = false;
    for (const auto& f : d.children)
    {
      if (f->localName != "Field")
      {
        continue;
      }
      IntrusivePtr_t<StructureField_t> field(new StructureField_t());
      field->Name().CopyFrom(f->AttributeOr("Name", ""));
      if (const std::string* sym = f->Attribute("SymbolicName"))
      {
        field->SymbolicName().CopyFrom(*sym);
      }
      field->DataType(IntrusivePtr_t<const NodeId_t>(new NodeId_t(DataTypeOf(*f, "DataType"))));
      field->ValueRank(Number<int32_t>(*f, "ValueRank", -1));
      field->ArrayDimensions(Dimensions(*f, "ArrayDimensions"));
      field->MaxStringLength(Number<uint32_t>(*f, "MaxStringLength", 0));
      field->IsOptional(Flag(*f, "IsOptional", false));
      field->AllowSubTypes(Flag(*f, "AllowSubTypes", false));
      optional = optional || field->IsOptional();
      subtyped = subtyped || field->AllowSubTypes();
      FieldTexts(*f, *field);
      st->Fields().Append(field);
    }
    const bool isUnion = Flag(d, "IsUnion", false);
    // For a union, any field with AllowSubTypes makes it UNION_WITH_SUBTYPED_VALUES. Otherwise
    // subtyped wins over optional: one IsOptional field and one AllowSubTypes field give
    // STRUCTURE_WITH_SUBTYPED_VALUES.
    st->StructureType(isUnion
                        ? (subtyped ? StructureDefinition_t::UNION_WITH_SUBTYPED_VALUES : StructureDefinition_t::UNION)
                      : subtyped ? StructureDefinition_t::STRUCTURE_WITH_SUBTYPED_VALUES
                      : optional ? StructureDefinition_t::STRUCTURE_WITH_OPTIONAL_FIELDS
                                 : StructureDefinition_t::STRUCTURE);
    // Only structures record the supertype, and it stays unset when the node has no HasSubtype
    // reference.
    st->BaseDataType(super);
    def = st;
  }
  uint16_t ns = 0;
  std::string name;
  // Qualified splits the Name attribute into an index and a name. Index 0 keeps the plain name,
  // while index 2 with "Point" becomes "2:Point".
  m_header.Qualified(d.AttributeOr("Name", ""), d, ns, name);
  def->Name().CopyFrom(ns == 0 ? name : std::to_string(ns) + ":" + name);
  if (const std::string* sym = d.Attribute("SymbolicName"))
  {
    def->SymbolicName().CopyFrom(*sym);
  }
  // This is set for both enums and structures, separately from the isEnum decision above.
  def->IsOptionSet(Flag(d, "IsOptionSet", false));
  return def;
}

} // namespace nodesetimport
} // namespace uasdk
