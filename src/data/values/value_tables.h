// The tables of values and their delete routines, one per table. Each takes
// (ID, type code of what the ID names): a code of its own kind names one row
// by key; -3 names an object, -1 an object type (every object of it), -4 an
// attribute; the table-value routines also take 6 (a table), 61 (a series)
// and -101 (a series type). Any other code raises EDelete_Function (3333)
// with the routine's own code before any statement runs. Each runs in its own
// nested transaction, so inside a caller's it is part of the caller's.
#pragma once

#include <cstdint>

using TValue_Delete_Routine = void (*)(int32_t AID, int32_t ATD);

// The routine of one table, as the kind registry and the cascades list them.
struct TValue_Table {
  const char* sName;        // the table; its key column is "ID_" + the name
  int32_t iOwn_Code;        // the code EDelete_Function reports
  TValue_Delete_Routine Delete;
};

// Each simple table's own codes are its kind's in the kind registry.
void Delete_Donnee_Booleen(int32_t AID, int32_t ATD);
void Delete_Donnee_Point(int32_t AID, int32_t ATD);
void Delete_Donnee_Date(int32_t AID, int32_t ATD);
void Delete_Donnee_Texte(int32_t AID, int32_t ATD);
void Delete_Donnee_URL(int32_t AID, int32_t ATD);
void Delete_Donnee_Chaine(int32_t AID, int32_t ATD);
// 6; its series (and their cells) go first.
void Delete_Donnee_Tableau(int32_t AID, int32_t ATD);
// 61 a series, 6 a table's series, -101 a series type's; their cells go first.
void Delete_Donnee_Colonne(int32_t AID, int32_t ATD);
// 62 a cell, 61 a series' cells, and the cells of the series that 6, -101,
// -3, -1 or -4 select.
void Delete_Donnee_Valeur_Tableau(int32_t AID, int32_t ATD);
// The graph images of a table value (6 only). Takes the code first.
void Delete_D_Archived_Graphic(int32_t ATD, int32_t AID);
// 100 by key, 1004 every file value of that archived file.
void Delete_Donnee_Document(int32_t AID, int32_t ATD);
// 1004 only: the archived file's file values, then its row on the
// archived-files connection (in that connection's nested transaction).
void Delete_D_Archived_File(int32_t AID, int32_t ATD);
