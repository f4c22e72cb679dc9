// Stored tables handed out as files: one table, the tables of several objects
// side by side, and the stored graph images.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/data_tables.h"
#include "data/files/archived_files.h"
#include "data/objects/object_sql.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/helpers/web_fields.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/data_manager.h"
#include "lumden/data_reader.h"
#include "lumden/exception.h"
#include "lumden/object_lists.h"
#include "lumden/object_tree.h"
#include "lumden/objects.h"
#include "lumden/office.h"
#include "lumden/sort_codes.h"
#include "lumden/startup.h"
#include "lumden/structure_cache.h"
#include "lumden/table_types.h"
#include "lumden/type_codes.h"
#include "platform/files/process.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"

// Never through a shell: the path is one argument.
void Open_By_Default_Action(const std::string& APath) {
  TProcess_Options Options;
  Options.bHidden = true;
  std::string sError;
  const pid_t iPid = Start_Process({"xdg-open", APath}, Options, &sError);
  if (iPid < 0) throw EOSError("The file " + APath + " could not be opened: " + sError);
  Release_Process(iPid);
}

namespace {

TS_Table_Type* Table_Type_Of_Attribute(int32_t AID_Attribute) {
  return Get_Table_Type(Get_Attribute_ID_Table_Type(AID_Attribute));
}

// The identifiers as integers, before any statement: an item that is not one
// is refused.
std::vector<int32_t> Object_IDs(TStringList* AList) {
  std::vector<int32_t> IDs;
  for (int i = 0; AList && i < AList->Count(); ++i) {
    int32_t iID = 0;
    if (!Parse_Strict_Int(Trim((*AList)[i]), iID))
      throw EDev("Export_Multiple_Data_Table_To_File", "\"" + (*AList)[i] + "\" is not an object identifier.");
    IDs.push_back(iID);
  }
  return IDs;
}

// The objects in tree order and their values of the attribute, read through
// a data manager over a temporary table of the identifiers.
void Read_Tables(const std::vector<int32_t>& AIDs, int32_t AID_Attribute, std::unique_ptr<TObjectList>& AObjects,
                 TObjectList& AValues) {
  TStringList SL_ID;
  for (int32_t iID : AIDs) SL_ID.Add(std::to_string(iID));
  TScoped_Object_Table Table;
  Fill_Object_Table_From_Preselection(Table.sName, &SL_ID);
  AObjects.reset(Create_OL_Object_From_Table(Table.sName, false, iSort_Tree, iTD_Object));
  std::unique_ptr<TData_Manager> Manager(Create_Data_Manager(armLeft_Link, false, 1u << dmqData, qctTable));
  Manager->Add_To_Preselection(Table.sName);
  Manager->Add_To_Attributes(AID_Attribute, false);
  Manager->Read();
  for (TObject* p : *AObjects) Manager->Update_OL_Data(&AValues, AID_Attribute, static_cast<TS_Object*>(p)->ID, true);
  Sort_OL(&AValues, iSort_Data_Object_Attribute);
}

// One object's table: its name and its identifier, each padded to the
// table's width, then the table's lines.
struct TTable_Block {
  int iWidth;
  std::vector<std::string> Lines;
};

// One block per object with a value; ATable_Lines: the most lines of a table.
std::vector<TTable_Block> Table_Blocks(TObjectList& AObjects, TObjectList& AValues, int32_t AID_Attribute,
                                       size_t& ATable_Lines) {
  std::vector<TTable_Block> Blocks;
  ATable_Lines = 0;
  for (TObject* p : AObjects) {
    auto* pObject = static_cast<TS_Object*>(p);
    auto* pTable = dynamic_cast<TD_Data_Table*>(Get_Data(&AValues, AID_Attribute, pObject->ID, true));
    if (!pTable) continue;
    const std::string sText = Trim(String_Replace(pTable->ToString(false, false, nullptr), "<br>", "\n"));
    std::unique_ptr<TStringList> Lines = Create_SL_From_Str(sText, "\n");
    TTable_Block Block;
    Block.iWidth = Lines->Count() > 0 ? Count_Occurrences((*Lines)[0], "<v>") : 0;
    const std::string sPad(static_cast<size_t>(Block.iWidth), '\t');
    Block.Lines.push_back(pObject->Get_Name() + sPad);
    Block.Lines.push_back(std::to_string(pObject->ID) + sPad);
    for (int i = 0; i < Lines->Count(); ++i) Block.Lines.push_back(String_Replace((*Lines)[i], "<v>", "\t"));
    ATable_Lines = std::max(ATable_Lines, static_cast<size_t>(Lines->Count()));
    Blocks.push_back(std::move(Block));
  }
  return Blocks;
}

// The blocks side by side, lines ended by CR LF. A block keeps its columns
// below its last line: its padding is joined even when it is empty (a table
// of one series), or the blocks after it would move left under the wrong object.
std::string Side_By_Side(const std::vector<TTable_Block>& ABlocks, size_t ATable_Lines) {
  std::vector<std::string> Output(ATable_Lines + 2);
  for (size_t b = 0; b < ABlocks.size(); ++b)
    for (size_t j = 0; j < Output.size(); ++j) {
      const TTable_Block& Block = ABlocks[b];
      if (b > 0) Output[j] += '\t';
      Output[j] += j < Block.Lines.size() ? Block.Lines[j] : std::string(static_cast<size_t>(Block.iWidth), '\t');
    }
  std::string sText;
  for (size_t j = 0; j < Output.size(); ++j) sText += (j ? "\r\n" : "") + Output[j];
  return sText + "\r\n";
}

}  // namespace

void Export_Data_Table_To_File(Variant& AResult, int32_t AID, bool AShow) {
  std::unique_ptr<TD_Data> Value(Create_Data_From_TD(iTD_Table, false, AID, ""));
  auto* pTable = dynamic_cast<TD_Data_Table*>(Value.get());
  // A new empty table comes back when none is stored.
  if (!pTable || pTable->ID != AID || AID < 1) return;
  TS_Table_Type* pTable_Type = Table_Type_Of_Attribute(pTable->ID_Attribute);
  if (pTable_Type && pTable_Type->Get_Grapher() == gExcel) {
    // Kept open either way: without show the workbook is saved, then closed.
    Variant Application;
    pTable->To_Excel("", true, Application);
    if (AShow) {
      AResult = Application;
      return;
    }
    try {
      const std::string sPath = IncludeTrailingPathDelimiter(Get_Dir_KORVAL_Temp(false)) + Fmt("Table_Data_%d.xls", AID);
      Save_XLS_Workbook(Get_XLS_Active_Workbook(Application), sPath, true);
      Quit_Excel(Application, false, false);
      AResult = Variant(sPath);
    } catch (...) {
      Quit_Excel(Application, false, false);
      throw;
    }
    return;
  }
  const std::string sPath = pTable->ToFile("");
  AResult = Variant(sPath);
  if (AShow) {
    Open_By_Default_Action(sPath);
    AResult = Variant(int32_t{0});
  }
}

void Export_Multiple_Data_Table_To_File(Variant& AResult, TStringList* ASL_ID_Object, int32_t AID_Attribute,
                                        bool AFirst_Flag, bool ASecond_Flag, bool AShow) {
  const std::vector<int32_t> IDs = Object_IDs(ASL_ID_Object);
  if (IDs.empty()) {
    AResult = Variant(std::string());
    return;
  }
  std::unique_ptr<TObjectList> Objects;
  TObjectList Values(true);
  Read_Tables(IDs, AID_Attribute, Objects, Values);
  size_t iTable_Lines = 0;
  const std::vector<TTable_Block> Blocks = Table_Blocks(*Objects, Values, AID_Attribute, iTable_Lines);
  const std::string sFolder = IncludeTrailingPathDelimiter(Get_Dir_KORVAL_Temp(true));
  const std::string sPath = sFolder + "Data.tsv";
  Save_UTF8_Text(Side_By_Side(Blocks, iTable_Lines), sPath);

  TS_Table_Type* pTable_Type = Table_Type_Of_Attribute(AID_Attribute);
  if (pTable_Type && pTable_Type->Get_Grapher() == gExcel) {
    // The flags go in that order, the second first.
    Run_Graph_Macro(AResult, *pTable_Type, "Create_Graphs_N",
                    {TVarRec(sPath), TVarRec(Variant(ASecond_Flag)), TVarRec(Variant(AFirst_Flag)),
                     TVarRec(AShow ? std::string() : sFolder)},
                    AShow, sFolder);
    return;
  }
  AResult = Variant(sPath);
  if (AShow) {
    Open_By_Default_Action(sPath);
    AResult = Variant(int32_t{0});
  }
}

void Extract_Data_Table_Graphics(int32_t AID, const std::string& AFolder) {
  // The folder is emptied: an empty name would name the current folder.
  if (Trim(AFolder).empty()) throw EInvalid_Filename(AFolder);
  // Every stored name is checked before anything is deleted.
  auto Names = Create_Query();
  Names->Set_SQL("SELECT sName FROM D_Archived_Graphic WHERE ID_D_Data_Table = :pID");
  Set_Param_Integer(*Names, "pID", AID, false);
  for (Names->Open(); !Names->Eof(); Names->Next()) Check_Stored_Filename(Trim(Names->Fields(0).AsString()));
  Delete_Dir(AFolder);
  std::filesystem::create_directories(AFolder);
  const std::string sFolder = IncludeTrailingPathDelimiter(AFolder);
  auto Images = Create_Query();
  Images->Set_SQL("SELECT sName, bfFile FROM D_Archived_Graphic WHERE ID_D_Data_Table = :pID");
  Set_Param_Integer(*Images, "pID", AID, false);
  for (Images->Open(); !Images->Eof(); Images->Next()) {
    const std::string sName = Trim(Images->Fields(0).AsString());
    Check_Stored_Filename(sName);
    Images->Fields(1).SaveToFile(sFolder + sName);
  }
}
