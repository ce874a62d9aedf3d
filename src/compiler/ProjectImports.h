// What the project says of the nodesets imported into it since it was opened, for the file a save
// writes and the model rebuilt from the address space: the models the user kept (the project's
// model requires them) and the namespaces of imports the user turned down (their nodes stay out of
// the model; the file lists and requires them only where a written node uses them). It also holds
// the nodes the user made since, so that a save that cannot write one of them says so.
#pragma once

#include "uasdk/NodeId_t.h"

#include <set>
#include <string>
#include <vector>

struct ProjectImports
{
  std::vector<std::string> kept;
  std::set<std::string> declined;
  // The ids of the nodes the compiler made, with the address space's namespace indexes.
  std::set<uasdk::NodeId_t> made;

  bool Declined(const std::string& uri) const { return declined.count(uri) != 0; }
};
