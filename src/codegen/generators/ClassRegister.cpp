/*
 * Keeps, per kind, a set for duplicate checks and a vector for entry order. Add writes both
 * together, so they always hold the same names.
 */
#include "codegen/generators/ClassRegister.h"

bool ClassRegister::Add(ClassKind kind, const std::string& className)
{
  Classes& classes = m_classes[static_cast<size_t>(kind)];
  // A duplicate leaves the order list unchanged.
  if (!classes.names.insert(className).second)
    return false;
  classes.order.push_back(className);
  return true;
}

bool ClassRegister::Has(ClassKind kind, const std::string& className) const
{
  return m_classes[static_cast<size_t>(kind)].names.count(className) != 0;
}

const std::vector<std::string>& ClassRegister::Names(ClassKind kind) const
{
  return m_classes[static_cast<size_t>(kind)].order;
}

size_t ClassRegister::Size() const
{
  size_t size = 0;
  for (const Classes& classes : m_classes)
    size += classes.order.size();
  return size;
}
