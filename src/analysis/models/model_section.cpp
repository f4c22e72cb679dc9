// Models and applications in the structure cache: read for users who hold the
// models right (four steps), then ordered, folders made of applications
// without model, and the triggering attributes marked.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/models/models.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "foundation/objects/object_lists.h"
#include "foundation/objects/sort_codes.h"
#include "platform/database/ado_query.h"
#include "structure/cache/structure_cache.h"
#include "structure/users/users.h"

namespace {
// The object types the user's groups see.
std::string Visible_Types() {
  // Each object type on which any group of the user holds a right appears once, however many of
  // the user's groups hold that right; the :pID_User placeholder inside must be bound by the query
  // that embeds it.
  return "(SELECT DISTINCT R.ID_S_Object_Type AS ID_Item FROM RM_Right_Object_Type R INNER JOIN RM_Users_Group_User "
         "UGU ON UGU.ID_RM_Users_Group = R.ID_RM_Users_Group WHERE UGU.ID_RM_User = :pID_User)";
}

void Read_Models(TStructure_Build& ABuild) {
  // Stored in the shared analysis state: Read_IOs, Read_Applications and Read_Applied_IOs all
  // return at once when it is false, so a user without the models right gets no models, IOs or
  // applications.
  Analysis_State().bModels_Right_Of_Load = User_Holds_Function_Right(ABuild.ID_User, fruModels);
  if (!Analysis_State().bModels_Right_Of_Load) return;
  auto Query = Create_Query();
  Query->Set_SQL(Model_Row().Select() + " ORDER BY " + Model_Row().Key());
  Query->Open();
  for (; !Query->Eof(); Query->Next()) ABuild.Cache.OL_Model->Add(new TMA_Model(*Query));
}

// The inner join keeps only IOs of existing models, and each row is attached to a model already in
// the cache. This step therefore needs Read_Models to have run, and rows whose model is missing
// from the cache are dropped.
void Read_IOs(TStructure_Build& ABuild) {
  TObjectList& Models = *ABuild.Cache.OL_Model;
  if (!Analysis_State().bModels_Right_Of_Load || Models.Empty()) return;
  const int iModel = IO_Row().Position("ID_MA_Model");
  auto Query = Create_Query();
  Query->Set_SQL("SELECT " + IO_Row().Select_List("IO") +
                 " FROM MA_IO IO INNER JOIN MA_Model M ON M.ID_MA_Model = IO.ID_MA_Model ORDER BY IO.ID_MA_Model, "
                 "IO.iOrder");
  Query->Open();
  for (; !Query->Eof(); Query->Next()) {
    auto* pModel = static_cast<TMA_Model*>(Get_Object_In_OL(&Models, Query->Fields(iModel).AsInteger(), true));
    if (!pModel) continue;
    // Any IO type other than iotInput goes to the model's output list.
    auto* pIO = new TMA_IO(*Query);
    (pIO->iIO_Type != iotInput ? pModel->OL_Output : pModel->OL_Input)->Add(pIO);
  }
}

// Two passes fill the same list: first the applications whose object type one of the user's groups
// sees, then those with no object type. Applications of any other object type are never read, so
// Read_Applied_IOs skips their applied IOs.
void Read_Applications(TStructure_Build& ABuild) {
  if (!Analysis_State().bModels_Right_Of_Load || ABuild.Cache.OL_Model->Empty()) return;
  const std::string sColumns = "SELECT " + Model_Application_Row().Select_List("A") + " FROM MA_Model_Application A ";
  for (bool bTyped : {true, false}) {
    auto Query = Create_Query();
    if (bTyped) {
      Query->Set_SQL(sColumns + "INNER JOIN " + Visible_Types() +
                     " V ON V.ID_Item = A.ID_S_Object_Type ORDER BY A.ID_MA_Model_Application");
      Set_Param_Integer(*Query, "pID_User", ABuild.ID_User, false);
    } else {
      Query->Set_SQL(sColumns + "WHERE A.ID_S_Object_Type IS NULL ORDER BY A.ID_MA_Model_Application");
    }
    Query->Open();
    for (; !Query->Eof(); Query->Next()) ABuild.Cache.OL_Model_Application->Add(new TMA_Model_Application(*Query));
  }
  // Each pass is ordered by identifier but the two are appended one after the other, so a final
  // sort is needed: typed 5, 9 followed by untyped 7 becomes 5, 7, 9.
  ABuild.Cache.OL_Model_Application->Sort(Compare_ID_Asc);
}

// The set-aside attribute set of the applied IO, handed over; nullptr when none.
TS_Attribute_Set* Take_Attribute_Set(TStructure_Build& ABuild, int32_t AID_Applied_IO) {
  // The first matching set is removed from the aside list with Extract_At and returned, so the
  // caller takes it over and a set is attached to one applied IO at most.
  TObjectList& Aside = *ABuild.OL_Aside_Attribute_Set;
  for (int i = 0; i < Aside.Count(); ++i)
    if (auto* p = dynamic_cast<TS_Attribute_Set*>(Aside.Items(i));
        p && p->iType == astApplied_IO && p->ID_Applied_IO == AID_Applied_IO)
      return static_cast<TS_Attribute_Set*>(Aside.Extract_At(i));
  return nullptr;
}

void Read_Applied_IOs(TStructure_Build& ABuild) {
  TObjectList& Applications = *ABuild.Cache.OL_Model_Application;
  if (!Analysis_State().bModels_Right_Of_Load || Applications.Empty()) return;
  const TRow_Layout& Row = Applied_IO_Row();
  // IO.iIO_Type is selected after the row's own columns, so its position equals the row's column
  // count.
  const int iApplication = Row.Position("ID_MA_Model_Application"), iIO_Type = Row.Count();
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT " + Row.Select_List("P") + ",IO.iIO_Type FROM MA_Applied_IO P "
      "INNER JOIN MA_Model_Application A ON A.ID_MA_Model_Application = P.ID_MA_Model_Application "
      "LEFT JOIN MA_IO IO ON IO.ID_MA_IO = P.ID_MA_IO "
      "ORDER BY P.ID_MA_Model_Application, IO.iOrder");
  Query->Open();
  for (; !Query->Eof(); Query->Next()) {
    // Applications the user does not see were not read: their rows are skipped here.
    const int32_t ID_Application = Query->Fields(iApplication).AsInteger();
    auto* pApplication = static_cast<TMA_Model_Application*>(Get_Object_In_OL(&Applications, ID_Application, true));
    if (!pApplication) continue;
    auto* pApplied = new TMA_Applied_IO(*Query);
    // Gets the set put aside for this applied IO's identifier, or nullptr when there is none.
    pApplied->Set_Attribute_Set(Take_Attribute_Set(ABuild, pApplied->ID));
    // The model IO's type, read as a flag, picks the list: true puts the applied IO among the
    // outputs, false among the inputs.
    const bool bOutput = Field_Flag(Query->Fields(iIO_Type));
    (bOutput ? pApplication->OL_Applied_Output : pApplication->OL_Applied_Input)->Add(pApplied);
  }
}

int Compare_Parent_Then_ID(TObject* A, TObject* B) {
  if (int c = Compare_ID_Parent_Asc(A, B)) return c;
  return Compare_ID_Asc(A, B);
}

void Finish_Models(TStructure_Cache& ACache) {
  TObjectList& Models = *ACache.OL_Model;
  Models.Sort(Compare_ID_Asc);
  for (TObject* p : Models) {
    static_cast<TMA_Model*>(p)->OL_Input->Sort(Compare_Order_Asc);
    static_cast<TMA_Model*>(p)->OL_Output->Sort(Compare_Order_Asc);
  }
  TObjectList& Applications = *ACache.OL_Model_Application;
  for (int i = Applications.Count() - 1; i >= 0; --i) {
    auto* pApplication = static_cast<TMA_Model_Application*>(Applications.Items(i));
    auto* pModel = static_cast<TMA_Model*>(Get_Object_In_OL(&Models, pApplication->ID_Model, true));
    // An application whose model is not in the cache becomes a folder and skips the ordering and
    // trigger marking below.
    if (!pModel) {
      pApplication->bFolder = true;
      continue;
    }
    for (auto [OL, OL_IO] : {std::pair{pApplication->OL_Applied_Input.get(), pModel->OL_Input.get()},
                             std::pair{pApplication->OL_Applied_Output.get(), pModel->OL_Output.get()}}) {
      for (TObject* p : *OL) {
        auto* pApplied = static_cast<TMA_Applied_IO*>(p);
        // Copying the model IO's order lets sort code 19 place applied IOs that have a model IO by
        // that order; when no model IO matches, the applied IO keeps its own iOrder.
        if (auto* pIO = static_cast<TMA_IO*>(Get_Object_In_OL(OL_IO, pApplied->ID_IO, false)))
          pApplied->iOrder = pIO->iOrder;
        if (pApplied->Attribute_Set) pApplied->Attribute_Set->OL_Level->Sort(Compare_Parent_Then_ID);
      }
      OL->Sort(Compare_Applied_IO);
    }
    // Only enabled applications mark attributes, and only those of a visible-groups model or those
    // firing on write or on tab display.
    const bool bTriggered = pApplication->bEnabled && (pModel->iModel_Type == mtGroup_Visible ||
                                                       pApplication->iEvent == eOn_Write ||
                                                       pApplication->iEvent == eOn_Tab_Display);
    if (!bTriggered) continue;
    std::vector<int32_t> vTriggering;
    for (TObject* p : *pApplication->OL_Applied_Input) {
      auto* pApplied = static_cast<TMA_Applied_IO*>(p);
      if (!pApplied->bTrigger || !pApplied->Attribute_Set) continue;
      for (TObject* q : *pApplied->Attribute_Set->OL_Level) {
        auto* pLevel = static_cast<TS_Attribute_Set_Level*>(q);
        // Only top-level levels (parent identifier 0 or below) mark attributes; nested levels are
        // skipped.
        if (pLevel->ID_Parent > 0) continue;
        if (TS_Attribute* pAttribute = ACache.Find_Attribute(pLevel->ID_Attribute)) {
          pAttribute->bTriggering_MA = true;
          vTriggering.push_back(pAttribute->ID);
        }
      }
    }
    // Left unset when no attribute was found, so the application's triggering list keeps whatever
    // it already held.
    if (!vTriggering.empty()) pApplication->Set_Arr_ID_Attribute_Triggering(vTriggering);
  }
  Sort_Tree_OL(&Applications);
}
}  // namespace

// The steps depend on this order: Read_Models sets the right flag and fills the models that
// Read_IOs and Read_Applications need, and Read_Applied_IOs needs the applications. Finish_Models
// then sorts and marks.
void Register_Model_Section() {
  TStructure_Section Section;
  Section.sName = "models";
  Section.iPoint = spModels;
  Section.Steps = {Read_Models, Read_IOs, Read_Applications, Read_Applied_IOs};
  Section.Finish = Finish_Models;
  Register_Structure_Section(std::move(Section));
}
