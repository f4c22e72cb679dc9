// The document library's structure as the library suites write it: the
// library object type (tagged ottLibrary) and its five tagged attributes (the
// number, the title, the modifiable file, the short title and the link of a
// document to its model), all granted to one users group; and the reads of
// what a document holds.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/database/query_layer.h"
#include "lumden/attributes.h"
#include "lumden/object_types.h"

namespace library_fixture {
constexpr int32_t iOT_Library = 50, iLink_Model = 50;
constexpr int32_t atNumber = 301, atTitle = 302, atFile = 303, atShort_Title = 304, atModel = 305;

inline void Run(const std::string& ASQL) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Query->ExecSQL();
}

// The type, its link type and attributes, with full rights of the group.
inline void Write_Library_Structure(int32_t AGroup) {
  const std::string sGroup = std::to_string(AGroup), sType = std::to_string(iOT_Library);
  Run("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, bVisible, "
      "iTag) VALUES (" + sType + ", 'Bibliothèque', 50, 150, 0, 0, 0, 1, " + std::to_string(ottLibrary) + ")");
  Run("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type, iRight_New_Object, "
      "iRight_Lkd_Object) VALUES (5, " + sGroup + ", " + sType + ", 5, 0)");
  Run("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
      "bMultiplicity, bMultiplicity_Inv) VALUES (" + std::to_string(iLink_Model) + ", 'Modèle', " + sType + ", " +
      sType + ", 0, 1)");
  struct TRow {
    int32_t iID, iTD;
    TAttribute_Tag iTag;
  };
  for (const TRow& r : {TRow{atNumber, 50, atLibrary_Number}, TRow{atTitle, 3, atLibrary_Title},
                        TRow{atFile, 100, atLibrary_File_Modifiable}, TRow{atShort_Title, 3, atLibrary_Short_Title},
                        TRow{atModel, 121, atLibrary_Doc_Type}}) {
    Run("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite, Type_Donnee, ID_Type_Lien, iTag) "
        "VALUES (" + std::to_string(r.iID) + ", 'A" + std::to_string(r.iID) + "', " + sType + ", " +
        std::to_string(r.iTD) + ", " + (r.iTD == 121 ? std::to_string(iLink_Model) : std::string("NULL")) + ", " +
        std::to_string(r.iTag) + ")");
    Run("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (5, " + sGroup + ", " +
        std::to_string(r.iID) + ")");
  }
}

// The first column of the first row of the query, as text ("" when none).
inline std::string Text_Of(const std::string& ASQL) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Query->Open();
  return Query->Eof() || Query->Fields(0).IsNull() ? std::string() : Query->Fields(0).AsString();
}
// The stored number of the object, -1 when it has none.
inline double Number_Of(int32_t AID_Object) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT Valeur_Min FROM Donnee_Point WHERE ID_Propriete_Entite = " + std::to_string(atNumber) +
                 " AND ID_Entite = " + std::to_string(AID_Object));
  Query->Open();
  return Query->Eof() ? -1 : Query->Fields(0).AsFloat();
}
inline std::string Short_Title_Of(int32_t AID_Object) {
  return Text_Of("SELECT Valeur FROM Donnee_Chaine WHERE ID_Propriete_Entite = " + std::to_string(atShort_Title) +
                 " AND ID_Entite = " + std::to_string(AID_Object));
}
// The stored name of the object's modifiable file, "" when it has none.
inline std::string File_Name_Of(int32_t AID_Object) {
  return Text_Of("SELECT Nom FROM Donnee_Document WHERE ID_Propriete_Entite = " + std::to_string(atFile) +
                 " AND ID_Entite = " + std::to_string(AID_Object));
}
}  // namespace library_fixture
