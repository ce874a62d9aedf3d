// The classes generated so far in one generation run, by kind: each class name is entered once and
// listed in the order it was entered (the node factory and the header list are made from it).
#pragma once

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

enum class ClassKind
{
  Object = 0,
  Variable = 1,
  Method = 2,
};

class ClassRegister
{
public:
  // Enters the name; false when the kind already holds it (the class is generated already).
  bool Add(ClassKind kind, const std::string& className);
  bool Has(ClassKind kind, const std::string& className) const;
  // The names of the kind in the order they were entered.
  const std::vector<std::string>& Names(ClassKind kind) const;
  size_t Size() const;

private:
  struct Classes
  {
    std::unordered_set<std::string> names;
    std::vector<std::string> order;
  };
  std::array<Classes, 3> m_classes;
};
