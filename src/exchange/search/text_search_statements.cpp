// The statements of the search: names, values of one kind, linked objects.
// Every keyword, number, date and type is a bound parameter; the statement
// text is made only of the library's own names.
#include <map>
#include <memory>
#include <utility>

#include "exchange/search/text_search.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "lumden/type_codes.h"
#include "platform/sys_utils.h"

namespace {
// One statement being built: its conditions and the values they bind.
class TSearch_Statement {
 public:
  explicit TSearch_Statement(const TText_Search& ASearch) : rSearch(ASearch) {}

  // "column LIKE :p..." for the keyword; a keyword met again in the same
  // statement reuses its parameter.
  std::string Like(const std::string& AColumn, const std::string& AKeyword) {
    auto It = Keyword_Params.find(AKeyword);
    if (It == Keyword_Params.end())
      It = Keyword_Params.emplace(AKeyword, "pKeyword_" + std::to_string(Keyword_Params.size())).first;
    return AColumn + " LIKE :" + It->second + Like_Escape_Clause(rSearch.iDB_Type);
  }
  // The keyword tests of a column joined for the mode, as " (...) ", or ""
  // for no keyword.
  std::string Conditions(const std::string& AColumn, const TKeywords& AKeywords, TKeyword_Mode AMode) {
    std::string s;
    for (const std::string& sKeyword : AKeywords) {
      if (!s.empty()) s += AMode == TKeyword_Mode::kmAny ? " OR " : " AND ";
      const std::string sTest = Like(AColumn, sKeyword);
      s += AMode == TKeyword_Mode::kmNone ? "NOT (" + sTest + ")" : sTest;
    }
    return s.empty() ? s : " (" + s + ") ";
  }
  // A number parameter (NULL for NaN); returns its name with the colon.
  std::string Number(const std::string& AName, double AValue) {
    Numbers.emplace_back(AName, AValue);
    return ":" + AName;
  }

  // Runs the text and returns the identifiers of its first column as a set.
  TID_Set Run(const std::string& ASQL) const {
    auto Query = Create_Query();
    Query->Set_SQL(ASQL);
    for (const auto& [sKeyword, sName] : Keyword_Params)
      Set_Param_String(*Query, sName, Like_Pattern(sKeyword, rSearch.iDB_Type));
    for (const auto& [sName, fValue] : Numbers) Set_Param_Float(*Query, sName, fValue, NaN);
    if (Query->Has_Param("pID_OT_Filtering"))
      Set_Param_Integer(*Query, "pID_OT_Filtering", rSearch.ID_OT_Filter, false);
    TID_Set IDs;
    for (Query->Open(); !Query->Eof(); Query->Next()) IDs.push_back(Query->Fields(0).AsInteger());
    Make_ID_Set(IDs);
    return IDs;
  }

 private:
  const TText_Search& rSearch;
  std::map<std::string, std::string> Keyword_Params;  // keyword -> parameter name
  std::vector<std::pair<std::string, double>> Numbers;
};

std::string Join(const std::string& A, const std::string& B, const char* ASeparator) {
  if (A.empty()) return B;
  if (B.empty()) return A;
  return A + ASeparator + B;
}

// The table and the searched column of the text kinds; false for another kind.
bool Text_Column(int32_t AKind, std::string& ATable, std::string& AColumn) {
  switch (AKind) {
    case iTD_String:
    case iTD_Email: ATable = "Donnee_Chaine"; AColumn = "Search_Value"; return true;
    case iTD_Text: ATable = "Donnee_Texte"; AColumn = "Search_Value"; return true;
    case iTD_URL: ATable = "Donnee_URL"; AColumn = "Search_Value"; return true;
    case iTD_File: ATable = "Donnee_Document"; AColumn = "Search_Name"; return true;
    default: return false;
  }
}

// The conditions of one kind for the keywords, joined for the mode.
std::string Kind_Conditions(TSearch_Statement& AStatement, const TKeywords& AKeywords, int32_t AKind,
                            TKeyword_Mode AMode, std::string& ATable) {
  std::string sColumn;
  if (Text_Column(AKind, ATable, sColumn)) return AStatement.Conditions(ATable + "." + sColumn, AKeywords, AMode);
  const char* sJoin = AMode == TKeyword_Mode::kmAny ? " OR " : " AND ";
  std::string s;
  for (size_t i = 0; i < AKeywords.size(); ++i) {
    const std::string sIndex = std::to_string(i);
    std::string sTest;
    if (AKind == iTD_Decimal) {
      double f;
      Keyword_Number(AKeywords[i], f);
      ATable = "Donnee_Point";
      sTest = "(Donnee_Point.Valeur_Min = " + AStatement.Number("pValeur_Min_" + sIndex, f) +
              " OR Donnee_Point.Valeur_Max = " + AStatement.Number("pValeur_Max_" + sIndex, f) +
              " OR Donnee_Point.Valeur_Moyenne = " + AStatement.Number("pValeur_Moyenne_" + sIndex, f) + ")";
    } else if (AKind == iTD_Date) {
      TDateTime d = NaN;
      if (!Keyword_Date(AKeywords[i], d)) d = NaN;
      ATable = "Donnee_Date";
      sTest = "(Donnee_Date.Valeur = " + AStatement.Number("pValeur_" + sIndex, d) + ")";
    } else if (AKind == iTD_Table) {
      ATable = "Donnee_Tableau";
      sTest = "(" + AStatement.Like("Donnee_Colonne.Search_Name", AKeywords[i]) + " OR " +
              AStatement.Like("Donnee_Valeur_Tableau.Search_Value", AKeywords[i]) + ")";
    } else {
      return "";
    }
    s = Join(s, sTest, sJoin);
  }
  return s;
}
}  // namespace

TID_Set Search_In_Object_Names(const TText_Search& ASearch, const TKeywords* AAll, const TKeywords* AAny,
                               const TKeywords* ANone) {
  TSearch_Statement Statement(ASearch);
  std::string sConditions;
  if (AAll) sConditions = Join(sConditions, Statement.Conditions("Search_Name", *AAll, TKeyword_Mode::kmAll), " AND ");
  if (AAny) sConditions = Join(sConditions, Statement.Conditions("Search_Name", *AAny, TKeyword_Mode::kmAny), " AND ");
  if (ANone)
    sConditions = Join(sConditions, Statement.Conditions("Search_Name", *ANone, TKeyword_Mode::kmNone), " AND ");
  if (sConditions.empty()) return {};
  if (ASearch.Filtered())
    return Statement.Run("SELECT ID_Entite FROM Entite WHERE ID_Type_Entite = :pID_OT_Filtering AND " + sConditions);
  return Statement.Run("SELECT ID_Entite FROM Entite WHERE " + sConditions);
}

TID_Set Search_In_Data(const TText_Search& ASearch, const TKeywords& AKeywords, int32_t AKind, TKeyword_Mode AMode) {
  if (AKeywords.empty()) return {};
  TSearch_Statement Statement(ASearch);
  std::string sTable;
  const std::string sConditions = Kind_Conditions(Statement, AKeywords, AKind, AMode, sTable);
  if (sConditions.empty()) return {};
  // Tables are searched in their columns' names and their cells.
  std::string sFrom = sTable;
  if (AKind == iTD_Table)
    sFrom = "(Donnee_Tableau INNER JOIN Donnee_Colonne ON Donnee_Colonne.ID_Donnee_Tableau = "
            "Donnee_Tableau.ID_Donnee_Tableau) INNER JOIN Donnee_Valeur_Tableau ON "
            "Donnee_Valeur_Tableau.ID_Donnee_Colonne = Donnee_Colonne.ID_Donnee_Colonne";
  // Each object once: the rows are made a set here rather than grouped by the database.
  if (!ASearch.Filtered())
    return Statement.Run("SELECT " + sTable + ".ID_Entite FROM " + sFrom + " WHERE " + sConditions);
  return Statement.Run("SELECT " + sTable + ".ID_Entite FROM (" + sFrom + ") INNER JOIN Entite ON Entite.ID_Entite = " +
                       sTable + ".ID_Entite WHERE (" + sConditions +
                       ") AND Entite.ID_Type_Entite = :pID_OT_Filtering");
}

TID_Set Search_In_Linked_Objects(const TText_Search& ASearch, const TKeywords& AKeywords, TKeyword_Mode AMode) {
  if (AKeywords.empty()) return {};
  TSearch_Statement Statement(ASearch);
  const std::string sConditions = Statement.Conditions("Linked.Search_Name", AKeywords, AMode);
  // Sources of forward links (and enumerations) whose destination matches,
  // destinations of backward links whose source matches; both ways count twice.
  auto Half = [&](const char* AFound, const char* ALinked, const std::vector<int32_t>& AKinds,
                  const char* AOT_Column) {
    std::string s = std::string("SELECT Lien.") + AFound + " FROM Lien INNER JOIN Entite Linked ON Linked.ID_Entite = Lien." +
                    ALinked + " WHERE Lien.ID_Type_Lien IN (SELECT Propriete_Entite.ID_Type_Lien FROM Propriete_Entite "
                    "WHERE Propriete_Entite.Type_Donnee IN (" + Join_IDs(AKinds, 0, AKinds.size()) + ")) AND" +
                    sConditions;
    if (ASearch.Filtered())
      s += std::string(" AND Lien.ID_Type_Lien IN (SELECT S_Link_Type.ID_S_Link_Type FROM S_Link_Type WHERE "
                       "S_Link_Type.") + AOT_Column + " = :pID_OT_Filtering)";
    return s;
  };
  return Statement.Run(Half("ID_Entite_Source", "ID_Entite_Destination", {iTD_Enumeration, iTD_Forward, iTD_Both_Ways},
                            "ID_S_Object_Type_Source") +
                       " UNION ALL " +
                       Half("ID_Entite_Destination", "ID_Entite_Source", {iTD_Backward, iTD_Both_Ways},
                            "ID_S_Object_Type_Destination"));
}
