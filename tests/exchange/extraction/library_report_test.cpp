// The data layer's entry for a library document's report, filled by the
// exchange layer: which extraction document runs, and when none does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/library_fixture.h"
#include "data/log/action_log.h"
#include "data/upward_calls.h"
#include "extraction_fixture.h"
#include "lumden/object_tree.h"

namespace {
using namespace library_fixture;
using object_fixture::S;

class Library_Report : public Extraction_On_Database {
 protected:
  void SetUp() override {
    Extraction_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Write_Library_Structure(object_fixture::iGroup_A);
    Readable({.iID = iModel, .sName = "Normes", .iOT = iOT_Library});
    Readable({.iID = iDocument, .sName = "Pompes", .sParent = S(iModel), .iOT = iOT_Library});
    Write_Usage_Log();
  }
  // A written document of the type attached to the model.
  static std::unique_ptr<TE_Extraction> Of_Model(const std::string& AName, int32_t AID_OT, int32_t AID_Model,
                                                 int32_t AOrder, bool AVisible = true) {
    auto p = Document(AName, AID_OT, AOrder, AVisible);
    p->Set_ID_Library_Model(AID_Model);
    p->Set_Action(dbaModif);
    p->Write();
    return p;
  }
  std::string Report() {
    std::unique_ptr<TS_Object> Object(Create_Object(iDocument, iTD_Object, otNone));
    return Data_Upward_Calls().Extract_Library_Report(Object.get(), iModel, (sRoot / "Pompes").string());
  }

  static constexpr int32_t iModel = 502, iDocument = 503;
};

TEST_P(Library_Report, The_First_Document_Of_The_Type_Attached_To_The_Model_Runs_Invisible_Or_Not) {
  // Another model's document of the type, the model's document of another type: none runs.
  Of_Model("Autre modèle", iOT_Library, 999, 0);
  Of_Model("Machines", object_fixture::iOT_Machine, iModel, 0);
  Load_Structure();
  EXPECT_EQ(Report(), "");
  EXPECT_EQ(Count("MD_Action", "iType = 8"), 0);
  // The invisible one comes first by order and runs for the object.
  auto Hidden = Of_Model("Fiche", iOT_Library, iModel, 1, false);
  auto Later = Of_Model("Fiche bis", iOT_Library, iModel, 2);
  Load_Structure();
  // This installation has no office plug-in: the run stops at the start of the suite.
  EXPECT_EQ(Code_Of([&] { Report(); }), 64);
  EXPECT_EQ(Count("MD_Action", "iType = 8 AND ID_Object = " + S(Hidden->ID)), 1);
  EXPECT_EQ(Count("MD_Action", "iType = 8 AND ID_Object = " + S(Later->ID)), 0);
}

LUMDEN_ON_BOTH_BACKENDS(Library_Report);
}  // namespace
