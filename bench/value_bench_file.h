// The file the value benchmarks read: 20,000 objects (LUMDEN_BENCH_OBJECTS) with a value of each of
// ten simple attributes (1 to 10: booleans, short texts, decimals of the three
// kinds, a long text, a date, a URL) and one link each (attribute 11, link
// type 1) to one of 200 readable objects of another type, every object
// readable by the user's group. Filled through the sqlite3 C API, or on the
// MariaDB server (Fill_Server) with the same rows, many to a statement.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "data_bench_session.h"
#include "odbc_direct.h"
#include "sqlite_file.h"

namespace {
// 20,000 objects unless LUMDEN_BENCH_OBJECTS says otherwise.
const int iNb_Objects = Bench_Size("LUMDEN_BENCH_OBJECTS", 20000);
// The linked objects take the identifiers after the objects, iNb_Objects + 1 to iNb_Objects + 200.
constexpr int iNb_Linked = 200;
constexpr int iUser = TData_Bench_Session::iUser;
// The value reader's direct link statement compares G.ID_RM_User with the literal 5, so the
// assertion keeps the session's user equal to it.
static_assert(iUser == 5, "the direct reads' rights condition names the user");
constexpr int iMachine = 1, iMaterial = 2;
// Attributes 1 to 10 of the simple kinds, 11 the link (type 1) to materials.
constexpr int Codes[] = {1, 3, 3, 50, 51, 52, 9, 80, 111, 1};
// Attribute 11 has no entry in Codes: its row is written with link type 1 and kind 121 instead.
constexpr int iLink_Attribute = 11;

inline void Fill(sqlite3* ADB) {
  // Every insert of the file runs in this one transaction, committed at the end.
  Bench_Exec(ADB, "BEGIN");
  Bench_Exec(ADB, "INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (" + std::to_string(iUser) + ", 'bench')");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'G', 0)");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, " +
                      std::to_string(iUser) + ")");
  // Both types get right 4 for group 1, which holds the user.
  for (int t : {iMachine, iMaterial}) {
    Bench_Exec(ADB, "INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
              "bVisible, iTag, sDescription, sProcesses) VALUES (" + std::to_string(t) + ", 'Type', " +
                  std::to_string(t) + ", 1, 0, 0, 0, 1, 0, '', '')");
    Bench_Exec(ADB, "INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (1, " +
                  std::to_string(t) + ", 4)");
  }
  Bench_Exec(ADB, "INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (1, 'Made of', 1, 2, 1, 1, 0)");
  std::vector<std::vector<long long>> vRows;
  // One row per attribute, for ?1 to ?4: its identifier (also put into its name), its order, its
  // link type (1 only for attribute 11) and its kind.
  for (int a = 1; a <= iLink_Attribute; ++a)
    vRows.push_back({a, a, a == iLink_Attribute ? 1 : 0, a == iLink_Attribute ? 121 : Codes[a - 1]});
  Bench_Insert_Rows(ADB,
              "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, ID_Type_Lien, "
              "Type_Donnee, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, bDisplay_Table, bTranspose, "
              "bDisplay_Series_Name, bDisplay_Indexes, iView_Type) VALUES (?1, 'Attribute ' || ?1, ?2, 0, 1, ?3, ?4, "
              "0, 0, 6, 0, 2, 0, 1, 0, 1, 1, 0)",
              vRows);
  vRows.clear();
  for (int a = 1; a <= iLink_Attribute; ++a) vRows.push_back({a});
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) VALUES (1, ?1, 4)", vRows);
  vRows.clear();
  // Identifiers 1 to iNb_Objects are machines and the next 200 materials; the same rows then give
  // each object right 1 for group 1.
  for (int i = 1; i <= iNb_Objects + iNb_Linked; ++i) vRows.push_back({i, i <= iNb_Objects ? iMachine : iMaterial});
  Bench_Insert_Rows(ADB, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) VALUES (?1, 'Object ' || ?1, ?2, 0)",
              vRows);
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (1, 1, ?1)", vRows);
  sqlite3_stmt* pStmt = nullptr;
  // The lambda writes into the shared pStmt and returns its value, so each statement is kept in
  // its own variable.
  auto Prepare = [&](const char* ASQL) {
    sqlite3_prepare_v2(ADB, ASQL, -1, &pStmt, nullptr);
    return pStmt;
  };
  sqlite3_stmt* pBoolean = Prepare("INSERT INTO Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, ?2, ?3)");
  sqlite3_stmt* pString = Prepare("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, ?2, ?3)");
  sqlite3_stmt* pPoint = Prepare("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, "
                                 "Valeur_Moyenne, ID_Unite) VALUES (?1, ?2, ?3, ?4, ?5, NULL)");
  sqlite3_stmt* pText = Prepare("INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, ?2, ?3)");
  sqlite3_stmt* pDate = Prepare("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, ?2, ?3)");
  sqlite3_stmt* pURL = Prepare("INSERT INTO Donnee_URL (ID_Entite, ID_Propriete_Entite, Valeur, Visualisation_URL) "
                               "VALUES (?1, ?2, ?3, 0)");
  sqlite3_stmt* pLink = Prepare("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, ?1, ?2)");
  // A step that does not end with SQLITE_DONE throws the connection's message; the reset lets the
  // statement run again with new bindings.
  auto Step = [&](sqlite3_stmt* AStmt) {
    if (sqlite3_step(AStmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(ADB));
    sqlite3_reset(AStmt);
  };
  // Values go in object by object, attribute by attribute, and the value tables' keys are not in
  // the column lists, so this order fixes the keys that Fill_Server has to reproduce.
  for (int o = 1; o <= iNb_Objects; ++o) {
    const std::string sText = "Value " + std::to_string(o);
    for (int a = 1; a <= 10; ++a) {
      const int iCode = Codes[a - 1];
      // Attributes 1 and 10 share the boolean statement and 2 and 3 the string one, so the
      // attribute is bound on every row.
      sqlite3_stmt* p = iCode == 1 ? pBoolean : iCode == 3 ? pString : iCode >= 50 && iCode <= 52 ? pPoint
                      : iCode == 9 ? pText : iCode == 80 ? pDate : pURL;
      sqlite3_bind_int(p, 1, o);
      sqlite3_bind_int(p, 2, a);
      if (iCode == 1) {
        // Booleans alternate with the object: 1 for odd objects, 0 for even ones.
        sqlite3_bind_int(p, 3, o % 2);
      } else if (iCode >= 50 && iCode <= 52) {
        // Attributes 4 to 6 take minimum, maximum and mean as o times 0.5, 0.75 and 0.6, e.g. 2, 3
        // and 2.4 for object 4; the unit stays NULL.
        sqlite3_bind_double(p, 3, o * 0.5);
        sqlite3_bind_double(p, 4, o * 0.75);
        sqlite3_bind_double(p, 5, o * 0.6);
      } else if (iCode == 80) {
        // o modulo 365 added to 45000, e.g. 45035 for object 400.
        sqlite3_bind_double(p, 3, 45000 + o % 365);
      } else {
        // The short texts, the long text and the URL all take "Value o".
        sqlite3_bind_text(p, 3, sText.c_str(), -1, SQLITE_TRANSIENT);
      }
      Step(p);
    }
    sqlite3_bind_int(pLink, 1, o);
    // Object o links to linked object o modulo 200, e.g. object 200 to iNb_Objects + 1.
    sqlite3_bind_int(pLink, 2, iNb_Objects + 1 + o % iNb_Linked);
    Step(pLink);
  }
  for (sqlite3_stmt* p : {pBoolean, pString, pPoint, pText, pDate, pURL, pLink}) sqlite3_finalize(p);
  Bench_Exec(ADB, "COMMIT");
}

// The same rows on the server, in the same order (so the value tables' keys
// come out the same), a thousand to a statement.
inline void Fill_Server(TADOConnection& C) {
  C.BeginTrans();
  Fill_Bench_Group_And_Types(C, {iMachine, iMaterial});
  C.Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (1, 'Made of', 1, 2, 1, 1, 0)");
  Bench_Server_Insert(C,
                      "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, "
                      "ID_Type_Lien, Type_Donnee, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, "
                      "bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, iView_Type) ",
                      iLink_Attribute, [](int a) {
                        const bool bLink = a == iLink_Attribute;
                        // The same values as the file's attribute rows: name, order, parent 0,
                        // type 1, then link type 1 and kind 121 for the link attribute, or link
                        // type 0 and its code.
                        return std::to_string(a) + ", 'Attribute " + std::to_string(a) + "', " + std::to_string(a) +
                               ", 0, 1, " + (bLink ? "1, 121" : "0, " + std::to_string(Codes[a - 1])) +
                               ", 0, 0, 6, 0, 2, 0, 1, 0, 1, 1, 0";
                      });
  Bench_Server_Insert(C, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) ", iLink_Attribute,
                      [](int a) { return "1, " + std::to_string(a) + ", 4"; });
  const int iAll = iNb_Objects + iNb_Linked;
  // The same identifiers, names and types as the file's Entite rows.
  Bench_Server_Insert(C, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) ", iAll, [](int i) {
    return std::to_string(i) + ", 'Object " + std::to_string(i) + "', " +
           std::to_string(i <= iNb_Objects ? iMachine : iMaterial) + ", 0";
  });
  Bench_Server_Insert(C, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) ", iAll,
                      [](int i) { return "1, 1, " + std::to_string(i); });
  // Each value table's rows by object, then attribute, as the file's.
  auto Values = [&](const char* AInsert, auto AIs_Kind, auto AValue) {
    // Row i maps to object (i - 1) / n + 1 and to the kind's attribute at (i - 1) modulo n, n
    // being the kind's attribute count: for booleans {1, 10}, n = 2, row 3 is object 2 attribute 1
    // and row 4 object 2 attribute 10, the file's order. Each kind passed below matches at least
    // one attribute, so n is never zero.
    std::vector<int> Attributes;
    for (int a = 1; a <= 10; ++a)
      if (AIs_Kind(Codes[a - 1])) Attributes.push_back(a);
    const int iPer_Object = static_cast<int>(Attributes.size());
    Bench_Server_Insert(C, AInsert, iNb_Objects * iPer_Object, [&](int i) {
      const int o = (i - 1) / iPer_Object + 1;
      return std::to_string(o) + ", " + std::to_string(Attributes[(i - 1) % iPer_Object]) + ", " + AValue(o);
    });
  };
  auto Text = [](int o) { return "'Value " + std::to_string(o) + "'"; };
  // "%.17g" prints enough digits for the server to read back the same double the file binds.
  auto Number = [](double f) {
    char sNumber[32];
    snprintf(sNumber, sizeof sNumber, "%.17g", f);
    return std::string(sNumber);
  };
  Values("INSERT INTO Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur) ", [](int c) { return c == 1; },
         [](int o) { return std::to_string(o % 2); });
  Values("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) ", [](int c) { return c == 3; }, Text);
  // The same three formulas as the file, with a NULL unit.
  Values("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, Valeur_Moyenne, ID_Unite) ",
         [](int c) { return c >= 50 && c <= 52; },
         [&](int o) { return Number(o * 0.5) + ", " + Number(o * 0.75) + ", " + Number(o * 0.6) + ", NULL"; });
  Values("INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) ", [](int c) { return c == 9; }, Text);
  // The same date formula as the file.
  Values("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) ", [](int c) { return c == 80; },
         [](int o) { return std::to_string(45000 + o % 365); });
  Values("INSERT INTO Donnee_URL (ID_Entite, ID_Propriete_Entite, Valeur, Visualisation_URL) ",
         [](int c) { return c == 111; }, [&](int o) { return Text(o) + ", 0"; });
  // The same link targets as the file, object o to iNb_Objects + 1 + o modulo 200.
  Bench_Server_Insert(C, "INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) ", iNb_Objects,
                      [](int o) { return "1, " + std::to_string(o) + ", " + std::to_string(iNb_Objects + 1 + o % iNb_Linked); });
  C.CommitTrans();
  Bench_Server_Analyze(C, "Entite, RM_Right_Object, RM_Users_Group_User, Lien, Donnee_Booleen, Donnee_Chaine, "
                          "Donnee_Point, Donnee_Texte, Donnee_Date, Donnee_URL");
}

// A session's fill: the server's rows, or the file's through the C API (as
// fast as the file can take them); AName names the session's file.
inline void Fill_Value_Bench(TADOConnection& C, const std::string& AName) {
  // On MariaDB only the server is filled and AName is not used; otherwise the file named AName is
  // filled through Fill.
  if (Bench_On_MariaDB()) return Fill_Server(C);
  Bench_Fill_File(AName, Fill);
}

}  // namespace
