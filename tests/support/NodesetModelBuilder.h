// Test fixture: a model document made directly from a UANodeSet file (types with their base types,
// the objects below the Objects folder and the children of both), so that the tree can be built
// over the real standard nodesets without the address space. Fills a fake manager with every node.
#pragma once

#include "support/FakeNodesetMgr.h"

#include "model/opc.hxx"

#include <memory>
#include <string>

// Builds the model of the nodeset file into holder and registers its nodes with the manager.
// False when the file cannot be read.
bool BuildModelFromNodeset(const std::string& path, std::unique_ptr<ModelDesign>& holder, FakeNodesetMgr& mgr);
