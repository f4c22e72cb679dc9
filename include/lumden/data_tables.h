// Table values (code 6): the value of a table attribute for one object, a
// list of series (61), each a named column of a series type of the
// attribute's table type holding cells (62) at numbered positions; their
// texts, XML forms, comparison with a stored copy and write with the graph
// images; the import of a table from a file and the exports of tables.
// Hosts call the virtual operations by slot: each class only appends after
// its base's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/attribute_sets.h"
#include "lumden/base_objects.h"
#include "lumden/coded_error.h"
#include "lumden/data_values.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"
#include "lumden/variant.h"

class TADOQuery;
struct TTable_Access;

// A cell: one text at one position of a series.
class LUMDEN_API TD_Data_Table_Value : public TID_Object {
 public:
  // Code 62, no series, position -1.
  TD_Data_Table_Value();
  TD_Data_Table_Value(const TD_Data_Table_Value& AData);
  // Columns: the series, the key, the text (trimmed), the position; dbaNone.
  explicit TD_Data_Table_Value(const TADOQuery& AQuery);
  ~TD_Data_Table_Value() override;

  TID_Object* Copy() override;
  virtual int32_t Get_Order();
  virtual void Set_Order(int32_t AOrder);
  virtual void Set_ID_Series(int32_t AID_Series);
  virtual int32_t Get_ID_Series();
  // Stores the text as given.
  virtual void Set_Value(const std::string& AValue);
  // A text that reads as a number gives that number written back in the
  // library's form ("." as mark); any other text is given as it stands.
  virtual std::string Get_Value();

 protected:
  int32_t ID_Series;
  int32_t iOrder;
  std::string sValue;

  friend struct TTable_Access;
};

// A series: a named column of one series type; iOrder is its order among the
// series of its type.
class LUMDEN_API TD_Series : public TNamed_Object {
 public:
  // Code 61, no series type, no table, no cell.
  TD_Series();
  // Copies every cell.
  TD_Series(const TD_Series& AData);
  // Columns: the key, the table, the series type, the name (trimmed), the order; dbaNone.
  explicit TD_Series(const TADOQuery& AQuery);
  // "ID_ST" and the "|"-separated cells of "sVal" (empty items are no cell).
  TD_Series(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TD_Series() override;

  // The cells in position order joined by "|" (a missing position is one
  // space); at xmlvBusiness_View in the element's text with "sType".
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  // Gives its cells the series' resulting action.
  void Set_Action(TDB_Action AAction) override;
  TID_Object* Copy() override;
  // The series type's complete name, the name, then the cells, each item
  // preceded by "<v>" (an empty item for each missing position).
  virtual std::string ToString();
  virtual void Set_ID_Series_Type(int32_t AID_Series_Type);
  virtual int32_t Get_ID_Series_Type();
  virtual void Set_ID_Data_Table(int32_t AID_Data_Table);
  virtual int32_t Get_ID_Data_Table();
  // Borrowed: the series owns its cells.
  virtual TObjectList* Get_OL_Table_Value();

 protected:
  int32_t ID_Series_Type;
  int32_t ID_Data_Table;
  std::unique_ptr<TObjectList> OL_Table_Value;  // owning list of TD_Data_Table_Value

  friend struct TTable_Access;
};

class LUMDEN_API TD_Data_Table : public TD_Data {
 public:
  // Code 6, no series, no import settings.
  TD_Data_Table();
  // Copies every series and the import settings.
  TD_Data_Table(const TD_Data_Table& AData);
  // Object, attribute, key; the readers attach the series and cells.
  explicit TD_Data_Table(const TADOQuery& AQuery);
  // The series of the "Series" child (sorted by their type's order, then
  // their own, and renumbered within each type) and the "AS" child.
  TD_Data_Table(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TD_Data_Table() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  // Gives every series (and so every cell) the table's resulting action.
  void Set_Action(TDB_Action AAction) override;
  TID_Object* Copy() override;
  // The table row, the import settings, then the series from the last to the
  // first with their cells, in one nested transaction; a table type graphed
  // by the spreadsheet has its graph images drawn again when a series or a
  // cell changed. Memory (keys, actions, series and cells removed after
  // their deletion) changes at the outermost commit.
  void Write() override;
  // Compares with the stored copy and prepares the write: every series and
  // cell takes the action that brings the stored copy to this one, stored
  // series and cells that are gone are added marked for deletion, and a
  // table left without a series to keep is marked for deletion.
  bool SameValue(TD_Data* AData, bool ACompare_IDs) override;
  // A grid of the series: unformatted "<v>" between items and "<br>" between
  // lines, read by columns; formatted tabs and CR LF, with the attribute's
  // header row, series names and transposition.
  std::string ToString(bool AFormated, bool ADisplay_Unit, TObjectList* AOL_Object) override;
  // Writes the unformatted text as "data.tsv" in ADir (empty: the temporary
  // folder), tabs between items, a lone carriage return after each line, in
  // UTF-8; returns the path.
  virtual std::string ToFile(const std::string& ADir);
  // Borrowed: the table owns its series.
  virtual TObjectList* Get_OL_Series();
  // Borrowed: read on first use (the stored one, else a new empty set).
  virtual TS_Attribute_Set* Get_AS_Import();
  // Keeps a copy of the set given.
  virtual void Set_AS_Import(TS_Attribute_Set* AAS_Import);

  // Runs the table type's graph macro on the data file written in ADir (empty:
  // the temporary folder). With AKeep_Open the result is the running
  // application, else the images folder's path and the application is closed.
  // EMethod_To_Excel_Not_Callable for a table type not graphed by the spreadsheet.
  void To_Excel(const std::string& ADir, bool AKeep_Open, Variant& AResult);

 protected:
  std::unique_ptr<TS_Attribute_Set> AS_Import;
  std::unique_ptr<TObjectList> OL_Series;  // owning list of TD_Series

  friend struct TTable_Access;
};

// Errors of table values: each message begins with "La Donnée Tableau n'est
// pas valide." and a line break.
class LUMDEN_API ETable : public ELUMDEN {
 public:
  explicit ETable(const std::string& AMessage);
  ~ETable() override;

 protected:
  ETable(const std::string& AMessage, int ACode);
};
class LUMDEN_API ESeries_Type_Unknown : public ETable {
 public:
  // By name (an import) and by identifier (a write's checks).
  explicit ESeries_Type_Unknown(const std::string& AName);
  explicit ESeries_Type_Unknown(int32_t AID_Series_Type);
  ~ESeries_Type_Unknown() override;
};
class LUMDEN_API ESeries_Types_Unordered : public ETable {
 public:
  ESeries_Types_Unordered();
  ~ESeries_Types_Unordered() override;
};
class LUMDEN_API EToo_Many_Series : public ETable {
 public:
  explicit EToo_Many_Series(const std::string& ASeries_Type_Name);
  ~EToo_Many_Series() override;
};
class LUMDEN_API EAlpha_Value_Found : public ETable {
 public:
  EAlpha_Value_Found(const std::string& AText, const std::string& ASeries_Type_Name);
  ~EAlpha_Value_Found() override;
};
class LUMDEN_API ESeries_Type_Not_Belonging_To_Table_Type : public ETable {
 public:
  ESeries_Type_Not_Belonging_To_Table_Type(int32_t AID_Table_Type, int32_t AID_Series_Type);
  ~ESeries_Type_Not_Belonging_To_Table_Type() override;
};
class LUMDEN_API EMethod_To_Excel_Not_Callable : public EDev {
 public:
  EMethod_To_Excel_Not_Callable();
  ~EMethod_To_Excel_Not_Callable() override;
};

// Exported. New empty objects; the caller owns them.
LUMDEN_EXPORT TD_Series* Create_Series();
LUMDEN_EXPORT TD_Data_Table_Value* Create_Table_Value();

// Exported. A new table value of the table type (no attribute, object or key
// yet; the caller owns it) built from a CSV file with the separator (kind 0),
// a tagged text, "<br>" between series and "<v>" between items (kind 1), or
// the first sheet of a workbook (kind 2): one series per column (per line of
// the tagged text), its first row naming the series type (a unit in square
// brackets after the name is allowed), its second the series, the rest its
// cells. The table errors for a wrong series; EFile_Missing for a missing file.
LUMDEN_EXPORT TD_Data_Table* Create_Data_Table(uint8_t AKind, int32_t AID_Table_Type, const std::string& APath_Or_Text,
                                              char ASeparator);
// Exported. Exports the stored table value AID: for a table type graphed by
// the spreadsheet, its settings workbook draws the graphs (AShow: the result
// is the visible application; else the saved workbook's path); otherwise the
// result is the data file's path, or 0 after opening it by the system's
// default action (AShow). Nothing is done when there is no such value.
LUMDEN_EXPORT void Export_Data_Table_To_File(Variant& AResult, int32_t AID, bool AShow);
// Exported. The tables of one attribute for several objects side by side in
// one data file, each under its object's name and identifier; an empty list
// gives "". The result as for one table (the data file's folder for a graphed
// type without AShow).
LUMDEN_EXPORT void Export_Multiple_Data_Table_To_File(Variant& AResult, TStringList* ASL_ID_Object,
                                                      int32_t AID_Attribute, bool AFirst_Flag, bool ASecond_Flag,
                                                      bool AShow);
// Exported. Empties the folder (made again) and saves the stored graph images
// of the table value in it, each under its stored name.
LUMDEN_EXPORT void Extract_Data_Table_Graphics(int32_t AID, const std::string& AFolder);
