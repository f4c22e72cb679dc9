// The multi-criteria selection against plain code doing the same work on the
// same SQLite file: N pumps (the whole object type preselected) marked on ten
// criteria (five numerical ones, two of them on intervals with one or two
// values, two dates, a text, a boolean, a link criterion over 1 to 20 links
// per pump to 1,000 makers marked on their city, and a sub-list), then
// aggregated and ordered. The library runs Creer_Instance_SMC_Resultats,
// MultiSelect and Ordonner_par_Tri_Optimiste; the plain code fills a TEMP
// table with the readable pumps, reads the same rows through the sqlite3 C
// API into per-object vectors, computes the same ramps, marks, geometric
// means and sort. Reported: statements per run and the memory the results
// hold per object.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/analysis_subsystem.h"
#include "data_bench_session.h"
#include "foundation/database/db_session.h"
#include "foundation/database/temp_tables.h"
#include "lumden/selection.h"
#include "lumden/structure_cache.h"
#include "sqlite_file.h"

namespace {
// Pumps take object type 1 and makers type 2. Fill numbers pumps 1..N and makers N+1..N+1000, so
// with N = 10000 the makers are 10001..11000.
constexpr int iPump = 1, iMaker = 2, iNb_Makers = 1000;
// The user ID comes from the session, but Fill inserts user 5 and sReadable names user 5
// literally, so the assertion stops the build if the session's user changes.
constexpr int iUser = TData_Bench_Session::iUser;
static_assert(iUser == 5, "the plain reads' rights condition names the user");
// Attributes: 1 flow (51), 2 head (51, two values every third pump), 3 mass,
// 4 pressure, 5 power (50), 6 and 11 dates (80), 7 notes (9), 8 sealed (1),
// 9 made by (121, link type 1 to makers), 10 the makers' city (3).
struct TAttribute_Row {
  // iOT is the object type the attribute belongs to, iTD goes to Type_Donnee, and iLink_Type is
  // the link type behind a link attribute, 0 for the others.
  int iID, iOT, iTD, iLink_Type;
};
// Eleven attributes. Only attribute 10 is on makers, and only attribute 9 carries a link type.
constexpr TAttribute_Row gAttributes[] = {{1, iPump, 51, 0}, {2, iPump, 51, 0},  {3, iPump, 50, 0}, {4, iPump, 50, 0},
                                          {5, iPump, 50, 0}, {6, iPump, 80, 0},  {7, iPump, 9, 0},  {8, iPump, 1, 0},
                                          {9, iPump, 121, 1}, {10, iMaker, 3, 0}, {11, iPump, 80, 0}};

// Everything goes in one transaction. User 5 joins group 1, which gets right 4 on both object
// types and on every attribute and right 1 on every object. Then the pumps get their values and
// links and the makers their city. Each statement that fails to prepare or step throws, and the
// transaction is left uncommitted.
void Fill(sqlite3* ADB, int ANb_Pumps) {
  Bench_Exec(ADB, "BEGIN");
  Bench_Exec(ADB, "INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (5, 'bench')");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'G', 0)");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, 5)");
  // Each type's iOrder equals its ID.
  for (int t : {iPump, iMaker}) {
    Bench_Exec(ADB, "INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, "
                    "bDistinct_Names, bVisible, iTag, sDescription, sProcesses) VALUES (" +
                        std::to_string(t) + ", 'Type', " + std::to_string(t) + ", 1, 0, 0, 0, 1, 0, '', '')");
    Bench_Exec(ADB, "INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (1, " +
                        std::to_string(t) + ", 4)");
  }
  // Link type 1 runs from object type 1 (pumps) to object type 2 (makers), with multiplicity on
  // both sides.
  Bench_Exec(ADB, "INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, "
                  "ID_S_Object_Type_Destination, bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (1, "
                  "'Made by', 1, 2, 1, 1, 0)");
  std::vector<std::vector<long long>> vRows;
  // The inner vector's order matches the placeholders: ?1 ID, ?2 object type, ?3 link type, ?4
  // data type.
  for (const TAttribute_Row& A : gAttributes) vRows.push_back({A.iID, A.iOT, A.iLink_Type, A.iTD});
  Bench_Insert_Rows(ADB,
                    "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, "
                    "ID_Type_Lien, Type_Donnee, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, "
                    "bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, iView_Type) VALUES (?1, "
                    "'Attribute ' || ?1, ?1, 0, ?2, ?3, ?4, 0, 0, 6, 0, 2, 0, 1, 0, 1, 1, 0)",
                    vRows);
  vRows.clear();
  // The vector is rebuilt because this statement binds only the attribute ID.
  for (const TAttribute_Row& A : gAttributes) vRows.push_back({A.iID});
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) VALUES (1, ?1, 4)",
                    vRows);
  vRows.clear();
  // Pumps come first, then makers, so the test i <= ANb_Pumps picks the type.
  for (int i = 1; i <= ANb_Pumps + iNb_Makers; ++i) vRows.push_back({i, i <= ANb_Pumps ? iPump : iMaker});
  Bench_Insert_Rows(ADB, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) VALUES (?1, 'Object ' || ?1, ?2, 0)",
                    vRows);
  // The same rows give each pump and maker a right-1 row for group 1, which is what the plain
  // side's Readable checks.
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (1, 1, ?1)", vRows);

  // A failed prepare throws with the SQL text as the message.
  auto Prepare = [&](const char* ASQL) {
    sqlite3_stmt* p = nullptr;
    if (sqlite3_prepare_v2(ADB, ASQL, -1, &p, nullptr) != SQLITE_OK) throw std::runtime_error(ASQL);
    return p;
  };
  sqlite3_stmt* pPoint = Prepare("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max) "
                                 "VALUES (?1, ?2, ?3, ?4)");
  sqlite3_stmt* pDate = Prepare("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, ?2, ?3)");
  sqlite3_stmt* pText = Prepare("INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, 7, ?2)");
  sqlite3_stmt* pString = Prepare("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, 10, ?2)");
  sqlite3_stmt* pBoolean = Prepare("INSERT INTO Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, 8, ?2)");
  sqlite3_stmt* pLink = Prepare("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, ?1, ?2)");
  // Every insert must end with SQLITE_DONE. The reset lets the statement run again, and the
  // bindings stay until they are rebound.
  auto Step = [&](sqlite3_stmt* p) {
    if (sqlite3_step(p) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(ADB));
    sqlite3_reset(p);
  };
  auto Point = [&](int AObject, int AAttribute, double AMin, double AMax) {
    sqlite3_bind_int(pPoint, 1, AObject);
    sqlite3_bind_int(pPoint, 2, AAttribute);
    sqlite3_bind_double(pPoint, 3, AMin);
    sqlite3_bind_double(pPoint, 4, AMax);
    Step(pPoint);
  };
  // Trace for pump 30: flow [30,35], head [30,40] plus a second interval [50,55] because 30 % 3 ==
  // 0, mass 30, pressure 14, power 0, dates 45180 and 45330, text "Corps fonte", and sealed 0
  // because 30 % 5 == 0.
  for (int o = 1; o <= ANb_Pumps; ++o) {
    Point(o, 1, o % 50, o % 50 + 5);
    Point(o, 2, o % 40, o % 40 + 10);
    if (o % 3 == 0) Point(o, 2, o % 40 + 20, o % 40 + 25);
    Point(o, 3, o % 100, o % 100);
    Point(o, 4, o % 16, o % 16);
    Point(o, 5, o % 30, o % 30);
    for (int a : {6, 11}) {
      sqlite3_bind_int(pDate, 1, o);
      sqlite3_bind_int(pDate, 2, a);
      // (o * a) % 730 keeps the dates in 45000..45729, so some fall outside the criteria's year
      // and some fall in its fuzzy edge.
      sqlite3_bind_double(pDate, 3, 45000 + (o * a) % 730);
      Step(pDate);
    }
    sqlite3_bind_int(pText, 1, o);
    // SQLITE_STATIC is enough because both values are string literals that live for the whole
    // program.
    sqlite3_bind_text(pText, 2, o % 4 == 0 ? "Joint Viton, corps inox" : "Corps fonte", -1, SQLITE_STATIC);
    Step(pText);
    sqlite3_bind_int(pBoolean, 1, o);
    sqlite3_bind_int(pBoolean, 2, o % 5 != 0);
    Step(pBoolean);
    // k runs from 0 to o % 20, which gives 1 to 20 links. Since 131 is coprime with 1000 and k
    // stays below 20, a pump's makers are all distinct. For example, pump 1 links to makers N+8
    // and N+139.
    for (int k = 0; k <= o % 20; ++k) {
      sqlite3_bind_int(pLink, 1, o);
      sqlite3_bind_int(pLink, 2, ANb_Pumps + 1 + (o * 7 + k * 131) % iNb_Makers);
      Step(pLink);
    }
  }
  // Every third maker (m % 3 == 0) is in Lyon, which makes 333 of the 1,000.
  for (int m = 1; m <= iNb_Makers; ++m) {
    sqlite3_bind_int(pString, 1, ANb_Pumps + m);
    sqlite3_bind_text(pString, 2, m % 3 == 0 ? "Lyon" : "Paris", -1, SQLITE_STATIC);
    Step(pString);
  }
  // The statements are finalized before COMMIT.
  for (sqlite3_stmt* p : {pPoint, pDate, pText, pString, pBoolean, pLink}) sqlite3_finalize(p);
  Bench_Exec(ADB, "COMMIT");
}

// One session at a time, on a file of the size asked; the direct side reads
// through the session's direct connection, which lives as long as it.
std::unique_ptr<TData_Bench_Session> pSession;
// This records the pump count the open session was built for, so each size keeps its own file
// name.
int iSession_Pumps = 0;
void Close_Session() { pSession.reset(); }
TData_Bench_Session& Session(int ANb_Pumps) {
  // A new session is built only when the size changes. Building one closes the previous session
  // first.
  if (pSession && iSession_Pumps == ANb_Pumps) return *pSession;
  Close_Session();
  iSession_Pumps = ANb_Pumps;
  const std::string sName = "selection_bench_" + std::to_string(ANb_Pumps);
  pSession = std::make_unique<TData_Bench_Session>(
      sName,
      [&](TADOConnection&) { Bench_Fill_File(sName, [&](sqlite3* pDB) { Fill(pDB, ANb_Pumps); }); },
      [] {
        // The set-up steps run in this order: register the analysis subsystem, reset its state,
        // create the user temp tables, then load the structure.
        Register_Analysis_Subsystem();
        Reset_Analysis_State();
        Create_User_Temp_Tables();
        Load_Structure();
      });
  return *pSession;
}

// --- The criteria, shared by both sides

struct TNumber_Criterion {
  // Four points of a trapezoid. The mark is 0 below fLBZ and above fUBZ, 1 on [fLB, fUB], and
  // linear in between. A value of ±1e300 stands for no bound on that side.
  int iAttribute;
  double fLBZ, fLB, fUB, fUBZ;
};
// Flow 10 to 30, head 5 to 20, mass at least 20, pressure at most 12, power
// near 15 (the sub-list), the two dates within a year; fuzziness on each.
constexpr TNumber_Criterion gNumbers[] = {{1, 5, 10, 30, 35},      {2, 0, 5, 20, 25},
                                          {3, 10, 20, 1e300, 1e300}, {4, -1e300, -1e300, 12, 14},
                                          {6, 44900, 45000, 45365, 45465}, {11, 44900, 45000, 45365, 45465}};
// Power has a single peak at 15, falling to 0 at 10 and at 20.
constexpr TNumber_Criterion gPower{5, 10, 15, 15, 20};

// The sentinels choose the kind: a lower bound below -1e299 gives an upper bound only, an upper
// bound above 1e299 gives a lower bound only, and anything else gives a range. Fuzziness is the
// width of each slope, for flow 10 - 5 = 5 and 35 - 30 = 5. For mass, the upper fuzziness is 1e300
// - 1e300 = 0.
TMCS_Criterion* Number(const TNumber_Criterion& N) {
  auto* p = new TMCS_Criterion();
  p->iCriterion_Type = tcPE_Numerique;
  p->ID_Attribute = N.iAttribute;
  // Both bounds are inclusive, which matches Ramp's >= and <= tests.
  p->iLB_Type = p->iUB_Type = tbInclusif;
  if (N.fLB < -1e299) {
    p->iNumerical_Criterion_Type = nctUpper_Bound;
  } else if (N.fUB > 1e299) {
    p->iNumerical_Criterion_Type = nctLower_Bound;
  } else {
    p->iNumerical_Criterion_Type = nctRange_Max;
  }
  p->fLB_Value = N.fLB;
  p->fLB_Fuzziness = N.fLB - N.fLBZ;
  p->fUB_Value = N.fUB;
  p->fUB_Fuzziness = N.fUBZ - N.fUB;
  return p;
}

// The list holds ten criteria, in the order the plain side appends its marks: six numbers, the
// text, the boolean, the link, and the sub-list. Adjust_Weights is called only after every
// criterion is added.
std::unique_ptr<TMCS_Requirement_List> Bench_List() {
  std::unique_ptr<TMCS_Requirement_List> pList(Create_Requirement_List(0));
  pList->Set_ID_OT(iPump);
  for (const TNumber_Criterion& N : gNumbers) pList->Add_Criterion(Number(N));
  auto* pNotes = new TMCS_Criterion();
  pNotes->iCriterion_Type = tcPE_Texte;
  pNotes->ID_Attribute = 7;
  pNotes->sSearched_Value = "viton";
  pList->Add_Criterion(pNotes);
  auto* pSealed = new TMCS_Criterion();
  pSealed->iCriterion_Type = tcPE_Booleen;
  pSealed->ID_Attribute = 8;
  pSealed->iBoolean_Criterion_Type = tcbVrai;
  pList->Add_Criterion(pSealed);
  // The link criterion nests a linked-type criterion on makers, which in turn holds the city text
  // test, so a pump passes through the makers it links to.
  auto* pMade_By = new TMCS_Criterion();
  pMade_By->iCriterion_Type = tcPE_Lien;
  pMade_By->ID_Attribute = 9;
  pMade_By->iLink_Criterion_Type = tclAu_Moins_Un;
  auto* pMaker = new TMCS_Criterion();
  pMaker->iCriterion_Type = tcTE_Lie;
  pMaker->ID_OT = iMaker;
  auto* pCity = new TMCS_Criterion();
  pCity->iCriterion_Type = tcPE_Texte;
  pCity->ID_Attribute = 10;
  pCity->sSearched_Value = "lyon";
  pMaker->Add_Criterion(pCity);
  pMade_By->Add_Criterion(pMaker);
  pList->Add_Criterion(pMade_By);
  auto* pSub = new TMCS_Requirement_List();
  // The sub-list gets a default preselection criterion and the pump type, then the power
  // criterion.
  pSub->Set_Preselection_Criterion(new TMCS_Criterion());
  pSub->Set_ID_OT(iPump);
  pSub->Add_Criterion(Number(gPower));
  pList->Add_Sub_RL(pSub);
  pList->Adjust_Weights();
  return pList;
}

// The results must hold one entry per pump and select at least one, or the run is reported as an
// error.
void Check(benchmark::State& AState, int32_t ASelected, size_t AObjects, int ANb_Pumps) {
  if (AObjects != static_cast<size_t>(ANb_Pumps) || ASelected <= 0) AState.SkipWithError("wrong count");
}

void BM_MultiSelect(benchmark::State& State) {
  const int iNb = static_cast<int>(State.range(0));
  Session(iNb);
  auto pList = Bench_List();
  int64_t iStatements = 0;
  size_t iBytes = 0;
  for (auto _ : State) {
    // The statement counter and glibc's in-use heap bytes are read before the results are created.
    const int64_t iBefore = Get_Main_Connection().Nb_Statements();
    const size_t iMemory = mallinfo2().uordblks;
    std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
    const int32_t iSelected = pR->MultiSelect(false, lacMCS_Panel);
    pR->Ordonner_par_Tri_Optimiste();
    // This is read while pR is still alive, so the difference is what the results hold after the
    // selection and the sort.
    iBytes = mallinfo2().uordblks - iMemory;
    iStatements = Get_Main_Connection().Nb_Statements() - iBefore;
    // The sorted list must hold every pump.
    Check(State, iSelected, pR->Get_OL_Notes_E_Triees()->Count(), iNb);
    State.counters["selected"] = iSelected;
  }
  // These counters keep only the last iteration's figures.
  State.counters["statements"] = static_cast<double>(iStatements);
  // Divided by the pump count to give bytes per object.
  State.counters["bytes_per_object"] = static_cast<double>(iBytes) / iNb;
}

// --- The plain code

double Ramp(double x, double LBZ, double LB, double UB, double UBZ) {
  // NaN and values outside the outer points give 0. Example for flow {5,10,30,35}: x = 7 gives
  // (7-5)/(10-5) = 0.4, and x = 32 gives (35-32)/(35-30) = 0.6. The equality tests avoid a
  // division by zero on a side with no fuzziness.
  if (std::isnan(x) || x < LBZ || x > UBZ) return 0;
  if (x >= LB && x <= UB) return 1;
  if (x > LB) return UBZ == UB ? 0 : (UBZ - x) / (UBZ - UB);
  return LBZ == LB ? 0 : (x - LBZ) / (LB - LBZ);
}

// fMin and fMax bound the possible mark of one criterion for one object.
struct TPlain_Mark {
  double fMin = 0, fMax = 1;
  int iState = 0;  // 0 none, 2 unselected, 3 uncertain, 4 selected
};
// Settle sets unselected marks to [0,0] and uncertain ones to [0,1], and leaves the other states
// as they are.
void Settle(TPlain_Mark& M) {
  if (M.iState == 2) M.fMin = M.fMax = 0;
  if (M.iState == 3) M.fMin = 0, M.fMax = 1;
}

// The single parameter is bound only when it is non-zero. Rows are passed to ARow until the first
// step that returns something other than a row.
void Query(sqlite3* ADB, const std::string& ASQL, int AParam, const std::function<void(sqlite3_stmt*)>& ARow) {
  sqlite3_stmt* p = nullptr;
  if (sqlite3_prepare_v2(ADB, ASQL.c_str(), -1, &p, nullptr) != SQLITE_OK) throw std::runtime_error(ASQL);
  if (AParam != 0) sqlite3_bind_int(p, 1, AParam);
  while (sqlite3_step(p) == SQLITE_ROW) ARow(p);
  sqlite3_finalize(p);
}

// This checks for any RM_Right_Object row of a group of user 5, whatever its iRight. The leading
// space lets it follow "AND" directly.
const char* const sReadable =
    " EXISTS (SELECT 1 FROM RM_Right_Object R INNER JOIN RM_Users_Group_User G ON G.ID_RM_Users_Group = "
    "R.ID_RM_Users_Group WHERE R.ID_S_Object = %s AND G.ID_RM_User = 5)";
// Only the first %s is replaced, with the column that holds the object ID.
std::string Readable(const std::string& AColumn) {
  std::string s = sReadable;
  s.replace(s.find("%s"), 2, AColumn);
  return s;
}

// The readable objects of a table, ascending, with their names.
void Objects_Of(sqlite3* ADB, const std::string& ATable, std::vector<int>& AIDs, std::vector<std::string>& ANames) {
  // The ORDER BY matters because Index_Of searches these IDs by binary search.
  Query(ADB, "SELECT ID_Entite, Nom_Entite FROM " + ATable + " ORDER BY ID_Entite", 0, [&](sqlite3_stmt* p) {
    AIDs.push_back(sqlite3_column_int(p, 0));
    ANames.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(p, 1)));
  });
}
// This returns the position of AID in the sorted IDs, or -1 when it is missing.
int Index_Of(const std::vector<int>& AIDs, int AID) {
  const auto it = std::lower_bound(AIDs.begin(), AIDs.end(), AID);
  return it != AIDs.end() && *it == AID ? static_cast<int>(it - AIDs.begin()) : -1;
}

// Each iteration creates Bench_Pumps and drops it at the end, so the next CREATE TEMP TABLE finds
// no table of that name. The pumps kept are type 1, not folders, and readable by user 5.
void BM_Direct(benchmark::State& State) {
  const int iNb = static_cast<int>(State.range(0));
  Session(iNb);
  sqlite3* pDB = pSession->Direct();
  for (auto _ : State) {
    Bench_Exec(pDB, "CREATE TEMP TABLE Bench_Pumps (ID_Entite int NOT NULL PRIMARY KEY, Nom_Entite varchar(255))");
    Bench_Exec(pDB, "INSERT INTO Bench_Pumps SELECT Entite.ID_Entite, Entite.Nom FROM Entite WHERE "
                    "Entite.ID_Type_Entite = 1 AND (Entite.Dossier = 0 OR Entite.Dossier IS NULL) AND" +
                        Readable("Entite.ID_Entite"));
    std::vector<int> IDs;
    std::vector<std::string> Names;
    Objects_Of(pDB, "Bench_Pumps", IDs, Names);
    const size_t n = IDs.size();
    // Each pump collects ten marks, in the order of Bench_List's criteria.
    std::vector<std::vector<TPlain_Mark>> Marks(n);

    // Dates have a single Valeur, which is read twice so that every value is a pair of (min, max).
    const auto Number_Marks = [&](const TNumber_Criterion& C, const char* ATable, bool AInterval) {
      std::vector<std::vector<std::pair<double, double>>> Values(n);
      Query(pDB,
            std::string("SELECT V.ID_Entite, V.") + (AInterval ? "Valeur_Min, V.Valeur_Max" : "Valeur, V.Valeur") +
                " FROM " + ATable + " V INNER JOIN Bench_Pumps T ON T.ID_Entite = V.ID_Entite WHERE "
                "V.ID_Propriete_Entite = ?1",
            C.iAttribute, [&](sqlite3_stmt* p) {
              const int i = Index_Of(IDs, sqlite3_column_int(p, 0));
              if (i >= 0) Values[i].emplace_back(sqlite3_column_double(p, 1), sqlite3_column_double(p, 2));
            });
      for (size_t i = 0; i < n; ++i) {
        // The mark starts at fMin 1 and fMax 0 so the first value replaces both. A pump with no
        // value stays uncertain, and Settle makes that [0,1]. Example, pump 3 on head {0,5,20,25}:
        // 3→0.6, 13→1, 23→0.4, 28→0, which gives [0,1] with state 4.
        TPlain_Mark M{1, 0, 3};
        for (const auto& [fMin, fMax] : Values[i]) {
          const double m1 = Ramp(fMin, C.fLBZ, C.fLB, C.fUB, C.fUBZ), m2 = Ramp(fMax, C.fLBZ, C.fLB, C.fUB, C.fUBZ);
          M.fMin = std::min({M.fMin, m1, m2});
          M.fMax = std::max({M.fMax, m1, m2});
          M.iState = M.fMax == 0 ? 1 : 4;
        }
        Settle(M);
        Marks[i].push_back(M);
      }
    };
    // Attributes 6 and 11 are read from Donnee_Date. The others are intervals read from
    // Donnee_Point.
    for (const TNumber_Criterion& C : gNumbers)
      Number_Marks(C, C.iAttribute == 6 || C.iAttribute == 11 ? "Donnee_Date" : "Donnee_Point",
                   !(C.iAttribute == 6 || C.iAttribute == 11));
    // The text and the boolean.
    {
      std::vector<std::vector<std::string>> Texts(n);
      Query(pDB,
            "SELECT V.ID_Entite, V.Valeur FROM Donnee_Texte V INNER JOIN Bench_Pumps T ON T.ID_Entite = V.ID_Entite "
            "WHERE V.ID_Propriete_Entite = 7",
            0, [&](sqlite3_stmt* p) {
              const int i = Index_Of(IDs, sqlite3_column_int(p, 0));
              if (i >= 0) Texts[i].emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(p, 1)));
            });
      std::vector<std::vector<int>> Booleans(n);
      Query(pDB,
            "SELECT V.ID_Entite, V.Valeur FROM Donnee_Booleen V INNER JOIN Bench_Pumps T ON T.ID_Entite = "
            "V.ID_Entite WHERE V.ID_Propriete_Entite = 8",
            0, [&](sqlite3_stmt* p) {
              const int i = Index_Of(IDs, sqlite3_column_int(p, 0));
              if (i >= 0) Booleans[i].push_back(sqlite3_column_int(p, 1));
            });
      for (size_t i = 0; i < n; ++i) {
        // No text means uncertain. Otherwise the mark is [1,1] when any text contains "viton" in
        // any case, as pump 4's "Joint Viton" does, and [0,0] when none does.
        TPlain_Mark Text{0, 1, 3};
        if (!Texts[i].empty()) {
          const bool bFound = std::any_of(Texts[i].begin(), Texts[i].end(),
                                          [](const std::string& s) { return strcasestr(s.c_str(), "viton"); });
          Text = bFound ? TPlain_Mark{1, 1, 4} : TPlain_Mark{0, 0, 2};
        }
        Settle(Text);
        Marks[i].push_back(Text);
        TPlain_Mark Sealed{0, 1, 3};
        // Sealed is selected when at least one stored value is non-zero, which is when fewer zeros
        // are counted than values exist.
        if (!Booleans[i].empty())
          Sealed = std::count(Booleans[i].begin(), Booleans[i].end(), 0) < static_cast<long>(Booleans[i].size())
                       ? TPlain_Mark{1, 1, 4}
                       : TPlain_Mark{0, 0, 2};
        Settle(Sealed);
        Marks[i].push_back(Sealed);
      }
    }
    // The link: the readable makers linked, marked on their city, then at least one selected.
    {
      std::vector<std::vector<int>> Linked(n);
      // Only links to readable makers count, each pair once, in ascending order.
      Query(pDB,
            "SELECT DISTINCT L.ID_Entite_Source, L.ID_Entite_Destination FROM Lien L INNER JOIN Bench_Pumps T ON "
            "T.ID_Entite = L.ID_Entite_Source WHERE L.ID_Type_Lien = 1 AND" +
                Readable("L.ID_Entite_Destination") + " ORDER BY L.ID_Entite_Source, L.ID_Entite_Destination",
            0, [&](sqlite3_stmt* p) {
              const int i = Index_Of(IDs, sqlite3_column_int(p, 0));
              if (i >= 0) Linked[i].push_back(sqlite3_column_int(p, 1));
            });
      // Bench_Makers holds the readable makers linked from the readable pumps. It is dropped once
      // their cities are read.
      Bench_Exec(pDB, "CREATE TEMP TABLE Bench_Makers (ID_Entite int NOT NULL PRIMARY KEY, Nom_Entite varchar(255))");
      Bench_Exec(pDB, "INSERT INTO Bench_Makers SELECT DISTINCT Entite.ID_Entite, Entite.Nom FROM (Entite INNER JOIN "
                      "Lien ON Entite.ID_Entite = Lien.ID_Entite_Destination) INNER JOIN Bench_Pumps T ON "
                      "T.ID_Entite = Lien.ID_Entite_Source WHERE Lien.ID_Type_Lien = 1 AND" +
                          Readable("Entite.ID_Entite"));
      std::vector<int> Maker_IDs;
      std::vector<std::string> Maker_Names;
      Objects_Of(pDB, "Bench_Makers", Maker_IDs, Maker_Names);
      // This flags, per maker index, whether the city contains "lyon" in any case.
      std::vector<uint8_t> Lyon(Maker_IDs.size(), 0);
      Query(pDB,
            "SELECT V.ID_Entite, V.Valeur FROM Donnee_Chaine V INNER JOIN Bench_Makers T ON T.ID_Entite = "
            "V.ID_Entite WHERE V.ID_Propriete_Entite = 10",
            0, [&](sqlite3_stmt* p) {
              const int i = Index_Of(Maker_IDs, sqlite3_column_int(p, 0));
              if (i >= 0 && strcasestr(reinterpret_cast<const char*>(sqlite3_column_text(p, 1)), "lyon")) Lyon[i] = 1;
            });
      Bench_Exec(pDB, "DROP TABLE temp.Bench_Makers");
      for (size_t i = 0; i < n; ++i) {
        // A pump starts unselected, which Settle turns into [0,0], and becomes [1,1] selected as
        // soon as one linked maker is in Lyon.
        TPlain_Mark M{1, 0, 2};
        for (int iMaker_ID : Linked[i]) {
          const int k = Index_Of(Maker_IDs, iMaker_ID);
          if (k >= 0 && Lyon[k]) M = {std::min(M.fMin, 1.0), 1, 4};
        }
        Settle(M);
        Marks[i].push_back(M);
      }
    }
    // The sub-list: power near 15 over the same pumps, its own mean of one criterion.
    Number_Marks(gPower, "Donnee_Point", true);
    // Geometric means with equal weights, then the optimistic order.
    struct TObject_Mark {
      double fMin, fMax;
      int iState;
      size_t iIndex;
    };
    std::vector<TObject_Mark> Objects(n);
    int iSelected = 0;
    // Ten marks with weight 1/10 each give a product of M^w that is their geometric mean. Nine
    // marks of 1 and one of 0.6 give 0.6^0.1 ≈ 0.95. A single fMax of 0 brings the object's fMax
    // to 0.
    const double w = 1.0 / 10;
    for (size_t i = 0; i < n; ++i) {
      TObject_Mark E{1, 1, 0, i};
      bool bUncertain = false;
      for (const TPlain_Mark& M : Marks[i]) {
        if (M.iState == 3) bUncertain = true;
        E.fMin *= std::pow(M.fMin, w);
        E.fMax *= std::pow(M.fMax, w);
      }
      // fMax 0 makes the object unselected, any uncertain mark makes it uncertain, and otherwise
      // it is selected. Only selected objects are counted.
      E.iState = E.fMax == 0 ? 2 : bUncertain ? 3 : 4;
      if (E.iState == 4) ++iSelected;
      Objects[i] = E;
    }
    // The order is state descending, then fMax descending, then fMin descending, then name
    // case-insensitively ascending. Because the sort is stable, equal names keep their ascending
    // ID order.
    std::stable_sort(Objects.begin(), Objects.end(), [&](const TObject_Mark& A, const TObject_Mark& B) {
      if (A.iState != B.iState) return A.iState > B.iState;
      if (A.fMax != B.fMax) return A.fMax > B.fMax;
      if (A.fMin != B.fMin) return A.fMin > B.fMin;
      return strcasecmp(Names[A.iIndex].c_str(), Names[B.iIndex].c_str()) < 0;
    });
    Bench_Exec(pDB, "DROP TABLE temp.Bench_Pumps");
    Check(State, iSelected, Objects.size(), iNb);
    State.counters["selected"] = iSelected;
    // DoNotOptimize keeps the sorted vector from being optimized away.
    benchmark::DoNotOptimize(Objects);
  }
}
}  // namespace

// Both sides run at 10,000 and 100,000 pumps, each size on its own file, timed in milliseconds of
// real time.
BENCHMARK(BM_MultiSelect)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The session goes before the program ends, and its file with it.
int main(int argc, char** argv) { return Bench_Main(argc, argv, Close_Session); }
