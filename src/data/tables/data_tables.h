// Table values inside the data layer: the access the readers and writers
// need to the classes' protected parts, the completion step of the readers,
// the checks of Write_Data's cleaning, and the run of a table type's graph
// workbook.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lumden/data_tables.h"
#include "lumden/var_rec.h"

class TS_Attribute;
class TS_Table_Type;

// Opens the file (or folder) with the desktop's default application for its
// type; EOSError when that cannot be started.
void Open_By_Default_Action(const std::string& APath);

struct TTable_Access {
  static TObjectList& Series(TD_Data_Table& ATable) { return *ATable.OL_Series; }
  static TObjectList& Cells(TD_Series& ASeries) { return *ASeries.OL_Table_Value; }
  static const std::string& Text(const TD_Data_Table_Value& ACell) { return ACell.sValue; }
  static int32_t Order(const TD_Data_Table_Value& ACell) { return ACell.iOrder; }
  static TS_Attribute_Set* AS_Import(const TD_Data_Table& ATable) { return ATable.AS_Import.get(); }
};

// The series and cells of the tables just read by a statement whose
// condition on Donnee_Tableau is ACondition (integers and registered table
// names only): two statements whatever the number of tables, series by
// their series type's order then their own, cells by series then position.
void Complete_Tables(const std::vector<TD_Data*>& ATables, const std::string& ACondition);

// Whether the table, one of its series or one of its cells has a pending
// action: a table without any writes nothing.
bool Table_Has_Changes(TD_Data_Table& ATable);

// Write_Data's checks of a table against its attribute's table type, raised
// before anything is written (the table errors); cells are trimmed, empty
// ones and nameless series without a cell marked for deletion, and a table
// left with no series to keep is marked for deletion.
void Check_Table_For_Write(TD_Data_Table& ATable, TS_Attribute& AAttribute);

// Writes the text as it stands, in UTF-8 with its byte-order mark (no line
// ends changed); EOSError when the file cannot be written.
void Save_UTF8_Text(const std::string& AText, const std::string& APath);

// Runs the graph macro AMacro of the table type's settings workbook with
// AInputs in a new Excel: AResult is the application when AKeep_Open, else
// the folder AFolder the graphs were saved in, Excel having quit. Excel quits
// on a failure too, which then goes on.
void Run_Graph_Macro(Variant& AResult, TS_Table_Type& ATable_Type, const std::string& AMacro,
                     const TVarRecs& AInputs, bool AKeep_Open, const std::string& AFolder);

// Sort code 24: series by their series type's order (structure cache), then their own.
int Compare_Series_Order(TObject* A, TObject* B);
