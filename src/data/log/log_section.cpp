// The logs in the structure cache: read with the structure, and the three
// flags that tell Handle_Action whether any active log records a category.
#include "data/log/log_section.h"

#include <utility>

#include "data/log/action_log.h"
#include "foundation/database/query_layer.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"

namespace {
void Read_Logs(TStructure_Build& ABuild) {
  TObjectList& OL_Log = *ABuild.Cache.OL_Log;
  auto Query = Create_Query();
  Query->Set_SQL(Log_Row().Select() + " ORDER BY sName");
  Query->Open();
  for (; !Query->Eof(); Query->Next()) OL_Log.Add(new TMD_Log(*Query));
  // By name in the same order on every kind, whatever its collation.
  OL_Log.Sort([](TObject* A, TObject* B) {
    return Compare_Text(static_cast<TMD_Log*>(A)->sName, static_cast<TMD_Log*>(B)->sName);
  });
}

void Derive_Log_Flags(TStructure_Cache& ACache) {
  ACache.bAny_Log_Data_Modif = ACache.bAny_Log_Structure_Modif = ACache.bAny_Log_Usage_Actions = false;
  for (int i = 0; i < ACache.OL_Log->Count(); ++i) {
    auto* pLog = static_cast<TMD_Log*>(ACache.OL_Log->Items(i));
    if (!pLog->bActive) continue;
    ACache.bAny_Log_Data_Modif = ACache.bAny_Log_Data_Modif || pLog->bLog_Data_Modif;
    ACache.bAny_Log_Structure_Modif = ACache.bAny_Log_Structure_Modif || pLog->bLog_Structure_Modif;
    ACache.bAny_Log_Usage_Actions = ACache.bAny_Log_Usage_Actions || pLog->bLog_Usage_Actions;
  }
}
}  // namespace

void Register_Log_Section() {
  TStructure_Section Section;
  Section.sName = "logs";
  Section.iPoint = spLogs;
  Section.Steps = {Read_Logs};
  Section.Finish = Derive_Log_Flags;
  Register_Structure_Section(std::move(Section));
}
