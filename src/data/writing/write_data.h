// Write_Data's working state and its steps, one file each: cleaning by the
// attribute's rules (write_data_cleaning.cpp), reconciliation with the stored
// values (write_data_reconciliation.cpp), the history of tracked attributes
// (write_data_tracking.cpp); write_data.cpp runs them in order and writes.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/values/data_values.h"
#include "data/values/object_attribute_key.h"
#include "lumden/write_data.h"
#include "platform/object_list.h"

class TS_Attribute;

// The values of one object for one attribute, in the order of their list.
using TValue_Run = std::vector<TD_Data*>;

// Values grouped by (object, attribute): lookups in memory, never a list search.
class TValue_Index {
 public:
  void Add(TD_Data* AValue) { Runs[Key_Of(*AValue)].push_back(AValue); }
  // The values of that object and attribute (an empty run when none).
  const TValue_Run& Of(int32_t AID_Object, int32_t AID_Attribute) const;
  // The value of that object and attribute whose key is AID, in the table of
  // the kind ATD (the numerical codes share a table, the dates too, short
  // texts and e-mails too); nullptr when none.
  TD_Data* By_Key(int32_t AID_Object, int32_t AID_Attribute, int32_t ATD, int32_t AID) const;

 private:
  std::unordered_map<TObject_Attribute_Key, TValue_Run> Runs;
};

// A value that may write: a change, a link (its lists of changes), or a
// table (the working list holds only tables with a change somewhere).
bool May_Write(TD_Data* AValue);

// Whether two kind codes keep their values in the same table.
bool Same_Value_Table(int32_t ATD1, int32_t ATD2);

// One tracking row to write: its source's object and attribute, the kind of
// change (1 added, 2 modified, 3 deleted) and the comment.
struct TTracking_Row {
  int32_t ID_Object;
  int32_t ID_Attribute;
  TDB_Action iAction_Type;
  std::string sComments;
};

// One call's state. The working list and the stored list do not own values
// (the caller's, or Stored_Owned's).
struct TWrite_Work {
  // The cached attribute of a value (borrowed from the structure cache);
  // EAttribute_Not_Found when the cache does not hold it.
  TS_Attribute& Attribute_Of(const TD_Data& AValue);

  // The caller's list, in the caller's order (which of several values of
  // one single-valued attribute is the last one given).
  TObjectList* pGiven = nullptr;
  TObjectList Values{false};
  TObjectList Stored{false};
  std::unique_ptr<TObjectList> Stored_Owned;
  TValue_Index Stored_Index;
  // (object, attribute) pairs noted for tracking, and objects to log, each once.
  std::set<TObject_Attribute_Key> Tracked;
  std::set<int32_t> Logged;
  // The sources of the tracked pairs (owning), read before the values' transaction.
  std::unique_ptr<TObjectList> Sources;
  // Modified objects with their modified attributes, in first-met order.
  std::vector<std::pair<int32_t, std::vector<int32_t>>> Modified;

 private:
  std::unordered_map<int32_t, TS_Attribute*> Attributes;
  TS_Attribute* pLast_Attribute = nullptr;
};


// Cleans each value by its attribute's rules: numbers bounded and made
// consistent, texts trimmed and cut, e-mails and dates checked. A value that
// cannot stand is marked for deletion. A value that may write and is not of
// its attribute's kind raises EData_Of_Wrong_TD, whatever its action.
void Clean_Values(TWrite_Work& AWork);
// The e-mail check: each ";"-separated item, trimmed and lower-cased, holds an
// "@" and a "." after its last "@"; no control character is allowed anywhere.
bool Is_EMail_List(const std::string& AText);

// Decides each value's action against the stored values (the working list
// sorted by object, attribute, key), and notes what the tracking and the log
// need. Of several values to write for one object and one single-valued
// attribute, new or changed, the last one given is written and the others
// leave the working list.
void Reconcile_Values(TWrite_Work& AWork, bool ATracking);

// The tracking rows of the changes (computed before the write, while the
// values still hold their actions).
std::vector<TTracking_Row> Plan_Tracking(TWrite_Work& AWork);
// The sources the rows need (read, or created and written when missing) and
// the rows, with the date and the active user's object. Runs inside the
// values' transaction, after the values.
void Write_Tracking(const TWrite_Work& AWork, const std::vector<TTracking_Row>& ARows);
