// A small user model for the panel tests, opened over the real base nodeset: an object type
// hierarchy (PumpType below PumpBaseType below BaseObjectType) with a property, an object and a
// method, a variable type, a data type, and instances with GUID and opaque identifiers.
#pragma once

#include "support/EditorProject.h"
#include "support/NodesetDocuments.h"
#include "support/TestFiles.h"

#include <memory>
#include <string>

// The only namespace passed to Nodeset, so ns=1 in every node id below is this URI.
inline const std::string kEditorsNs = "urn:orva:test:editors";
inline const std::string kBaseNs = "http://opcfoundation.org/UA/";
inline const std::string kDiNs = "http://opcfoundation.org/UA/DI/";
// The same GUID that the Valve object's node id carries, written here in upper case while the node
// id uses lower case.
inline const std::string kValveGuid = "09087E75-8E5E-499B-954F-F2A9603DB28A";

inline std::string EditorTestNodes()
{
  // PumpType has a string id and is a subtype of the numeric PumpBaseType. Its children Motor and
  // Start each name it as ParentNodeId and carry the inverse HasComponent reference that matches
  // its forward one. The property Speed is tied to PumpBaseType in the same way. The instances
  // Valve and Gate use GUID and opaque ids, so numeric, string, GUID and opaque identifiers all
  // appear. PumpBaseType and LevelType carry different WriteMask values.
  return R"(
  <UAObjectType NodeId="ns=1;i=1001" BrowseName="1:PumpBaseType" WriteMask="4">
    <DisplayName>Pump Base</DisplayName>
    <Description>Every pump</Description>
    <References>
      <Reference ReferenceType="HasSubtype" IsForward="false">i=58</Reference>
      <Reference ReferenceType="HasProperty">ns=1;i=6001</Reference>
    </References>
  </UAObjectType>
  <UAVariable NodeId="ns=1;i=6001" BrowseName="1:Speed" ParentNodeId="ns=1;i=1001" DataType="Int32">
    <DisplayName>Speed</DisplayName>
    <References>
      <Reference ReferenceType="HasTypeDefinition">i=68</Reference>
      <Reference ReferenceType="HasProperty" IsForward="false">ns=1;i=1001</Reference>
    </References>
  </UAVariable>
  <UAObjectType NodeId="ns=1;s=PumpType" BrowseName="1:PumpType">
    <DisplayName>PumpType</DisplayName>
    <References>
      <Reference ReferenceType="HasSubtype" IsForward="false">ns=1;i=1001</Reference>
      <Reference ReferenceType="HasComponent">ns=1;i=5001</Reference>
      <Reference ReferenceType="HasComponent">ns=1;i=7001</Reference>
    </References>
  </UAObjectType>
  <UAObject NodeId="ns=1;i=5001" BrowseName="1:Motor" ParentNodeId="ns=1;s=PumpType">
    <DisplayName>Motor</DisplayName>
    <References>
      <Reference ReferenceType="HasTypeDefinition">i=58</Reference>
      <Reference ReferenceType="HasComponent" IsForward="false">ns=1;s=PumpType</Reference>
    </References>
  </UAObject>
  <UAMethod NodeId="ns=1;i=7001" BrowseName="1:Start" ParentNodeId="ns=1;s=PumpType">
    <DisplayName>Start</DisplayName>
    <References>
      <Reference ReferenceType="HasComponent" IsForward="false">ns=1;s=PumpType</Reference>
    </References>
  </UAMethod>
  <UAVariableType NodeId="ns=1;i=2001" BrowseName="1:LevelType" DataType="Int32" WriteMask="64">
    <DisplayName>LevelType</DisplayName>
    <References>
      <Reference ReferenceType="HasSubtype" IsForward="false">i=63</Reference>
    </References>
  </UAVariableType>
  <UADataType NodeId="ns=1;i=3001" BrowseName="1:Percent">
    <DisplayName>Percent</DisplayName>
    <References>
      <Reference ReferenceType="HasSubtype" IsForward="false">i=6</Reference>
    </References>
  </UADataType>
  <UAObject NodeId="ns=1;g=09087e75-8e5e-499b-954f-f2a9603db28a" BrowseName="1:Valve">
    <DisplayName>Valve</DisplayName>
    <References>
      <Reference ReferenceType="HasTypeDefinition">i=58</Reference>
      <Reference ReferenceType="Organizes" IsForward="false">i=85</Reference>
    </References>
  </UAObject>
  <UAObject NodeId="ns=1;b=AQID" BrowseName="1:Gate">
    <DisplayName>Gate</DisplayName>
    <References>
      <Reference ReferenceType="HasTypeDefinition">i=58</Reference>
      <Reference ReferenceType="Organizes" IsForward="false">i=85</Reference>
    </References>
  </UAObject>
)";
}

// The small user model opened as the project.
inline std::unique_ptr<EditorProject> OpenEditorTestProject()
{
  // Every call rewrites the same temporary file name and passes an empty string as the model part,
  // unlike the dialog project.
  const std::string path =
    testfiles::WriteTempFile("editors-project.xml", nodesetfiles::Nodeset({kEditorsNs}, "", EditorTestNodes()));
  // Each call opens a new project that the caller owns, so a test may change its nodes without
  // affecting other tests.
  return std::make_unique<EditorProject>(path);
}
