// Create_OL_Object_From_TextSearch: the name set, the value set (each "all"
// keyword in every searched kind, then the "any" keywords), the document set,
// the "none" keywords taken out, and the objects read in the result's order.
#include <string>

#include "data/log/action_log.h"
#include "exchange/search/text_search.h"
#include "foundation/database/db_session.h"
#include "lumden/object_errors.h"
#include "lumden/structure_cache.h"
#include "platform/database/ado_connection.h"

namespace {
// The objects holding the keywords, joined for the mode, in any searched
// kind: one statement per kind, numbers and dates only for the keywords that
// read as such.
TID_Set Search_In_Values(const TText_Search& ASearch, const TKeywords& AKeywords, TKeyword_Mode AMode,
                         bool ASearch_Linked) {
  const TKeywords Numbers = Filter_Numeric_Keywords(AKeywords), Dates = Filter_Date_Keywords(AKeywords);
  TID_Set IDs;
  for (int32_t iKind : Searched_Kinds) {
    const TKeywords& Keywords = iKind == iTD_Decimal ? Numbers : iKind == iTD_Date ? Dates : AKeywords;
    Union_IDs(IDs, Search_In_Data(ASearch, Keywords, iKind, AMode));
  }
  if (ASearch_Linked) Union_IDs(IDs, Search_In_Linked_Objects(ASearch, AKeywords, AMode));
  return IDs;
}

TID_Set Search_Value_Set(const TText_Search& ASearch, bool ASearch_Linked) {
  TID_Set Values;
  bool bFirst = true;
  for (const std::string& sKeyword : ASearch.All) {
    const TID_Set Of_Keyword = Search_In_Values(ASearch, {sKeyword}, TKeyword_Mode::kmAll, ASearch_Linked);
    if (bFirst)
      Values = Of_Keyword;
    else
      Intersect_IDs(Values, Of_Keyword);
    bFirst = false;
  }
  if (!ASearch.Any.empty()) {
    const TID_Set Of_Any = Search_In_Values(ASearch, ASearch.Any, TKeyword_Mode::kmAny, ASearch_Linked);
    if (ASearch.All.empty())
      Union_IDs(Values, Of_Any);
    else
      Intersect_IDs(Values, Of_Any);
  }
  return Values;
}
}  // namespace

TObjectList* Create_OL_Object_From_TextSearch(const std::string& AAll, const std::string& AAny,
                                              const std::string& ANone, int32_t AID_OT_Filter, bool ASearch_Linked,
                                              bool ASearch_Documents, bool ASearch_Values,
                                              TLog_Action_Context AContext) {
  TText_Search Search;
  Search.ID_OT_Filter = AID_OT_Filter;
  if (Search.Filtered() && !Get_OT(AID_OT_Filter)) throw EObject_Type_Not_Found(AID_OT_Filter);
  Search.All = Normalize_Keywords(AAll);
  Search.Any = Normalize_Keywords(AAny);
  if (Search.All.empty() && Search.Any.empty()) throw ESearch_No_Keywords();
  Search.None = Normalize_Keywords(ANone);
  Handle_Action(latTextSearch, iTD_Object_Type, AID_OT_Filter, AContext, "");
  Search.iDB_Type = Connection_Kind(Get_Main_Connection());

  Search.IDs = Search_In_Object_Names(Search, &Search.All, &Search.Any, &Search.None);
  if (ASearch_Values) {
    Union_IDs(Search.IDs, Search_Value_Set(Search, ASearch_Linked));
    if (ASearch_Documents) Union_IDs(Search.IDs, Search_In_Document_Contents(Search));
  }
  if (!Search.IDs.empty() && !Search.None.empty()) {
    TID_Set Excluded = Search_In_Object_Names(Search, nullptr, &Search.None, nullptr);
    if (ASearch_Values) Union_IDs(Excluded, Search_In_Values(Search, Search.None, TKeyword_Mode::kmAny, ASearch_Linked));
    Subtract_IDs(Search.IDs, Excluded);
  }
  return Read_Search_Result(Search);
}
