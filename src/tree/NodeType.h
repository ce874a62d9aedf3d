// The kind of a model tree item; every dispatch between the tree, the main window, the editors and
// the compiler goes by it.
#pragma once

enum NodeType : int
{
  NodeTypeRoot = 0,
  NodeTypeObjectTypeRoot = 1,
  NodeTypeObjectType = 2,
  NodeTypeVariableTypeRoot = 3,
  NodeTypeVariableType = 4,
  NodeTypeReferenceTypeRoot = 5,
  NodeTypeReferenceType = 6,
  NodeTypeDataTypeRoot = 7,
  NodeTypeDataType = 8,
  NodeTypeStructDataType = 9,
  NodeTypeEnumDataType = 10,
  NodeTypeMethodRoot = 11,
  NodeTypeMethod = 12,
  NodeTypeObjectRoot = 13,
  NodeTypeObject = 14,
  NodeTypeChildrenRoot = 15,
  NodeTypeChildrenObjectRoot = 16,
  NodeTypeChildObject = 17,
  NodeTypeChildrenVariableRoot = 18,
  NodeTypeChildVariable = 19,
  NodeTypeChildrenPropertyRoot = 20,
  NodeTypeChildProperty = 21,
  NodeTypeChildrenMethodRoot = 22,
  NodeTypeChildMethod = 23,
  NodeTypeReferencesRoot = 24,
  NodeTypeReference = 25,
  // Debug mode only: the folder of the model's top-level variables.
  NodeTypeVirtualVariablesRoot = 26,
};
