// TData_Manager::Read's working state and its steps, one file each beside
// data_manager_read.cpp, which resolves the objects, orders the attributes and
// runs the steps in order: the sources and the source objects
// (data_manager_read_sources.cpp), the values read and grouped per attribute
// (data_manager_read_values.cpp), the linked objects with their names and the
// child's read (data_manager_read_links.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/data_manager/data_manager.h"
#include "data/objects/object_sql.h"
#include "lumden/link_values.h"

class TS_Attribute;

// One call's state. What the manager keeps goes into its own lists as the
// steps go; what is here ends with the call.
struct TDM_Read_Work {
  explicit TDM_Read_Work(TData_Manager& AManager) : Manager(AManager) {}

  TData_Manager& Manager;
  // The objects: one (iSingle), or a table (sTable), the caller's or
  // Own_Table, which the call made and drops however it ends.
  std::optional<TScoped_Object_Table> Own_Table;
  std::string sTable;
  int32_t iSingle = 0;
  // The source objects, each once, whose values are read apart from the objects'.
  std::vector<int32_t> Source_Objects;
  // The manager's attributes in ascending order (borrowed from the structure cache).
  std::vector<TS_Attribute*> Attributes;
  // The values read, in the reader's order (object, attribute, key), until
  // they go to the manager's list of their attribute.
  std::vector<std::unique_ptr<TD_Data>> Values;
  // Met on the way: the linked objects, each once, in the order met, and the
  // associative link values (the manager's own).
  std::vector<int32_t> Linked;
  std::vector<TD_Data_Link_Ass*> Associative_Values;
};

// The sources of the manager's source attributes for the objects, into its
// list sorted by code 20 (object, attribute, key).
void Read_Sources(TDM_Read_Work& AWork);
// The source objects of the sources read, each once, and every attribute of
// the sources' object type added to the manager's, read as values whatever
// its options say (its options are left as they were however that ends).
void Add_Source_Objects(TDM_Read_Work& AWork);

// Every value of the attributes for the objects, then for the source objects
// but for the (object, attribute) pairs already read: one pass of the value
// reader each, a fixed number of statements.
void Read_Every_Value(TDM_Read_Work& AWork);
// Each value to the manager's list of its attribute, in the order (object,
// attribute, key); the linked objects and the associative values noted.
void Group_Values(TDM_Read_Work& AWork);

// The linked objects put in an object table (the preselection's own,
// emptied, when there is one), from which their names are read and over
// which the child reads; nothing when neither is wanted.
void Read_Linked_Objects(TDM_Read_Work& AWork);
