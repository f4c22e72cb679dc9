// The model runs' fixture: the four layers on a fresh database, user 1 in
// group 1, pumps (type 40) with values of every kind and parts (type 41)
// they link to, the structure built in memory, and models and applications
// put into the cache as its models section would.
#pragma once

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis_fixture.h"
#include "foundation/database/temp_tables.h"
#include "foundation/startup/session_state.h"
#include "lumden/data_reader.h"
#include "lumden/data_values.h"
#include "lumden/korval_settings.h"
#include "lumden/link_values.h"
#include "lumden/models.h"
#include "lumden/paths.h"
#include "lumden/write_data.h"
#include "platform/files/file_system.h"
#include "platform/text/format.h"
#include "structure/cache/structure_cache.h"
#include "data/test_structure.h"
#include "support/built_paths.h"
#include "support/temp_folder.h"

namespace model_run {
// The type and attribute identifiers are those inserted into S_Object_Type and Propriete_Entite in
// SetUp; the numbers in parentheses are the data type codes passed there as iTD.
constexpr int32_t iOT_Pump = 40, iOT_Part = 41;
constexpr int32_t iFlow = 401;     // decimal (50)
constexpr int32_t iResult = 402;   // decimal (50)
constexpr int32_t iNote = 403;     // short text
constexpr int32_t iRunning = 404;  // boolean
constexpr int32_t iSince = 405;    // date (80)
constexpr int32_t iParts = 406;    // link to parts (121, link type 7)
constexpr int32_t iFlows = 407;    // decimals (50), a list
constexpr int32_t iTags = 408;     // links to parts, a list (121, link type 8)
constexpr int32_t iPart_Note = 410;  // a part's short text
constexpr int32_t iGroups = 411;   // links to parts (121, link type 9), for the visible groups
// iGroups, iGroup_A and iGroup_B have iTab as parent; iIn_A sits under iGroup_A and iIn_B under
// iGroup_B, giving a tab, groups and grouped attributes in the structure.
constexpr int32_t iTab = 420, iGroup_A = 421, iGroup_B = 422, iIn_A = 423, iIn_B = 424;
}  // namespace model_run

class Model_Run_On_Database : public Analysis_On_Database {
 protected:
  void SetUp() override {
    Analysis_On_Database::SetUp();
    // The base SetUp may skip or fail the test; returning here keeps the rows below from being
    // written to a database that was not set up.
    if (IsSkipped() || HasFatalFailure()) return;
    using namespace model_run;
    // User 1 is made active and put in group 1; the rights rows below are all granted to group 1,
    // so they apply to the active user.
    Set_Test_Active_User(1);
    Execute("INSERT INTO RM_User (ID_RM_User, sLogin, ID_S_Object) VALUES (1, 'admin', 0)");
    Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'Administrateurs', 0)");
    Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, 1)");
    TTest_Structure Structure;
    for (auto [iID, sName] : {std::pair{iOT_Pump, "Pompe"}, std::pair{iOT_Part, "Pièce"}}) {
      Structure.Object_Type(iID, sName);
      Execute(Fmt("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iType) VALUES (%d, '%s', 0)", iID, sName));
      // Group 1 gets right 5 on each object type, and right 5 on each object added later by
      // Add_Object.
      Execute(Fmt("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type, iRight_New_Object, "
                  "iRight_Lkd_Object) VALUES (5, 1, %d, 5, 0)",
                  iID));
    }
    // Three distinct link types from pump to part, so iParts, iTags and iGroups each use their own
    // link type (7, 8 and 9).
    Structure.Link_Type(7, iOT_Pump, iOT_Part, true, true);
    Structure.Link_Type(8, iOT_Pump, iOT_Part, true, true);
    Structure.Link_Type(9, iOT_Pump, iOT_Part, true, true);
    struct TRow {
      int32_t iID, iOT, iTD;
      const char* sName;
      int32_t iLink_Type;
      bool bList;
      int32_t iParent;
    };
    // Each row is added both to the in-memory structure and to Propriete_Entite with the same
    // identifier, data type, object type and parent; the names are kept only in memory, since
    // every database row is written with the name 'a'.
    for (const TRow& A : std::initializer_list<TRow>{{iFlow, iOT_Pump, 50, "Débit", 0, false, 0},
                                                     {iResult, iOT_Pump, 50, "Résultat", 0, false, 0},
                                                     {iNote, iOT_Pump, 3, "Note", 0, false, 0},
                                                     {iRunning, iOT_Pump, 1, "En marche", 0, false, 0},
                                                     {iSince, iOT_Pump, 80, "Depuis", 0, false, 0},
                                                     {iParts, iOT_Pump, 121, "Pièces", 7, false, 0},
                                                     {iFlows, iOT_Pump, 50, "Débits", 0, true, 0},
                                                     {iTags, iOT_Pump, 121, "Repères", 8, true, 0},
                                                     {iPart_Note, iOT_Part, 3, "Note", 0, false, 0},
                                                     {iTab, iOT_Pump, -2, "Onglet", 0, false, 0},
                                                     {iGroups, iOT_Pump, 121, "Groupes", 9, false, iTab},
                                                     {iGroup_A, iOT_Pump, 13, "Groupe A", 0, false, iTab},
                                                     {iGroup_B, iOT_Pump, 13, "Groupe B", 0, false, iTab},
                                                     {iIn_A, iOT_Pump, 3, "Dans A", 0, false, iGroup_A},
                                                     {iIn_B, iOT_Pump, 3, "Dans B", 0, false, iGroup_B}}) {
      TS_Attribute* p = Structure.Attribute(A.iID, A.iOT, A.iTD, A.sName, A.iLink_Type);
      p->bList = A.bList;
      p->ID_Parent = A.iParent;
      Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Type_Donnee, ID_Type_Entite, ID_Pere) "
                  "VALUES (%d, 'a', %d, %d, %d)",
                  A.iID, A.iTD, A.iOT, A.iParent));
    }
    // Installed only after every type, link type and attribute has been added, so the cache sees
    // the whole structure.
    Structure.Install();
    Create_User_Temp_Tables();
    // Sets the bound at which a model that rewrites its own trigger is stopped.
    Foundation_State().Preferences.Values.iNb_MA_Max_Loops = 5;
    // Objects are added only after the rights and structure exist; their identifiers are kept in
    // iPump, iGear and iShaft.
    iPump = Add_Object("P1", iOT_Pump);
    iGear = Add_Object("Engrenage", iOT_Part);
    iShaft = Add_Object("Arbre", iOT_Part);
    // The model library, where a model's relative path finds it: in customer
    // resources of the test's own, since a library replaced while another
    // test process has it loaded would crash that process.
    Folder = std::make_unique<TTemp_Folder>("lumden model runs");
    // A settings object is created if none exists, so that the customer resources folder can be
    // pointed at the test's own folder; the previous folder is kept in sOld_CR and set back in
    // TearDown.
    auto& pSettings = Foundation_State().Settings;
    if (!pSettings) pSettings = std::make_unique<TA_KORVAL_Connection_Settings>();
    sOld_CR = pSettings->Get_Dir_Customer_Resources();
    pSettings->Set_Dir_Customer_Resources(Folder->Path() + "/cr");
    std::filesystem::create_directories(Get_Dir_CR_Models());
    // Library models name "Test_Model.so" by a relative path, which is looked for in this models
    // folder.
    ASSERT_TRUE(Copy_File_Contents(LUMDEN_TEST_MODEL_PATH, Get_Dir_CR_Models() + "Test_Model.so", true));
  }

  // Inserts a root object, with ID_Pere NULL, owned by user 1, and reads the new identifier back
  // as MAX(ID_Entite), so no other object may be inserted between the two statements.
  static int32_t Add_Object(const std::string& AName, int32_t AID_OT) {
    Execute(Fmt("INSERT INTO Entite (Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, ID_Proprietaire, "
                "Search_Name, iTag) VALUES ('%s', NULL, 0, 0, 0, %d, 1, '%s', 0)",
                AName, AID_OT, AName));
    const int32_t iID = Scalar("SELECT MAX(ID_Entite) FROM Entite");
    Execute(Fmt("INSERT INTO RM_Right_Object (ID_S_Object, ID_RM_Users_Group, iRight) VALUES (%d, 1, 5)", iID));
    return iID;
  }

  // --- values, written without model applications
  static void Store(TD_Data* AValue) {
    // Store takes ownership of the value and deletes it after the write; the write's message is
    // discarded.
    std::unique_ptr<TD_Data> Value(AValue);
    std::string sMessage;
    Write_Single_Data(sMessage, Value.get(), nullptr, false, false);
  }
  static void Store_Number(int32_t AAttribute, int32_t AObject, double AValue) {
    Store(Create_Data_Numerical(AAttribute, AObject, AValue));
  }
  static void Store_Text(int32_t AAttribute, int32_t AObject, const std::string& AValue) {
    Store(Create_Data_String(AAttribute, AObject, AValue));
  }
  static void Store_Link(int32_t AAttribute, int32_t AObject, const std::string& AItems) {
    Store(Create_Data_Link(AAttribute, AObject, AItems, false));
  }
  // Every stored value of the object's attribute (owning list).
  static std::unique_ptr<TObjectList> Stored(int32_t AAttribute, int32_t AObject) {
    // The attribute list does not own the cached attribute it holds, and the object is passed as
    // its identifier in text; the caller owns the returned list.
    TObjectList Attributes(false);
    Attributes.Add(Get_Attribute(AAttribute, true));
    TStringList Objects;
    Objects.Add(std::to_string(AObject));
    return std::unique_ptr<TObjectList>(Create_OL_Data(&Attributes, &Objects, false, armRight_Link, "", ""));
  }
  static double Number_Of(int32_t AAttribute, int32_t AObject) {
    auto List = Stored(AAttribute, AObject);
    for (TObject* p : *List)
      if (auto* pDecimal = dynamic_cast<TD_Data_Decimal*>(p)) return pDecimal->fMin;
    return std::nan("");
  }
  static std::string Text_Of(int32_t AAttribute, int32_t AObject) {
    auto List = Stored(AAttribute, AObject);
    std::string s;
    // The values are joined with commas: two stored texts "x" and "y" give "x,y", and nothing
    // stored gives an empty string.
    for (TObject* p : *List) s += (s.empty() ? "" : ",") + static_cast<TD_Data*>(p)->ToString(false, false, nullptr);
    return s;
  }
  static int Nb_Stored(int32_t AAttribute, int32_t AObject) { return Stored(AAttribute, AObject)->Count(); }

  // --- models and applications, put into the cache
  struct TIO {
    TIO(std::string AName = "", TIO_Nature ANature = ionUndefined) : sName(std::move(AName)), iNature(ANature) {}
    std::string sName;
    TIO_Nature iNature;
  };
  TMA_Model* Add_Model(TModel_Type AType, const std::string& ARPath, const std::string& AFunction,
                       const std::vector<TIO>& AInputs, const std::vector<TIO>& AOutputs) {
    // Models, inputs and outputs, applications, sets and levels all take their identifiers from
    // iNext_ID, so every identifier is unique within one test; inputs and outputs each number
    // their iOrder from 0.
    auto* pModel = new TMA_Model();
    pModel->ID = ++iNext_ID;
    pModel->sName = "Modèle " + std::to_string(pModel->ID);
    pModel->iModel_Type = AType;
    pModel->sRPath_File = ARPath;
    pModel->sFunction_Name = AFunction;
    pModel->iAction = dbaNone;
    for (bool bOutput : {false, true}) {
      int32_t iOrder = 0;
      for (const TIO& A : bOutput ? AOutputs : AInputs) {
        auto* pIO = new TMA_IO();
        pIO->ID = ++iNext_ID;
        pIO->sName = A.sName;
        pIO->iIO_Nature = A.iNature;
        pIO->iIO_Type = bOutput ? iotOutput : iotInput;
        pIO->ID_Model = pModel->ID;
        pIO->iOrder = iOrder++;
        pIO->iAction = dbaNone;
        (bOutput ? pModel->OL_Output : pModel->OL_Input)->Add(pIO);
      }
    }
    Structure_Cache().OL_Model->Add(pModel);
    return pModel;
  }
  // Where one applied input or output comes from or goes: its kind, the
  // attributes of its set (each level under the previous one; none: no set).
  struct TApplied {
    // The defaults describe a constant with no set, summed, that triggers when it has a set.
    TApplied(TApplied_IO_Type AType = aiotConst, std::vector<int32_t> AAttributes = {}, std::string ADefault = "",
             TData_Aggregation_Function AAggregation = dafSum, bool ATrigger = true, int32_t AID_Equivalence_Set = 0)
        : iType(AType),
          Attributes(std::move(AAttributes)),
          sDefault(std::move(ADefault)),
          iAggregation(AAggregation),
          bTrigger(ATrigger),
          ID_Equivalence_Set(AID_Equivalence_Set) {}
    TApplied_IO_Type iType;
    std::vector<int32_t> Attributes;
    std::string sDefault;
    TData_Aggregation_Function iAggregation;
    bool bTrigger;
    int32_t ID_Equivalence_Set;
  };
  TMA_Model_Application* Add_Application(TMA_Model& AModel, TEvent AEvent, int32_t AID_OT,
                                         const std::vector<TApplied>& AInputs, const std::vector<TApplied>& AOutputs) {
    auto* pApplication = new TMA_Model_Application();
    pApplication->ID = ++iNext_ID;
    pApplication->sName = "Application " + std::to_string(pApplication->ID);
    pApplication->ID_Model = AModel.ID;
    pApplication->ID_S_Object_Type = AID_OT;
    pApplication->iEvent = AEvent;
    pApplication->iModel_Compatibility_Mode = mcmBoth;
    pApplication->iAction = dbaNone;
    std::vector<int32_t> Triggers;
    for (bool bOutput : {false, true}) {
      const std::vector<TApplied>& List = bOutput ? AOutputs : AInputs;
      TObjectList& IOs = bOutput ? *AModel.OL_Output : *AModel.OL_Input;
      for (size_t i = 0; i < List.size(); ++i) {
        auto* pApplied = new TMA_Applied_IO();
        pApplied->ID = ++iNext_ID;
        pApplied->ID_Model_Application = pApplication->ID;
        // An applied entry is matched to the model's input or output at the same position; an
        // entry beyond the model's count gets ID_IO 0.
        pApplied->ID_IO = i < static_cast<size_t>(IOs.Count()) ? IOs.As<TMA_IO>(static_cast<int>(i))->ID : 0;
        pApplied->iApplied_IO_Type = List[i].iType;
        pApplied->sDefault_Value = List[i].sDefault;
        pApplied->iAggregation_Function = List[i].iAggregation;
        pApplied->ID_Equivalence_Set = List[i].ID_Equivalence_Set;
        pApplied->iOrder = static_cast<int32_t>(i);
        pApplied->iAction = dbaNone;
        // Every applied entry gets a set, but the set is given an identifier and levels only when
        // attributes are listed.
        auto* pSet = new TS_Attribute_Set();
        pSet->iAction = dbaNone;
        if (!List[i].Attributes.empty()) {
          pSet->ID = ++iNext_ID;
          int32_t iParent = 0;
          for (int32_t iAttribute : List[i].Attributes) {
            auto* pLevel = new TS_Attribute_Set_Level();
            pLevel->ID = ++iNext_ID;
            // The levels form a chain: the first has parent 0 and each next one has the previous
            // level's identifier, so {iParts, iPart_Note} puts iPart_Note under iParts.
            pLevel->ID_Parent = iParent;
            pLevel->ID_Attribute = iAttribute;
            pLevel->iAction = dbaNone;
            pSet->OL_Level->Add(pLevel);
            iParent = pLevel->ID;
          }
          // Only an applied input with a set and bTrigger adds a trigger, and only the first
          // attribute of its set: {aiotData, {iFlow}} makes iFlow the trigger.
          if (!bOutput && List[i].bTrigger) Triggers.push_back(List[i].Attributes.front());
        }
        pApplied->Set_Attribute_Set(pSet);
        (bOutput ? pApplication->OL_Applied_Output : pApplication->OL_Applied_Input)->Add(pApplied);
      }
    }
    // With no triggers the setter is not called, so the application keeps whatever triggers it was
    // created with.
    if (!Triggers.empty()) pApplication->Set_Arr_ID_Attribute_Triggering(Triggers);
    Structure_Cache().OL_Model_Application->Add(pApplication);
    return pApplication;
  }
  // A library model of the tests' library.
  TMA_Model* Library_Model(const std::string& AFunction, const std::vector<TIO>& AInputs,
                           const std::vector<TIO>& AOutputs) {
    return Add_Model(mtDll, "Test_Model.so", AFunction, AInputs, AOutputs);
  }
  static std::string Run(int32_t AID_MA, int32_t AID_Object, int32_t AID_OT = model_run::iOT_Pump) {
    // The result starts non-empty, so a test can see whether the run overwrote it, including with
    // an empty result.
    std::string sResult = "not emptied";
    Execute_Model_Application(sResult, AID_MA, AID_Object, AID_OT);
    return sResult;
  }
  // Returns the code of a thrown ECoded_Error, or 0 when the call returns normally; any other
  // exception propagates out of the test.
  static int Code_Of(const std::function<void()>& ACall) {
    try {
      ACall();
    } catch (const ECoded_Error& E) {
      return E.iError_Code;
    }
    return 0;
  }

  // Starts at 5000, above the fixed type and attribute identifiers of this fixture, so generated
  // identifiers never collide with them.
  int32_t iNext_ID = 5000;
  int32_t iPump = 0, iGear = 0, iShaft = 0;

  void TearDown() override {
    // The resources folder is set back only when SetUp got as far as creating the temporary
    // folder, and before that folder is deleted.
    if (Folder && Foundation_State().Settings) Foundation_State().Settings->Set_Dir_Customer_Resources(sOld_CR);
    Folder.reset();
    Analysis_On_Database::TearDown();
  }
  std::unique_ptr<TTemp_Folder> Folder;
  std::string sOld_CR;
};
