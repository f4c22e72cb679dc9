// The text search against the plainest hand-written code doing the same job,
// on SQLite files of 5,000, 50,000 and 100,000 objects (one size a process:
// --benchmark_filter=/5000$), each with a short text, a long text, a number
// and a link to one of 200 materials. The search: two "all" keywords, two
// "any" keywords (one of them a number) and one "none" keyword, with values
// and links. The direct code runs the same LIKE and equality statements
// through the sqlite3 C API on the file opened as the library opens it,
// merges the sets with std::set_intersection, set_union and set_difference,
// and reads the found objects with the user's rights, ordered by type and
// name.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "data_bench_session.h"
#include "exchange/exchange_subsystem.h"
#include "foundation/database/temp_tables.h"
#include "lumden/text_search.h"
#include "structure/cache/structure_cache.h"

namespace {
// Materials take the identifiers just after the objects, ANb_Objects + 1 to ANb_Objects + 200, so
// the two ranges never overlap.
constexpr int iNb_Materials = 200;
constexpr int iUser = TData_Bench_Session::iUser;
// Fill inserts user 5 and Read's statement compares G.ID_RM_User with the literal 5, so the
// assertion stops the build if the session's user stops matching both.
static_assert(iUser == 5, "the direct reads' rights condition names the user");
constexpr int iMachine = 1, iMaterial = 2;
// The keywords as the library search receives them; the direct code spells the same words as
// upper-case LIKE patterns such as "%ALPHA%", because Fill writes every searched column through
// UPPER.
const char* const sAll = "alpha bravo";
const char* const sAny = "charlie 7";
const char* const sNone = "zulu";

// Object o: a short text with "alpha" when o is a multiple of 50; a long text
// with "bravo" for multiples of 100 and "zulu" for multiples of 300; the
// number o modulo 1000; a link to material o modulo 200, named "charlie"
// for multiples of 20.
void Fill(sqlite3* ADB, int ANb_Objects) {
  // Every insert of the file runs in this one transaction, committed at the end.
  Bench_Exec(ADB, "BEGIN");
  Bench_Exec(ADB, "INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (5, 'bench')");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'G', 0)");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, 5)");
  // Both types get right 4 for group 1, the group of user 5.
  for (int t : {iMachine, iMaterial}) {
    Bench_Exec(ADB, "INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, "
                    "bDistinct_Names, bVisible, iTag, sDescription, sProcesses) VALUES (" + std::to_string(t) +
                        ", 'Type " + std::to_string(t) + "', " + std::to_string(t) + ", 1, 0, 0, 0, 1, 0, '', '')");
    Bench_Exec(ADB, "INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (1, " +
                        std::to_string(t) + ", 4)");
  }
  Bench_Exec(ADB, "INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, "
                  "ID_S_Object_Type_Destination, bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (1, 'Made of', "
                  "1, 2, 1, 1, 0)");
  // Attribute 4 carries link type 1 with kind 121, one of the kinds the first half of
  // TDirect_Search::Links follows from source to destination, so a machine can be found through
  // its material's name.
  Bench_Exec(ADB, "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite, ID_Type_Lien, Type_Donnee) "
                  "VALUES (1, 'Code', 1, 0, 3), (2, 'Notes', 1, 0, 9), (3, 'Size', 1, 0, 50), (4, 'Material', 1, 1, 121)");
  sqlite3_stmt* pStmt = nullptr;
  // The lambda writes into the shared pStmt and returns its value, so each call's result is kept
  // in its own variable, as the lines below do.
  auto Prepare = [&](const char* ASQL) {
    if (sqlite3_prepare_v2(ADB, ASQL, -1, &pStmt, nullptr) != SQLITE_OK) throw std::runtime_error(ASQL);
    return pStmt;
  };
  sqlite3_stmt* pObject = Prepare("INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier, Search_Name) VALUES "
                                  "(?1, ?2, ?3, 0, UPPER(?2))");
  sqlite3_stmt* pRight = Prepare("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (1, 1, ?1)");
  sqlite3_stmt* pString = Prepare("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur, Search_Value) "
                                  "VALUES (?1, 1, ?2, UPPER(?2))");
  sqlite3_stmt* pText = Prepare("INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur, Search_Value) "
                                "VALUES (?1, 2, ?2, UPPER(?2))");
  sqlite3_stmt* pPoint = Prepare("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, "
                                 "Valeur_Moyenne) VALUES (?1, 3, ?2, ?2, ?2)");
  sqlite3_stmt* pLink = Prepare("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, ?1, ?2)");
  // A step that does not end with SQLITE_DONE throws the connection's message; the reset lets the
  // same statement be bound and run again for the next object.
  auto Step = [&](sqlite3_stmt* AStmt) {
    if (sqlite3_step(AStmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(ADB));
    sqlite3_reset(AStmt);
  };
  // Each object also gets right 1 for group 1, so Read can return every object the search finds.
  auto Object = [&](int AID, const std::string& AName, int AType) {
    sqlite3_bind_int(pObject, 1, AID);
    sqlite3_bind_text(pObject, 2, AName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(pObject, 3, AType);
    Step(pObject);
    sqlite3_bind_int(pRight, 1, AID);
    Step(pRight);
  };
  // Material m is named "Material charlie m" when m is a multiple of 20, e.g. material 40, and
  // "Material m" otherwise.
  for (int m = 0; m < iNb_Materials; ++m)
    Object(ANb_Objects + 1 + m, m % 20 == 0 ? "Material charlie " + std::to_string(m) : "Material " + std::to_string(m),
           iMaterial);
  for (int o = 1; o <= ANb_Objects; ++o) {
    Object(o, "Object " + std::to_string(o), iMachine);
    // Multiples of 50 get "alpha-" before the number, e.g. "alpha-100"; the others get "code-",
    // e.g. "code-17", which still matches the "any" keyword 7.
    const std::string sCode = (o % 50 == 0 ? "alpha-" : "code-") + std::to_string(o);
    sqlite3_bind_int(pString, 1, o);
    sqlite3_bind_text(pString, 2, sCode.c_str(), -1, SQLITE_TRANSIENT);
    Step(pString);
    // The notes contain "Object o", so any o written with a 7 matches "%7%" here too; "bravo"
    // follows for multiples of 100 and "zulu." for multiples of 300, e.g. 600 gets both.
    const std::string sNotes = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
                               "incididunt ut labore et dolore magna aliqua. Object " + std::to_string(o) +
                               (o % 100 == 0 ? " bravo" : " delta") + (o % 300 == 0 ? " zulu." : ".");
    sqlite3_bind_int(pText, 1, o);
    sqlite3_bind_text(pText, 2, sNotes.c_str(), -1, SQLITE_TRANSIENT);
    Step(pText);
    sqlite3_bind_int(pPoint, 1, o);
    // The number is o modulo 1000 in all three columns, so objects 7, 1007, 2007 and so on equal
    // the keyword 7.
    sqlite3_bind_double(pPoint, 2, o % 1000);
    Step(pPoint);
    sqlite3_bind_int(pLink, 1, o);
    // Object o links to material o modulo 200, e.g. object 1400 to material 0, whose name holds
    // charlie.
    sqlite3_bind_int(pLink, 2, ANb_Objects + 1 + o % iNb_Materials);
    Step(pLink);
  }
  for (sqlite3_stmt* p : {pObject, pRight, pString, pText, pPoint, pLink}) sqlite3_finalize(p);
  Bench_Exec(ADB, "COMMIT");
}

// The file of that size and the library's session on it; one at a time.
std::unique_ptr<TData_Bench_Session>& Current_Session() {
  // Reached through a function, so the holder is made on first use.
  static auto* pSession = new std::unique_ptr<TData_Bench_Session>();
  return *pSession;
}
int& Current_Size() {
  // Zero means no session yet; every size registered below is positive, so the first call always
  // builds one.
  static int iSize = 0;
  return iSize;
}
TData_Bench_Session& Session(int ANb_Objects) {
  // A new size drops the old session first, so only one file's session is open at once; a process
  // running several sizes rebuilds the file each time the size changes.
  if (Current_Size() != ANb_Objects) {
    Current_Session().reset();
    const std::string sName = "text_search_" + std::to_string(ANb_Objects);
    // The fill ignores the library's connection and writes the file through Fill with the C API;
    // the second lambda then registers the exchange subsystem, creates the user's temporary tables
    // and loads the structure.
    Current_Session() = std::make_unique<TData_Bench_Session>(
        sName,
        [&](TADOConnection&) { Bench_Fill_File(sName, [&](sqlite3* pDB) { Fill(pDB, ANb_Objects); }); },
        [] {
          Register_Exchange_Subsystem();
          Create_User_Temp_Tables();
          Load_Structure();
        });
    Current_Size() = ANb_Objects;
  }
  return *Current_Session();
}

// One found object as the direct code reads it.
struct TPlain_Object {
  // iRight holds the highest right of the user's groups on the object, the MAX in Read.
  int iID = 0, iType = 0, iRight = 0;
  std::string sName;
};

// On the session's direct connection (kept across repetitions, opened as the library opens the file).
class TDirect_Search {
 public:
  // Borrows the session's connection; the session keeps owning it and must outlive this object.
  explicit TDirect_Search(TData_Bench_Session& ASession) : pDB(ASession.Direct()) {}

  // The identifiers of the first column, bound with the texts then the numbers, sorted without repeats.
  std::vector<int> Run(const std::string& ASQL, const std::vector<std::string>& ATexts,
                       const std::vector<double>& ANumbers = {}) {
    // Parameters are numbered in order: texts take ?1 onward and numbers continue after them, e.g.
    // one text and two numbers give ?1, ?2 and ?3. A failed prepare throws; reading stops at the
    // first step that is not SQLITE_ROW.
    sqlite3_stmt* pStmt = nullptr;
    if (sqlite3_prepare_v2(pDB, ASQL.c_str(), -1, &pStmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(pDB));
    int i = 1;
    for (const std::string& s : ATexts) sqlite3_bind_text(pStmt, i++, s.c_str(), -1, SQLITE_TRANSIENT);
    for (double f : ANumbers) sqlite3_bind_double(pStmt, i++, f);
    std::vector<int> IDs;
    while (sqlite3_step(pStmt) == SQLITE_ROW) IDs.push_back(sqlite3_column_int(pStmt, 0));
    sqlite3_finalize(pStmt);
    // Sorting and dropping repeats make every result a sorted set, as std::set_union,
    // set_intersection and set_difference below require; the link statements' UNION ALL can return
    // one object twice.
    std::sort(IDs.begin(), IDs.end());
    IDs.erase(std::unique(IDs.begin(), IDs.end()), IDs.end());
    return IDs;
  }

  // The name statement checks all, any and none on each row itself; values are merged as sets:
  // each "all" keyword must be found in some value or link, at least one "any" keyword likewise,
  // and a "none" hit in a name, value or link removes the object. With Fill's data the result is
  // the multiples of 100 that are not multiples of 300: for 5,000 objects, 50 minus 16 leaves 34.
  std::vector<TPlain_Object> Search() {
    // Names.
    std::vector<int> Found = Run("SELECT ID_Entite FROM Entite WHERE (Search_Name LIKE ?1 AND Search_Name LIKE ?2) AND "
                                 "(Search_Name LIKE ?3 OR Search_Name LIKE ?4) AND (NOT (Search_Name LIKE ?5))",
                                 {"%ALPHA%", "%BRAVO%", "%CHARLIE%", "%7%", "%ZULU%"});
    // Values: each all keyword in every kind, then the any keywords.
    std::vector<int> Values;
    // The first keyword's set starts Values, since intersecting it with the empty starting vector
    // would leave nothing.
    bool bFirst = true;
    for (const char* sKeyword : {"%ALPHA%", "%BRAVO%"}) {
      std::vector<int> Of_Keyword = Text_Kinds({sKeyword}, " AND ");
      // A keyword counts as found for an object when it is in any of its text kinds or in a linked
      // object's name.
      Union(Of_Keyword, Links({sKeyword}, " AND "));
      if (bFirst)
        Values = std::move(Of_Keyword);
      else
        Values = Intersection(Values, Of_Keyword);
      bFirst = false;
    }
    std::vector<int> Of_Any = Text_Kinds({"%CHARLIE%", "%7%"}, " OR ");
    // Numbers take no LIKE: the keyword 7 is tested for equality on all three columns, bound as ?1
    // to ?3 since no texts precede them.
    Union(Of_Any, Run("SELECT Donnee_Point.ID_Entite FROM Donnee_Point WHERE (Donnee_Point.Valeur_Min = ?1 OR "
                      "Donnee_Point.Valeur_Max = ?2 OR Donnee_Point.Valeur_Moyenne = ?3)",
                      {}, {7, 7, 7}));
    Union(Of_Any, Links({"%CHARLIE%", "%7%"}, " OR "));
    Values = Intersection(Values, Of_Any);
    // Objects found by name join here without passing the value conditions.
    Union(Found, Values);
    // None: names, values and links.
    std::vector<int> Excluded = Run("SELECT ID_Entite FROM Entite WHERE (Search_Name LIKE ?1)", {"%ZULU%"});
    Union(Excluded, Text_Kinds({"%ZULU%"}, " OR "));
    Union(Excluded, Links({"%ZULU%"}, " OR "));
    std::vector<int> Result;
    std::set_difference(Found.begin(), Found.end(), Excluded.begin(), Excluded.end(), std::back_inserter(Result));
    return Read(Result);
  }

 private:
  // Both inputs must be sorted; the merged result is sorted too and, from repeat-free inputs,
  // holds each identifier once.
  static void Union(std::vector<int>& ASet, const std::vector<int>& AOther) {
    std::vector<int> Result;
    std::set_union(ASet.begin(), ASet.end(), AOther.begin(), AOther.end(), std::back_inserter(Result));
    ASet.swap(Result);
  }
  static std::vector<int> Intersection(const std::vector<int>& A, const std::vector<int>& B) {
    std::vector<int> Result;
    std::set_intersection(A.begin(), A.end(), B.begin(), B.end(), std::back_inserter(Result));
    return Result;
  }
  // One parenthesised test per keyword, e.g. ("T.C", 2, " AND ") gives "(T.C LIKE ?1 AND T.C LIKE
  // ?2)"; a count of zero gives "()".
  static std::string Tests(const std::string& AColumn, size_t ACount, const char* AJoin, int AFirst = 1) {
    std::string s;
    for (size_t i = 0; i < ACount; ++i)
      s += (i ? AJoin : "") + AColumn + " LIKE ?" + std::to_string(AFirst + static_cast<int>(i));
    return "(" + s + ")";
  }
  // Short texts, tables, long texts, URLs and document names.
  std::vector<int> Text_Kinds(const std::vector<std::string>& AKeywords, const char* AJoin) {
    std::vector<int> IDs;
    // Documents are matched on Search_Name, the other three kinds on Search_Value.
    for (const auto& [sTable, sColumn] : {std::pair<const char*, const char*>{"Donnee_Chaine", "Search_Value"},
                                          {"Donnee_Texte", "Search_Value"},
                                          {"Donnee_URL", "Search_Value"},
                                          {"Donnee_Document", "Search_Name"}})
      Union(IDs, Run(std::string("SELECT ") + sTable + ".ID_Entite FROM " + sTable + " WHERE " +
                         Tests(std::string(sTable) + "." + sColumn, AKeywords.size(), AJoin),
                     AKeywords));
    // Keyword i is bound once as ?i and tested on both the column name and the cell value; each
    // joined row is one column and one cell, so with " AND " every keyword must hit that same
    // pair.
    std::string sTable_Tests;
    for (size_t i = 0; i < AKeywords.size(); ++i)
      sTable_Tests += (i ? AJoin : "") + std::string("(Donnee_Colonne.Search_Name LIKE ?") + std::to_string(i + 1) +
                      " OR Donnee_Valeur_Tableau.Search_Value LIKE ?" + std::to_string(i + 1) + ")";
    Union(IDs, Run("SELECT Donnee_Tableau.ID_Entite FROM (Donnee_Tableau INNER JOIN Donnee_Colonne ON "
                   "Donnee_Colonne.ID_Donnee_Tableau = Donnee_Tableau.ID_Donnee_Tableau) INNER JOIN "
                   "Donnee_Valeur_Tableau ON Donnee_Valeur_Tableau.ID_Donnee_Colonne = Donnee_Colonne.ID_Donnee_Colonne "
                   "WHERE " + sTable_Tests,
                   AKeywords));
    return IDs;
  }
  // The same tests serve both halves of the UNION ALL and reuse ?1 onward, so binding the keywords
  // once covers both: sources found by their destination's name over kinds 4, 121 and 123,
  // destinations found by their source's name over kinds 122 and 123.
  std::vector<int> Links(const std::vector<std::string>& AKeywords, const char* AJoin) {
    const std::string sTests = Tests("Linked.Search_Name", AKeywords.size(), AJoin);
    return Run("SELECT Lien.ID_Entite_Source FROM Lien INNER JOIN Entite Linked ON Linked.ID_Entite = "
               "Lien.ID_Entite_Destination WHERE Lien.ID_Type_Lien IN (SELECT Propriete_Entite.ID_Type_Lien FROM "
               "Propriete_Entite WHERE Propriete_Entite.Type_Donnee IN (4, 121, 123)) AND " + sTests +
               " UNION ALL SELECT Lien.ID_Entite_Destination FROM Lien INNER JOIN Entite Linked ON Linked.ID_Entite = "
               "Lien.ID_Entite_Source WHERE Lien.ID_Type_Lien IN (SELECT Propriete_Entite.ID_Type_Lien FROM "
               "Propriete_Entite WHERE Propriete_Entite.Type_Donnee IN (122, 123)) AND " + sTests,
               AKeywords);
  }
  // The readable objects of the set with their highest right, by type then name.
  std::vector<TPlain_Object> Read(const std::vector<int>& AIDs) {
    std::vector<TPlain_Object> Objects;
    // An empty set returns at once, without preparing a statement.
    if (AIDs.empty()) return Objects;
    std::string sList;
    // The identifiers are integers, so they are written into the IN list as text rather than
    // bound.
    for (int iID : AIDs) sList += (sList.empty() ? "" : ",") + std::to_string(iID);
    sqlite3_stmt* pStmt = nullptr;
    // The joins keep only objects with a right row for a group of user 5; MAX keeps the highest of
    // those rights and GROUP BY gives one row per object.
    const std::string sSQL =
        "SELECT Entite.ID_Entite, Entite.Nom, Entite.ID_Type_Entite, MAX(R.iRight) FROM (Entite INNER JOIN "
        "RM_Right_Object R ON R.ID_S_Object = Entite.ID_Entite) INNER JOIN RM_Users_Group_User G ON "
        "G.ID_RM_Users_Group = R.ID_RM_Users_Group WHERE G.ID_RM_User = 5 AND Entite.ID_Entite IN (" + sList +
        ") GROUP BY Entite.ID_Entite";
    sqlite3_prepare_v2(pDB, sSQL.c_str(), -1, &pStmt, nullptr);
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      TPlain_Object O;
      O.iID = sqlite3_column_int(pStmt, 0);
      // A NULL name leaves sName empty.
      if (const unsigned char* p = sqlite3_column_text(pStmt, 1)) O.sName = reinterpret_cast<const char*>(p);
      O.iType = sqlite3_column_int(pStmt, 2);
      O.iRight = sqlite3_column_int(pStmt, 3);
      Objects.push_back(std::move(O));
    }
    sqlite3_finalize(pStmt);
    // The identifier breaks ties between equal types and names, so the order is the same on every
    // run.
    std::sort(Objects.begin(), Objects.end(), [](const TPlain_Object& A, const TPlain_Object& B) {
      return std::tie(A.iType, A.sName, A.iID) < std::tie(B.iType, B.sName, B.iID);
    });
    return Objects;
  }

  sqlite3* pDB = nullptr;
};

// Builds, counts and frees the library's list on each call, so both the building and the freeing
// are timed.
size_t Library_Count() {
  std::unique_ptr<TObjectList> List(
      Create_OL_Object_From_TextSearch(sAll, sAny, sNone, 0, true, false, true, lacDev));
  return static_cast<size_t>(List->Count());
}

void BM_Text_Search(benchmark::State& State) {
  const int iNb_Objects = static_cast<int>(State.range(0));
  // The file is built or reused before the loop, so its fill is not timed.
  Session(iNb_Objects);
  size_t iCount = 0;
  for (auto _ : State) iCount = Library_Count();
  // After timing, the direct search runs once to check the count; finding nothing also fails,
  // since two empty results would agree.
  TDirect_Search Direct(Session(iNb_Objects));
  if (iCount == 0 || iCount != Direct.Search().size()) State.SkipWithError("the two searches differ");
  State.counters["found"] = static_cast<double>(iCount);
}

void BM_Direct_Search(benchmark::State& State) {
  const int iNb_Objects = static_cast<int>(State.range(0));
  TDirect_Search Direct(Session(iNb_Objects));
  size_t iCount = 0;
  for (auto _ : State) {
    std::vector<TPlain_Object> Objects = Direct.Search();
    iCount = Objects.size();
    // Keeps the result live so the compiler cannot drop the search.
    benchmark::DoNotOptimize(Objects);
  }
  State.counters["found"] = static_cast<double>(iCount);
}
}  // namespace

// Each size registers the library search and then the direct one, so the pair shares one session;
// the next size rebuilds the file.
BENCHMARK(BM_Text_Search)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_Search)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text_Search)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_Search)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text_Search)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_Search)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
