// Table types: the series (columns) of table attributes, and how a graph is
// drawn from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"

class TADOQuery;

enum TGrapher : uint8_t { gNone = 0, gExcel = 1, gGNUPlot = 2, gFlotR = 3 };
enum TGraph_Type : uint8_t { gtPie = 0, gtBars = 1, gtScattered_Plot = 2 };
enum TTable_Type_Tag : uint8_t { tttNone = 0, tttScattered_Plot = 1, tttPie = 2, tttBar = 3 };

// A series of a table type (type code -101); its order in the table is iOrder.
// Written by its table type.
class LUMDEN_API TS_Series_Type : public TTree_Object {
 public:
  TS_Series_Type();
  TS_Series_Type(const TS_Series_Type& ASeries_Type);
  // The current row (key, sName, iOrder, ID_S_Table_Type, bMultiple,
  // bNumerical, ID_S_Unit; NULL flags are false).
  explicit TS_Series_Type(const TADOQuery& AQuery);
  TS_Series_Type(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Series_Type() override;

  // Its name and order, then "bN", "ID_TT", "bNum", "ID_Unit".
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual void Set_Multiple(bool AMultiple);
  virtual bool Get_Multiple();
  virtual void Set_ID_Unit(int32_t AID_Unit);
  virtual int32_t Get_ID_Unit();
  virtual void Set_Numerical(bool ANumerical);
  virtual bool Get_Numerical();
  virtual void Set_ID_Table_Type(int32_t AID_Table_Type);
  virtual int32_t Get_ID_Table_Type();
  // The name, followed by " [unit]" when the series has a unit of the loaded cache.
  virtual std::string Get_Name_Complete();

  // Applies the pending action as a series of the table type AID_Table_Type,
  // in a nested transaction of its own; memory changes at the outermost commit.
  void Write_In_Table_Type(int32_t AID_Table_Type);

  bool bMultiple;
  int32_t ID_Table_Type;
  bool bNumerical;
  int32_t ID_Unit;
};

// A table type (type code -10) and its owning list of series types.
class LUMDEN_API TS_Table_Type : public TNamed_Object {
 public:
  TS_Table_Type();
  // Copies every series.
  TS_Table_Type(const TS_Table_Type& ATable_Type);
  // The current row (key, sName, iGrapher, sFilename_Settings, the three
  // handled flags, iGraph_Type, iTag, sDescription); the settings file is then
  // the customer-resources graphs folder's file of that name.
  explicit TS_Table_Type(const TADOQuery& AQuery);
  // The settings, the file path (kept inside the files folder) and one series
  // per "ST" child element.
  TS_Table_Type(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Table_Type() override;

  // Its name; unless only values are asked, its settings and, with a files
  // folder, a copy of its settings file in "Types de Tableaux/" under that
  // folder; then each series.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  // Its own action, else dbaModif when a series has one pending.
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;
  virtual void Set_Grapher(TGrapher AGrapher);
  virtual TGrapher Get_Grapher();
  // Also sets the file name to the path's.
  virtual void Set_Path_File_Settings(const std::string& APath);
  virtual std::string Get_Path_File_Settings();
  virtual std::string Get_Filename_Settings();
  // Borrowed: the table type owns its series.
  virtual TObjectList* Get_OL_Series_Type();
  // Copies the settings file into the customer-resources graphs folder, writes
  // the row, then each series from the last to the first, all in one nested
  // transaction. Memory (keys, actions, the path, the grapher, series removed
  // after their deletion) changes only when the outermost transaction commits.
  virtual void Write();
  virtual void Set_Many_Objects_Handled(bool AHandled);
  virtual bool Get_Many_Objects_Handled();
  virtual void Set_Superposed_Objects_Handled(bool AHandled);
  virtual bool Get_Superposed_Objects_Handled();
  virtual void Set_Mean_Curve_Handled(bool AHandled);
  virtual bool Get_Mean_Curve_Handled();
  virtual void Set_Graph_Type(TGraph_Type AGraph_Type);
  virtual TGraph_Type Get_Graph_Type();
  virtual void Set_Tag(TTable_Type_Tag ATag);
  virtual TTable_Type_Tag Get_Tag();
  virtual void Set_Description(const std::string& ADescription);
  virtual std::string Get_Description();

 private:
  std::string sPath_File_Settings;

 public:
  TGrapher iGrapher;
  std::string sFilename_Settings;
  std::unique_ptr<TObjectList> OL_Series_Type;  // owning list of TS_Series_Type
  bool bMany_Objects_Handled;
  bool bSuperposed_Objects_Handled;
  bool bMean_Curve_Handled;
  TGraph_Type iGraph_Type;
  std::string sDescription;
  TTable_Type_Tag iTag;
};

// Exported. New empty objects; the caller owns them.
LUMDEN_EXPORT TS_Table_Type* Create_Table_Type();
LUMDEN_EXPORT TS_Series_Type* Create_Series_Type();
