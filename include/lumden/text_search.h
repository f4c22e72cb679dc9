// The text search: objects found by keywords in their names, their values,
// the names of the objects they are linked to and the archived documents
// they hold.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/coded_error.h"
#include "lumden/export.h"
#include "lumden/log_action_context.h"
#include "lumden/object_list.h"

// 1281: neither an "all" nor an "any" keyword was given, or the keywords go
// beyond the search's bounds (the message says which).
class LUMDEN_API ESearch_No_Keywords : public ELUMDEN {
 public:
  ESearch_No_Keywords();
  explicit ESearch_No_Keywords(const std::string& AMessage);
  ~ESearch_No_Keywords() override;
};

// Exported. The readable objects that hold every keyword of AAll, at least one
// keyword of AAny and none of ANone (keywords are separated by blanks; case
// and accents do not count): in their names, and when asked in their values
// (ASearch_Values: texts, e-mails, URLs, numbers, dates, tables, document
// names), in the names of the objects they are linked to (ASearch_Linked,
// with values) and inside their archived documents (ASearch_Documents, with
// values). With a positive AID_OT_Filter only objects of that type, in name
// order; otherwise the objects of the standard types, type after type in the
// structure's order and by name within a type. Logged as a text search in
// AContext. A new owning list of objects (kind -3) that the caller owns.
// Only objects the user can read come back, but what is searched is not
// checked: a readable object is found through the value (or the document's
// content) of an attribute the user cannot see, or through the name of a
// linked object the user cannot read.
// Bounds, the same on every database kind: a keyword (a blank-separated word,
// as given) holds at most 500 bytes of UTF-8, and each of the three strings at
// most 100 keywords, and no keyword holds a NUL; beyond them the search is
// refused before any statement.
// ESearch_No_Keywords (1281) when AAll and AAny hold no keyword or the
// keywords go beyond the bounds;
// EObject_Type_Not_Found (534) for a positive filter the structure does not hold.
LUMDEN_EXPORT TObjectList* Create_OL_Object_From_TextSearch(const std::string& AAll, const std::string& AAny,
                                                            const std::string& ANone, int32_t AID_OT_Filter,
                                                            bool ASearch_Linked, bool ASearch_Documents,
                                                            bool ASearch_Values, TLog_Action_Context AContext);
