// The report-run suites: machines with a text, a mass, links to notes, a
// note text inherited through those links and a file; notes with their text;
// an Excel document of machines whose link bookmark names an Excel
// sub-document of notes. Objects: M1 (two notes, a two-line name), M2, a
// folder F; notes N1 and N2.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "extraction_fixture.h"
#include "foundation/database/db_session.h"
#include "lumden/object_tree.h"
#include "platform/files/text_file.h"

namespace extraction_run_fixture {
using extraction_fixture::atName;
constexpr int32_t atMass = 4, atNotes = 5, atNote_Text = 6, atNote_Text_Inherited = 7, atFile = 8,
                  atOther_Notes = 9;
constexpr int32_t iM1 = 101, iM2 = 102, iFolder = 103, iN1 = 201, iN2 = 202;
}  // namespace extraction_run_fixture

class Extraction_Run_On_Database : public Extraction_On_Database {
 protected:
  void SetUp() override {
    Extraction_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    using namespace extraction_run_fixture;
    using object_fixture::iOT_Machine, object_fixture::iOT_Note, object_fixture::S;
    for (int32_t iLink_Type : {1, 2})
      Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
              "bMultiplicity, bMultiplicity_Inv) VALUES (" + S(iLink_Type) + ", 'L', 1, 2, 1, 1)");
    Typed_Attribute(atMass, iOT_Machine, 50);
    Typed_Attribute(atNotes, iOT_Machine, 121, 1);
    Typed_Attribute(atNote_Text, iOT_Note, 3);
    Typed_Attribute(atNote_Text_Inherited, iOT_Machine, 3, 1, atNote_Text);
    Typed_Attribute(atFile, iOT_Machine, 100);
    Typed_Attribute(atOther_Notes, iOT_Machine, 121, 2);
    Readable({iM1, "M1"});
    Readable({iM2, "M2"});
    Readable({.iID = iFolder, .sName = "F", .bFolder = true});
    Readable({.iID = iN1, .sName = "N1", .iOT = iOT_Note});
    Readable({.iID = iN2, .sName = "N2", .iOT = iOT_Note});
    Text(iM1, atName, "Pompe\nbleue");
    Text(iM2, atName, "Vanne");
    Execute("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min) VALUES (" + S(iM1) + ", " +
            S(atMass) + ", 12.5)");
    Text(iN1, atNote_Text, "t1");
    Text(iN2, atNote_Text, "t2");
    for (int32_t iNote : {iN1, iN2})
      Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, " + S(iM1) + ", " +
              S(iNote) + ")");
  }

  static void Typed_Attribute(int32_t AID, int32_t AID_OT, int32_t ATD, int32_t AID_Link_Type = 0,
                              int32_t AID_Source = 0) {
    using object_fixture::S;
    Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite, Type_Donnee, ID_Type_Lien, "
            "Heritee, ID_Propriete_Heritee) VALUES (" + S(AID) + ", 'A" + S(AID) + "', " + S(AID_OT) + ", " + S(ATD) +
            ", " + (AID_Link_Type ? S(AID_Link_Type) : "NULL") + ", " + (AID_Source ? "1" : "0") + ", " +
            (AID_Source ? S(AID_Source) : "NULL") + ")");
    Execute("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (1, " +
            S(object_fixture::iGroup_A) + ", " + S(AID) + ")");
  }
  static void Text(int32_t AID_Object, int32_t AID_Attribute, const std::string& AValue) {
    using object_fixture::S;
    Execute("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (" + S(AID_Object) + ", " +
            S(AID_Attribute) + ", '" + AValue + "')");
  }

  // A written bookmark of the document at the column (or row).
  static int32_t Place(int32_t AID_Extraction, int32_t AID_Attribute, int32_t ARow, int32_t ACol, int32_t AID_Lkd = 0) {
    return Bookmark(AID_Extraction, AID_Attribute, AID_Lkd, "B", ARow, ACol);
  }

  // An Excel document of the object type: objects from (row 2, column 1) of
  // the sheet, down a column.
  static std::unique_ptr<TE_Extraction> Workbook_Document(const std::string& AName, int32_t AID_OT,
                                                          const std::string& ASheet, const std::string& ATemplate) {
    auto p = std::make_unique<TE_Extraction>();
    p->sName = AName;
    p->sPath_File = ATemplate;
    p->ID_OT = AID_OT;
    p->iExtraction_Type = etExcel;
    p->bFill_In_Column = true;
    p->sBookmark_Object = ASheet;
    p->iRow_Object = 2;
    p->iCol_Object = 1;
    p->Write();
    return p;
  }

  // The machines' report: the type's name in A1; name, mass, notes (as a
  // sub-document block from column 10), inherited note texts and the notes'
  // names in columns 2 to 6. The notes' document lists them from A1 with
  // their text beside. Cached: Load_Structure has run.
  struct TReport {
    int32_t ID_Machines = 0, ID_Notes = 0;
    int32_t b_Name = 0, b_Mass = 0, b_Notes = 0, b_Inherited = 0, b_Note_Names = 0, b_Note_Text = 0;
  };
  TReport Machines_Report() {
    using namespace extraction_run_fixture;
    TReport R;
    auto Notes = Workbook_Document("Notes", object_fixture::iOT_Note, "Notes", "notes.xlt");
    Notes->iRow_Object = 1;
    Notes->Set_Action(dbaModif);
    Notes->Write();
    auto Machines = Workbook_Document("Machines", object_fixture::iOT_Machine, "Data", "machines.xlt");
    Machines->sBookmark_OT = "Data", Machines->iRow_OT = 1, Machines->iCol_OT = 1;
    Machines->Set_Action(dbaModif);
    Machines->Write();
    R.ID_Machines = Machines->ID;
    R.ID_Notes = Notes->ID;
    R.b_Name = Place(R.ID_Machines, atName, 0, 2);
    R.b_Mass = Place(R.ID_Machines, atMass, 0, 3);
    R.b_Notes = Place(R.ID_Machines, atNotes, 0, 10, R.ID_Notes);
    R.b_Inherited = Place(R.ID_Machines, atNote_Text_Inherited, 0, 5);
    R.b_Note_Names = Place(R.ID_Machines, atNotes, 0, 6);
    R.b_Note_Text = Place(R.ID_Notes, atNote_Text, 0, 2);
    Load_Structure();
    return R;
  }

  // Cached objects of the run, as a host reads them.
  static std::unique_ptr<TObjectList> Objects(std::initializer_list<int32_t> AIDs) {
    auto IDs = std::make_unique<TStringList>();
    for (int32_t i : AIDs) IDs->Add(std::to_string(i));
    auto Read = std::unique_ptr<TObjectList>(Create_OL_Object_From_Preselection(IDs.get(), 0, iTD_Object));
    // In the order asked.
    auto List = std::make_unique<TObjectList>(true);
    for (int32_t i : AIDs)
      for (int k = 0; k < Read->Count(); ++k)
        if (static_cast<TID_Object*>(Read->Items(k))->ID == i) List->Add(Read->Extract_At(k)), k = Read->Count();
    return List;
  }
  static std::string Read_Text(const std::string& APath) {
    std::string s;
    Read_File_Bytes(APath, s);
    return s;
  }
};
