// The one description of every kind of value: its codes, class, table, key
// column, columns, XML element, constructors and delete routine. Creating,
// reading, writing and deleting values all take what differs by kind from
// here; a new kind is one row in Register_Value_Kinds (value_kinds.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/values/value_tables.h"
#include "lumden/data_values.h"

class TADOQuery;

struct TValue_Kind {
  std::vector<int32_t> Codes;  // every code of the kind; the first is the class's own
  const char* sClass;          // the class, as the XML vocabulary names it
  // Its table ("" for links, which live in Lien by link type and have no key)
  // and the columns a query row holds after object, attribute and key.
  const char* sTable;
  const char* sColumns;
  TValue_Delete_Routine Delete;  // nullptr for links
  // New values (the caller owns them): empty; from a query's current row
  // (columns in the row layout; nullptr for links, which the readers build);
  // from a web string.
  TD_Data* (*New_Empty)();
  TD_Data* (*New_From_Row)(const TADOQuery& AQuery);
  TD_Data* (*New_From_Web)(const std::string& AWEB_String);
  // What the kind's row does not hold, attached to the values a statement
  // read (tables: their series and cells), given that statement's condition
  // on the kind's table (integers and registered table names only); nullptr
  // when the row is the whole value.
  void (*Complete)(const std::vector<TD_Data*>& AValues, const std::string& ACondition) = nullptr;
  // Whether a value is of the kind: of its class, and of none of the classes
  // derived from it that are kinds of their own (a long text or a URL is a
  // short text by class, with a table of its own).
  bool (*Holds)(TD_Data* AValue) = nullptr;
  // The kind's name in messages: a French text, translated when shown.
  const char* sLabel = "";

  int32_t Own_Code() const { return Codes.front(); }
  // "ID_" + the table; "" for links.
  std::string Key_Column() const;
  // The XML element of a code of the kind (the vocabulary's).
  std::string XML_Element(int32_t ATD) const;
  // "SELECT ID_Entite, ID_Propriete_Entite, key, columns FROM table": the
  // row layout every reader of the kind selects (no columns after the key
  // for tables); "" for links.
  std::string Select_Row() const;
};

// The kinds, filled when the data layer loads (Register_Value_Kinds).
struct TValue_Kind_Registry {
  std::vector<TValue_Kind> Kinds;

  // The kind of a code, nullptr when no kind has it.
  const TValue_Kind* Find(int32_t ATD) const;
};

// Fills the data state's registry and registers the kinds' XML constructors.
void Register_Value_Kinds();
// The kind of a code in the loaded registry, nullptr when none.
const TValue_Kind* Find_Value_Kind(int32_t ATD);
// The kind that holds a value by its class, nullptr when none does.
const TValue_Kind* Kind_Of_Value(TD_Data* AValue);
// The table of a code's values, "" when it has none (links, unknown codes).
std::string Value_Table_Of(int32_t ATD);
// The family of a code: the own code of its kind (codes of one family share
// a table), the code itself when no kind has it.
int32_t Value_Family_Of(int32_t ATD);

// The delete routines of every kind that has a table, in the registry's
// order: booleans, decimals, dates, long texts, short texts, tables (with
// series and cells), files, URLs. Links, archived files and graph images are
// not among them.
std::vector<TValue_Table> Value_Tables_Of_Owners();
// Every stored value of an object (-3: its links both ways first), of an
// object type's objects (-1) or of an attribute (-4): the routines of
// Value_Tables_Of_Owners() with (AID, ATD), in one nested transaction;
// EDelete_Function for any other code. The links of types and attributes
// belong to their link types and stay.
void Delete_Stored_Values(int32_t AID, int32_t ATD);
