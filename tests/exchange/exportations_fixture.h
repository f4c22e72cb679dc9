// The exportation suites' fixture: the object suites' machines with a mass,
// a label, a document and a folder attribute, notes with a text, and the
// layers up to exchange loaded as the library loads them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange_layers_fixture.h"
#include "exchange/exportations/exportations.h"

namespace exportations_fixture {
using object_fixture::iOT_Machine;
using object_fixture::iOT_Note;
constexpr int32_t iMass = 21, iLabel = 23, iPlan = 24, iFolder = 25, iNote_Text = 26;
}  // namespace exportations_fixture

class Exportations_On_Database : public Exchange_Layers_On_Database {
 protected:
  void SetUp() override {
    Exchange_Layers_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    using namespace exportations_fixture;
    using object_fixture::iGroup_A;
    using object_fixture::iGroup_B;
    Attribute(iMass, "Masse", iOT_Machine, iTD_Decimal, iGroup_A);
    Attribute(iLabel, "Libellé", iOT_Machine, iTD_String, iGroup_A);
    Attribute(iPlan, "Plan", iOT_Machine, iTD_File, iGroup_A);
    Attribute(iFolder, "Dossier", iOT_Machine, iTD_Group, iGroup_A);
    Attribute(iNote_Text, "Texte", iOT_Note, iTD_String, iGroup_B);
    Load_Structure();
  }
  static void Attribute(int32_t AID, const std::string& AName, int32_t AOT, int32_t ATD, int32_t AGroup) {
    using object_fixture::S;
    Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, Type_Donnee, "
            "Heritee) VALUES (" + S(AID) + ", '" + AName + "', " + S(AID) + ", 0, " + S(AOT) + ", " + S(ATD) + ", 0)");
    Execute("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (3, " + S(AGroup) +
            ", " + S(AID) + ")");
  }
  // A new exportation of machines with two attributes, ready to write.
  static std::unique_ptr<TE_Exportation> New_Exportation(const std::string& AName) {
    using namespace exportations_fixture;
    std::unique_ptr<TE_Exportation> E(Create_Exportation());
    E->sName = AName;
    E->Set_ID_OT(iOT_Machine);
    E->Add_To_Attributes(iMass);
    E->Add_To_Attributes(iLabel);
    return E;
  }
  // A quiet exportation of those objects into the folder: no date in the
  // name, not visible, not packed, ";" between columns, named "Machines".
  static std::unique_ptr<TE_Exportation> Quiet_Exportation(TExportation_Type AType, const std::string& ADir,
                                                           const std::vector<std::string>& AIDs) {
    auto E = New_Exportation("Run");
    E->iType = AType;
    E->bInclude_Date = false;
    E->bVisible = false;
    E->bZip = false;
    E->sSeparator_Column = ";";
    E->sBase_Filename = "Machines";
    E->sDir = ADir;
    auto IDs = List_Of(AIDs);
    E->Preselect_Objects(IDs.get());
    return E;
  }
  static TE_Exportation* Cached(int32_t AID) { return Get_Exportation(AID); }
};
