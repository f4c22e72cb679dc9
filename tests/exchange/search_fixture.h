// The text search's suites: the object suites' user, groups and types
// (machines and notes visible, secrets not), the exchange layer loaded after
// the data layer, a usage log, and one knowledge base of objects with names,
// values of every searchable kind, links both ways and archived documents.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/object_fixture.h"
#include "exchange/search/text_search.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/session_state.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "support/temp_folder.h"

namespace search_fixture {
using object_fixture::iOT_Machine;
using object_fixture::iOT_Note;
using object_fixture::iOT_Secret;
// Machines.
constexpr int32_t iPompe = 101;       // "Pompe alpha": alpha in the name
constexpr int32_t iVanne = 102;       // short text alpha, long text bravo
constexpr int32_t iMoteur = 103;      // "Moteur alpha bravo": both in the name
constexpr int32_t iFiltre = 104;      // short text alpha only
constexpr int32_t iCompresseur = 105; // the number 10
constexpr int32_t iVentilateur = 106; // the interval 5 to 10
constexpr int32_t iTurbine = 107;     // the interval 2 to 20 with mean 10
constexpr int32_t iChaudiere = 108;   // short text "Été"
constexpr int32_t iRobinet = 109;     // the date 15/03/2024
constexpr int32_t iTuyau = 110;       // URL .../charlie
constexpr int32_t iJoint = 111;       // document "plan_delta.pdf"
constexpr int32_t iBride = 112;       // table: column "Echo", cell "foxtrot"
constexpr int32_t iCuve = 113;        // linked forward to the note "Golf"
constexpr int32_t iSonde = 114;       // e-mail "hotel@exemple.org"
constexpr int32_t iCentaine = 115;    // the number 100
constexpr int32_t iAutre_Date = 116;  // the date 16/03/2024
// Notes.
constexpr int32_t iGolf = 201;
constexpr int32_t iAlpha_Note = 202;  // "Alpha note": alpha in the name, sorts before every machine
// A secret the user may read, of a type the user does not see.
constexpr int32_t iSecret = 301;      // "Secret alpha"

// Attributes.
constexpr int32_t atText = 1, atLong = 2, atNumber = 3, atDate = 4, atURL = 5, atFile = 6, atTable = 7,
                  atLink = 8, atLink_Back = 9, atMail = 10;
constexpr int32_t iLink_Type = 1;  // machines to notes
}  // namespace search_fixture

// One call of the search: its keyword strings, type filter and options.
struct TSearch_Call {
  std::string sAll{}, sAny{}, sNone{};
  int32_t iFilter = 0;
  bool bLinked = false, bDocuments = false, bValues = true;
};

class Search_On_Database : public Object_Tree_On_Database {
 protected:
  void Load_Layers() override { Load_Layers_Up_To<tlExchange>({.Without = {tlAnalysis}, .bXML_Tags = true}); }

  void SetUp() override {
    Object_Tree_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    using namespace search_fixture;
    Add_Object(iPompe, "Pompe alpha", iOT_Machine);
    Add_Object(iVanne, "Vanne", iOT_Machine);
    Add_Object(iMoteur, "Moteur alpha bravo", iOT_Machine);
    Add_Object(iFiltre, "Filtre", iOT_Machine);
    Add_Object(iCompresseur, "Compresseur", iOT_Machine);
    Add_Object(iVentilateur, "Ventilateur", iOT_Machine);
    Add_Object(iTurbine, "Turbine", iOT_Machine);
    Add_Object(iChaudiere, "Chaudière", iOT_Machine);
    Add_Object(iRobinet, "Robinet", iOT_Machine);
    Add_Object(iTuyau, "Tuyau", iOT_Machine);
    Add_Object(iJoint, "Joint", iOT_Machine);
    Add_Object(iBride, "Bride", iOT_Machine);
    Add_Object(iCuve, "Cuve", iOT_Machine);
    Add_Object(iSonde, "Sonde", iOT_Machine);
    Add_Object(iCentaine, "Centaine", iOT_Machine);
    Add_Object(iAutre_Date, "Vérin", iOT_Machine);
    Add_Object(iGolf, "Golf", iOT_Note);
    Add_Object(iAlpha_Note, "Alpha note", iOT_Note);
    Add_Object(iSecret, "Secret alpha", iOT_Secret);

    Add_Text("Donnee_Chaine", iVanne, atText, "alpha");
    Add_Text("Donnee_Texte", iVanne, atLong, "Un long texte : bravo.");
    Add_Text("Donnee_Chaine", iFiltre, atText, "alpha");
    Add_Number(iCompresseur, 10, 10, 10);
    Add_Number(iVentilateur, 5, 10, NaN);
    Add_Number(iTurbine, 2, 20, 10);
    Add_Number(iCentaine, 100, 100, 100);
    Add_Text("Donnee_Chaine", iChaudiere, atText, "Été");
    Add_Date(iRobinet, EncodeDate(2024, 3, 15));
    Add_Date(iAutre_Date, EncodeDate(2024, 3, 16));
    Add_Text("Donnee_URL", iTuyau, atURL, "http://exemple.org/charlie");
    Add_Document(iJoint, "plan_delta.pdf", 0);
    Add_Table(iBride, "Echo", "foxtrot");
    Add_Text("Donnee_Chaine", iSonde, atMail, "hotel@exemple.org");
    // The machine links forward to the note; the note sees it backwards.
    Attribute(atLink, iOT_Machine, 121, iLink_Type);
    Attribute(atLink_Back, iOT_Note, 122, iLink_Type);
    Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (1, 'Stocke', 1, 2, 1, 1, 0)");
    Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, 113, 201)");
    // A log of usage actions, read with the structure.
    Execute("INSERT INTO MD_Log (sName, bLog_Data_Modif, bLog_Structure_Modif, bLog_Usage_Actions, bActive) "
            "VALUES ('Journal', 0, 0, 1, 1)");
    Load_Structure();
  }

  void TearDown() override {
    // A test may have kept its archived files in a folder.
    Foundation_State().Settings.reset();
    Object_Tree_On_Database::TearDown();
  }

  // A readable object whose search name is written as the library writes it.
  static void Add_Object(int32_t AID, const std::string& AName, int32_t AID_OT) {
    Readable({AID, AName, "NULL", AID_OT});
    auto Query = Create_Query();
    Query->Set_SQL("UPDATE Entite SET Search_Name = :pS WHERE ID_Entite = :pID");
    Query->Set_String("pS", Search_Text(AName));
    Query->Set_Integer("pID", AID);
    Query->ExecSQL();
  }
  static void Attribute(int32_t AID, int32_t AID_OT, int32_t ATD, int32_t AID_Link_Type = 0) {
    Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite, Type_Donnee, ID_Type_Lien) VALUES (" +
            std::to_string(AID) + ", 'A" + std::to_string(AID) + "', " + std::to_string(AID_OT) + ", " +
            std::to_string(ATD) + ", " + std::to_string(AID_Link_Type) + ")");
  }
  // A value of a text table (Donnee_Chaine, Donnee_Texte, Donnee_URL) with its search form.
  static void Add_Text(const std::string& ATable, int32_t AID_Object, int32_t AID_Attribute, const std::string& AText) {
    auto Query = Create_Query();
    Query->Set_SQL("INSERT INTO " + ATable + " (ID_Entite, ID_Propriete_Entite, Valeur, Search_Value) VALUES (:pO, :pA, "
                   ":pV, :pS)");
    Query->Set_Integer("pO", AID_Object);
    Query->Set_Integer("pA", AID_Attribute);
    Query->Set_String("pV", AText);
    Query->Set_String("pS", Search_Text(AText));
    Query->ExecSQL();
  }
  static void Add_Number(int32_t AID_Object, double AMin, double AMax, double AMean) {
    auto Query = Create_Query();
    Query->Set_SQL("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, Valeur_Moyenne) "
                   "VALUES (:pO, 3, :pMin, :pMax, :pMean)");
    Query->Set_Integer("pO", AID_Object);
    Set_Param_Float(*Query, "pMin", AMin, NaN);
    Set_Param_Float(*Query, "pMax", AMax, NaN);
    Set_Param_Float(*Query, "pMean", AMean, NaN);
    Query->ExecSQL();
  }
  static void Add_Date(int32_t AID_Object, TDateTime ADate) {
    auto Query = Create_Query();
    Query->Set_SQL("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (:pO, 4, :pV)");
    Query->Set_Integer("pO", AID_Object);
    Set_Param_Float(*Query, "pV", ADate, NaN);
    Query->ExecSQL();
  }
  // A file value naming an archived file (0: none).
  static void Add_Document(int32_t AID_Object, const std::string& AName, int32_t AID_Archived_File) {
    auto Query = Create_Query();
    Query->Set_SQL("INSERT INTO Donnee_Document (ID_Entite, ID_Propriete_Entite, Nom, Visualisation_Document, "
                   "ID_Archive_Document, Search_Name) VALUES (:pO, 6, :pN, 0, :pF, :pS)");
    Query->Set_Integer("pO", AID_Object);
    Query->Set_String("pN", AName);
    Query->Set_Integer("pF", AID_Archived_File);
    Query->Set_String("pS", Search_Text(AName));
    Query->ExecSQL();
  }
  // An archived file holding the bytes, stored in the database; its identifier.
  int32_t Archive(const std::string& AName, const std::string& ABytes) {
    const std::string sPath = Folder.Dir() + "source_" + std::to_string(++iArchived);
    std::ofstream(sPath, std::ios::binary).write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
    auto Query = Create_Query_Archived_Files();
    Query->Set_SQL("INSERT INTO D_Archived_File (bfFile, ID_S_File_Type, sName, sDate, iIndex_Global, iIndex, iVersion, "
                   "sFilename) VALUES (:pB, 0, :pN, '', 0, 0, 0, :pN)");
    Query->Set_Blob_From_File("pB", sPath);
    Query->Set_String("pN", AName);
    Query->ExecSQL();
    return Scalar("SELECT MAX(ID_D_Archived_File) FROM D_Archived_File");
  }
  // A table value with one column and one cell.
  static void Add_Table(int32_t AID_Object, const std::string& AColumn, const std::string& ACell) {
    Execute("INSERT INTO Donnee_Tableau (ID_Entite, ID_Propriete_Entite) VALUES (" + std::to_string(AID_Object) +
            ", 7)");
    const int32_t iTable = Scalar("SELECT MAX(ID_Donnee_Tableau) FROM Donnee_Tableau");
    auto Query = Create_Query();
    Query->Set_SQL("INSERT INTO Donnee_Colonne (Nom, Ordre, ID_Donnee_Tableau, Search_Name) VALUES (:pN, 0, :pT, :pS)");
    Query->Set_String("pN", AColumn);
    Query->Set_Integer("pT", iTable);
    Query->Set_String("pS", Search_Text(AColumn));
    Query->ExecSQL();
    const int32_t iColumn = Scalar("SELECT MAX(ID_Donnee_Colonne) FROM Donnee_Colonne");
    Query->Set_SQL("INSERT INTO Donnee_Valeur_Tableau (Valeur, Ordre, ID_Donnee_Colonne, Search_Value) VALUES (:pV, 0, "
                   ":pC, :pS)");
    Query->Set_String("pV", ACell);
    Query->Set_Integer("pC", iColumn);
    Query->Set_String("pS", Search_Text(ACell));
    Query->ExecSQL();
  }

  // The identifiers of the objects found, in the result's order.
  static std::vector<int32_t> Found(const TSearch_Call& ACall) {
    std::unique_ptr<TObjectList> List(Create_OL_Object_From_TextSearch(
        ACall.sAll, ACall.sAny, ACall.sNone, ACall.iFilter, ACall.bLinked, ACall.bDocuments, ACall.bValues,
        lacTextSearch_Panel));
    return IDs_Of(List.get());
  }
  static std::vector<int32_t> Sorted(std::vector<int32_t> AIDs) {
    std::sort(AIDs.begin(), AIDs.end());
    return AIDs;
  }
  static std::vector<int32_t> Found_Sorted(const TSearch_Call& ACall) { return Sorted(Found(ACall)); }

  TTemp_Folder Folder;
  int iArchived = 0;
};
