// The workflow server's remotable types, with their XML names, and their
// conversions to and from SOAP values.
#pragma once

#include <string>
#include <vector>

#include "platform/web/soap_client.h"

// The namespace of the services and of Process, Task and the array types.
inline constexpr const char* sWS_Namespace = "urn:ws";
// The workflow server maker's namespace of its common types (DataSet,
// Filter, Actor, User...), as the server's WSDL publishes it; the tests'
// fake server uses this constant too.
inline constexpr const char* sWS_Types_Namespace = "http://common.ws.gorsimet.com";

struct DataSetElement {
  std::string name_;  // "name"
  // "value", a simple value: its text, its xsi:type (an XML Schema type) and
  // whether it is nil.
  std::string value;
  std::string sValue_Type = "string";
  bool bValue_Nil = false;
  bool isNull = false;
  bool null = false;
};

struct DataSet {
  std::vector<DataSetElement> dataSetElements;  // "ArrayOf_tns1_DataSetElement", owned
};

struct FilterCriterion {
  std::string attribute;
  std::string operator_;  // "operator"
  std::string value;
};

struct Filter {
  std::vector<FilterCriterion> criteria;  // "ArrayOf_tns1_FilterCriterion", owned
  bool empty = false;
};

struct Process {
  std::string author;
  std::string description;
  std::string id;
  std::string name_;  // "name"
  std::string state;
  std::string version;
};

struct Actor {
  bool group = false;
  std::string id;
};

struct CustomAttribute {
  std::string key;
  std::string value;
};

struct Group : Actor {
  std::string label_;  // "label"
};

struct User : Actor {
  std::string EMailAddress;
  std::string firstName;
  std::vector<Group> groups;  // "ArrayOf_tns1_Group", owned
  std::string lastName;
};

// Date-times are kept in the XML Schema dateTime form ("" when nil).
struct Task {
  std::vector<Actor> actors;  // "ArrayOf_tns1_Actor"
  std::string completionDate;
  std::vector<CustomAttribute> customAttributes;  // "ArrayOf_tns1_CustomAttribute"
  bool delegable = false;
  bool delegated = false;
  std::vector<Actor> delegators;
  std::string dueDate;
  std::string formTemplate;
  std::string label_;  // "label"
  bool locked = false;
  std::string registrationDate;
  std::string role;
  bool shared = false;
  std::string state;
  std::string taskId;
};

// Each type as the accessor AName, and back from an accessor read (a nil or
// absent structure gives the empty one).
TSoap_Value To_Soap(const DataSet& AValue, const std::string& AName);
TSoap_Value To_Soap(const Filter& AValue, const std::string& AName);
TSoap_Value To_Soap(const std::vector<CustomAttribute>& AValue, const std::string& AName);
TSoap_Value To_Soap(const std::vector<std::string>& AValue, const std::string& AName);

DataSet DataSet_From(const TSoap_Value& AValue);
Process Process_From(const TSoap_Value& AValue);
std::vector<Process> Processes_From(const TSoap_Value& AValue);
Task Task_From(const TSoap_Value& AValue);
std::vector<Task> Tasks_From(const TSoap_Value& AValue);
User User_From(const TSoap_Value& AValue);
