// The extraction suites: the object suites' user and types, the exchange
// layer loaded after the data layer, the extraction function right, two
// attributes of machines the user may read and one it may not, and a
// customer-resources folder of the test's own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "data/log/action_log.h"
#include "data/object_fixture.h"
#include "exchange/extraction/extractions.h"
#include "foundation/startup/korval_settings.h"
#include "lumden/coded_error.h"
#include "foundation/startup/session_state.h"
#include "support/temp_folder.h"

namespace extraction_fixture {
constexpr int32_t atName = 1, atPower = 2, atHidden = 3;
}  // namespace extraction_fixture

class Extraction_On_Database : public Object_Tree_On_Database {
 protected:
  void Load_Layers() override { Load_Layers_Up_To<tlExchange>({.Without = {tlAnalysis}, .bXML_Tags = true}); }

  void SetUp() override {
    Folder = std::make_unique<TTemp_Folder>("lumden extraction");
    sRoot = Folder->Path();
    std::filesystem::create_directories(sRoot / "cr" / "Extractions");
    std::filesystem::create_directories(sRoot / "elsewhere");
    Object_Tree_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Foundation_State().Settings = std::make_unique<TA_KORVAL_Connection_Settings>();
    Foundation_State().Settings->Set_Dir_Customer_Resources((sRoot / "cr").string());
    using namespace extraction_fixture;
    using object_fixture::iGroup_A, object_fixture::iGroup_Other, object_fixture::iOT_Machine;
    Attribute(atName, iOT_Machine, iGroup_A);
    Attribute(atPower, iOT_Machine, iGroup_A);
    Attribute(atHidden, iOT_Machine, iGroup_Other);
    Grant_Extraction_Right(true);
  }

  static void Attribute(int32_t AID, int32_t AID_OT, int32_t AGroup) {
    using object_fixture::S;
    Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite, Type_Donnee) VALUES (" + S(AID) +
            ", 'A" + S(AID) + "', " + S(AID_OT) + ", 3)");
    Execute("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (1, " + S(AGroup) +
            ", " + S(AID) + ")");
  }
  static void Grant_Extraction_Right(bool AGranted) {
    Execute("DELETE FROM RM_Right_Function WHERE iRight = 5");
    if (AGranted)
      Execute("INSERT INTO RM_Right_Function (ID_RM_Users_Group, iRight) VALUES (" +
              object_fixture::S(object_fixture::iGroup_A) + ", 5)");
  }

  // An active log of usage actions, which every extraction run writes to.
  static void Write_Usage_Log() {
    TMD_Log Log;
    Log.Set_Name("usage");
    Log.Set_Log_Usage_Actions(true);
    Log.Set_Active(true);
    Log.Set_Action(dbaAdd);
    Log.Write();
  }

  // A written document of the object type, with a bare template name.
  static std::unique_ptr<TE_Extraction> Document(const std::string& AName, int32_t AID_OT, int32_t AOrder = 0,
                                                 bool AVisible = true) {
    auto p = std::make_unique<TE_Extraction>();
    p->sName = AName;
    p->sPath_File = AName + ".dot";
    p->ID_OT = AID_OT;
    p->iOrder = AOrder;
    p->bVisible = AVisible;
    p->Write();
    return p;
  }
  // A written bookmark of the document.
  static int32_t Bookmark(int32_t AID_Extraction, int32_t AID_Attribute, int32_t AID_Lkd = 0,
                          const std::string& AName = "B", int32_t ARow = 0, int32_t ACol = 0) {
    TE_Bookmark B;
    B.ID_Extraction = AID_Extraction;
    B.ID_Attribute = AID_Attribute;
    B.ID_Extraction_Lkd = AID_Lkd;
    B.sName = AName;
    B.iRow = ARow;
    B.iCol = ACol;
    B.Write();
    return B.ID;
  }
  // The code of the coded error the call raises, 0 when none.
  static int Code_Of(const std::function<void()>& ARun) {
    try {
      ARun();
    } catch (const ECoded_Error& E) {
      return E.iError_Code;
    }
    return 0;
  }

  std::filesystem::path Write_File(const std::filesystem::path& APath, const std::string& ABytes) {
    std::ofstream(APath, std::ios::binary) << ABytes;
    return APath;
  }
  std::filesystem::path CR_Extractions() const { return sRoot / "cr" / "Extractions"; }

  std::unique_ptr<TTemp_Folder> Folder;
  std::filesystem::path sRoot;
};
