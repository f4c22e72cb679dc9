// Writing an exportation with what it owns, deleting exportations, and the
// names of a run's files.
#include <string>
#include <vector>

#include "exchange/exportations/exportations.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/login/translation.h"
#include "lumden/paths.h"
#include "lumden/temp_folders.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"

namespace {
// The configuration file goes with the customer resources under its stored name.
void Copy_Config(TE_Exportation& E) {
  // Does nothing without a path, a stored name or an existing source file. When the configuration
  // is the default spreadsheet, its template of the same name with the .xlt extension is copied
  // alongside it.
  if (E.sPath_File_Config.empty() || E.sFilename_Config.empty() || !FileExists(E.sPath_File_Config)) return;
  const std::string sDir = Get_Dir_CR_Exportations();
  Copy_File(E.sPath_File_Config, sDir + E.sFilename_Config, false, false, true);
  const std::string sDefault = Get_Path_File_Exportation_XLS();
  if (E.sPath_File_Config == sDefault) {
    const std::string sXLT = ChangeFileExt(sDefault, ".xlt");
    if (FileExists(sXLT)) Copy_File(sXLT, sDir + ChangeFileExt(ExtractFileName(sDefault), ".xlt"), false, false, true);
  }
}

// The file stem with the exportation's folder in front and a delimiter between them; with no
// folder, the bare stem is returned.
std::string Stem(TE_Exportation& E) {
  std::string sStem = Exportation_File_Stem(E);
  if (!E.sDir.empty()) sStem = IncludeTrailingPathDelimiter(E.sDir) + sStem;
  return sStem;
}
}  // namespace

std::string Exportation_File_Stem(TE_Exportation& E) {
  std::string sStem = E.sBase_Filename;
  // With the date on, the stem is prefixed with the current year, month, day, hour, minute and
  // second. Two pads to two digits, so 3 becomes "03" and 12 stays "12".
  if (E.bInclude_Date) {
    int iYear, iMonth, iDay, iHour, iMinute, iSecond, iMs;
    DecodeDateTime(Now(), iYear, iMonth, iDay, iHour, iMinute, iSecond, iMs);
    auto Two = [](int A) { return (A < 10 ? "0" : "") + std::to_string(A); };
    sStem = std::to_string(iYear) + "-" + Two(iMonth) + "-" + Two(iDay) + "_" + Two(iHour) + "-" + Two(iMinute) + "-" +
            Two(iSecond) + "_" + sStem;
  }
  return sStem;
}

void TE_Exportation::Write() {
  // The configuration file is copied only when the row is added or modified. Of the two callbacks
  // handed to Write_Row, the first deletes the exportation and all it owns for a positive ID; the
  // second writes the list, set and task under the row's ID.
  if (iAction == dbaAdd || iAction == dbaModif) Copy_Config(*this);
  Write_Row(
      Exportation_Row(), *this,
      [](int32_t AID) {
        if (AID > 0) Delete_Exportations(iTD_Exportation, AID);
      },
      [this](int32_t AID) {
        RL->Set_ID_Exportation(AID);
        RL->Write();
        Attribute_Set->Set_ID_Exportation(AID);
        Attribute_Set->Write();
        // An enabled task is renamed and always written as a modification. A disabled task is
        // written only when marked for deletion, and it is reset to an unsaved addition once that
        // commits, so enabling it again adds a new row.
        if (bTask_Enabled) {
          Task->sName = Fmt(Tr("Exécution de l'Export paramétré \"%s\""), Get_Name());
          Task->Set_Action(dbaModif);
          Task->Set_ID_Exportation(AID);
          Task->Write();
        } else if (Task->iAction == dbaDel) {
          Task->Write();
          // A fresh unsaved task once the deletion commits.
          TS_Task* pTask = Task.get();
          DB_On_Commit(pTask, [pTask] {
            pTask->ID = 0;
            pTask->iAction = dbaAdd;
          });
        }
      });
}

std::string TE_Exportation::Get_Path_File_Exported(bool AZip_Extension) {
  const char* sExt = nullptr;
  // The archive extension wins only when the caller asks for it and the exportation is zipped; an
  // unknown type gives an empty path.
  if (AZip_Extension && bZip) sExt = ".7z";
  else
    switch (iType) {
      case extWord: sExt = ".doc"; break;
      case extExcel: sExt = ".xls"; break;
      case extText: sExt = ".csv"; break;
      case extXML: sExt = ".xml"; break;
      default: return "";
    }
  return Stem(*this) + sExt;
}

std::string TE_Exportation::Get_Path_File_Log() { return bSave_Log ? Stem(*this) + ".log" : std::string(); }

void Delete_Exportations(int32_t ATD, int32_t AID) {
  // Takes an exportation ID, or an object type ID to cover all of that type's exportations; any
  // other TD throws. Everything runs in one transaction.
  if (ATD != iTD_Exportation && ATD != iTD_Object_Type) throw EDelete_Function(iTD_Exportation, ATD);
  Write_In_Transaction([ATD, AID] {
    const std::string sWhere =
        ATD == iTD_Exportation ? "ID_E_Exportation = :pID" : "ID_S_Object_Type = :pID";
    const std::string sOwned = "(SELECT ID_E_Exportation FROM E_Exportation WHERE " + sWhere + ")";
    // The requirement lists go with their criteria through their own deletion, before the rows they name.
    auto Query = Create_Query();
    Query->Set_SQL("SELECT ID_MCS_Requirement_List FROM MCS_Requirement_List WHERE ID_E_Exportation IN " + sOwned);
    Set_Param_Integer(*Query, "pID", AID, false);
    Query->Open();
    // The list IDs are all read before any list is deleted.
    std::vector<int32_t> Lists;
    for (; !Query->Eof(); Query->Next()) Lists.push_back(Query->Fields(0).AsInteger());
    for (int32_t iList : Lists) Delete_Requirement_List(iList, iTD_Requirement_List, true, true);
    // Tasks go first, then set levels, then sets, and the exportation rows last. Every earlier
    // statement finds its rows through E_Exportation, and the levels also find theirs through
    // S_Attribute_Set.
    for (const std::string& sSQL :
         {"DELETE FROM S_Task WHERE ID_E_Exportation IN " + sOwned,
          "DELETE FROM S_Attribute_Set_Level WHERE ID_S_Attribute_Set IN (SELECT ID_S_Attribute_Set FROM "
          "S_Attribute_Set WHERE ID_E_Exportation IN " + sOwned + ")",
          "DELETE FROM S_Attribute_Set WHERE ID_E_Exportation IN " + sOwned,
          "DELETE FROM E_Exportation WHERE " + sWhere}) {
      auto Query = Create_Query();
      Query->Set_SQL(sSQL);
      Set_Param_Integer(*Query, "pID", AID, false);
      Exec_SQL(*Query, nullptr, true);
    }
  });
}
