// Library documents: numbers given by a model, document types made from an
// object, the document's file copied or asked of the report entry and
// published, and what the private folder the file is made in holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/library_fixture.h"
#include "data/lifecycle_fixture.h"
#include "lumden/data_files.h"
#include "lumden/exception.h"
#include "lumden/library_documents.h"
#include "lumden/object_tree.h"
#include "lumden/startup.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using namespace library_fixture;

std::string Read_Bytes(const fs::path& APath) {
  std::ifstream File(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

// What the report entry was asked, and whether the folder of the path was
// there at that time.
struct TReport_Call {
  int32_t ID_Object = 0, ID_Model = -1;
  std::string sPath;
  bool bFolder_There = false;
};

class Library_Documents : public Lifecycle_On_Database {
 protected:
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Write_Library_Structure(1);
    Load_Structure();
    // Writes run their model applications (the fixture's recording fake).
    Foundation_State().Preferences.Values.iNb_MA_Max_Loops = 5;
    iLibrary = Add_Row("Bibliothèque technique", "NULL", iOT_Library, 0);
    iStandards = Add_Row("Normes", Str(iLibrary), iOT_Library, 0);
    iGuides = Add_Row("Guides", Str(iLibrary), iOT_Library, 1);
    Execute("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (" + Str(iStandards) + ", " +
            Str(atShort_Title) + ", 'NF')");
    sSource = (fs::path(Folder.Path()) / "source.pdf").string();
    std::ofstream(sSource, std::ios::binary) << "%PDF-1.4 contenu";
  }

  static std::unique_ptr<TS_Object> Object(int32_t AID) {
    return std::unique_ptr<TS_Object>(Create_Object(AID, iTD_Object, otNone));
  }
  // A new document object under the parent, made a document of the library.
  int32_t New_Document(const std::string& AName, int32_t AID_Parent, const std::string& APath_File) {
    const int32_t iID = Add_Row(AName, Str(AID_Parent), iOT_Library, 0);
    auto Library = Object(iLibrary);
    auto Document = Object(iID);
    std::unique_ptr<TS_Object> Folder(Create_Object_Document(Library.get(), Document.get(), false, APath_File));
    EXPECT_EQ(Folder, nullptr);
    return iID;
  }
  // The report entry records its calls and answers with a file of its own at
  // the path given (".xls" added), or with "" when told to.
  void Record_Report_Calls(bool AAnswer) {
    Data_Upward_Calls().Extract_Library_Report = [this, AAnswer](TS_Object* AObject, int32_t AID_Model,
                                                                 const std::string& APath) -> std::string {
      Report_Calls.push_back({AObject->Get_ID(), AID_Model, APath, fs::is_directory(fs::path(APath).parent_path())});
      if (!AAnswer) return "";
      std::ofstream(APath + ".xls", std::ios::binary) << "rapport";
      return APath + ".xls";
    };
  }
  static int32_t Link_Of(int32_t AID_Document) {
    return Scalar("SELECT ID_Entite_Destination FROM Lien WHERE ID_Type_Lien = " + Str(iLink_Model) +
                  " AND ID_Entite_Source = " + Str(AID_Document));
  }
  // The bytes of the object's published file, read back through its value.
  std::string Published_Bytes(int32_t AID_Object) {
    const int32_t iValue = Scalar("SELECT ID_Donnee_Document FROM Donnee_Document WHERE ID_Entite = " +
                                  Str(AID_Object) + " AND ID_Propriete_Entite = " + Str(atFile));
    if (iValue == 0) return "";
    return Read_Bytes(Extract_Data_File_File(iValue, (fs::path(Folder.Path()) / "published").string()));
  }
  // The folders left in the user's private temporary folder.
  static int Private_Folders() {
    int i = 0;
    for (const auto& Entry : fs::directory_iterator(Get_Dir_KORVAL_Temp(false))) i += Entry.is_directory();
    return i;
  }

  TTemp_Folder Folder;
  std::string sSource;
  int32_t iLibrary = 0, iStandards = 0, iGuides = 0;
  std::vector<TReport_Call> Report_Calls;
};

TEST_P(Library_Documents, Consecutive_Documents_Of_A_Model_Take_The_Next_Numbers) {
  std::vector<int32_t> Documents;
  for (const char* sName : {"D1", "D2", "D3"}) Documents.push_back(New_Document(sName, iStandards, sSource));
  for (size_t i = 0; i < Documents.size(); ++i) {
    EXPECT_EQ(Number_Of(Documents[i]), static_cast<double>(i + 1));
    EXPECT_EQ(Short_Title_Of(Documents[i]), "NF");
    EXPECT_EQ(Link_Of(Documents[i]), iStandards);
  }
  EXPECT_EQ(Number_Of(iStandards), 3);
  // A model without a number nor a short title: its first document is 1, without one.
  const int32_t iGuide = New_Document("G1", iGuides, sSource);
  EXPECT_EQ(Number_Of(iGuide), 1);
  EXPECT_EQ(Number_Of(iGuides), 1);
  EXPECT_EQ(Short_Title_Of(iGuide), "");
  EXPECT_EQ(Link_Of(iGuide), iGuides);
  // A stored number without its figure counts as none: 1, not a number lost.
  const int32_t iSheets = Add_Row("Fiches", Str(iLibrary), iOT_Library, 2);
  Execute("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite) VALUES (" + Str(iSheets) + ", " +
          Str(atNumber) + ")");
  EXPECT_EQ(Number_Of(New_Document("F1", iSheets, sSource)), 1);
  EXPECT_EQ(Number_Of(iSheets), 1);
}

TEST_P(Library_Documents, A_File_Given_Is_Copied_And_Published_And_Its_Folder_Removed) {
  const int32_t iDocument = New_Document("Pompes centrifuges", iStandards, sSource);
  EXPECT_EQ(File_Name_Of(iDocument), "Pompes centrifuges.pdf");
  EXPECT_EQ(Published_Bytes(iDocument), "%PDF-1.4 contenu");
  EXPECT_TRUE(fs::exists(sSource));
  EXPECT_EQ(Private_Folders(), 0);
}

TEST_P(Library_Documents, Without_A_File_The_Report_Of_The_Model_Is_Published_When_There_Is_One) {
  // No report layer: no file.
  const int32_t iBare = New_Document("Sans rapport", iStandards, "");
  EXPECT_EQ(File_Name_Of(iBare), "");
  // No matching document: no file either.
  Record_Report_Calls(false);
  const int32_t iNone = New_Document("Aucun", iStandards, "");
  EXPECT_EQ(File_Name_Of(iNone), "");
  Record_Report_Calls(true);
  const int32_t iReport = New_Document("Rapport", iStandards, "");
  ASSERT_EQ(Report_Calls.size(), 2u);
  const TReport_Call& Call = Report_Calls.back();
  EXPECT_EQ(Call.ID_Object, iReport);
  EXPECT_EQ(Call.ID_Model, iStandards);
  EXPECT_EQ(fs::path(Call.sPath).filename(), "Rapport");
  EXPECT_TRUE(Call.bFolder_There);
  EXPECT_EQ(Published_Bytes(iReport), "rapport");
  EXPECT_FALSE(fs::exists(fs::path(Call.sPath).parent_path()));
  EXPECT_EQ(Number_Of(iReport), 3);
}

TEST_P(Library_Documents, With_The_Type_Flag_The_Object_Becomes_A_Document_Type) {
  const int32_t iObject = Add_Row("Fiche", "NULL", iOT_Library, 0);
  Execute("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (" + Str(iObject) + ", " +
          Str(atShort_Title) + ", 'FT')");
  Execute("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (" + Str(iObject) + ", " +
          Str(atTitle) + ", 'Fiche technique')");
  Record_Report_Calls(false);
  auto Document = Object(iObject);
  std::unique_ptr<TS_Object> Type(Create_Object_Document(nullptr, Document.get(), true, ""));
  ASSERT_NE(Type, nullptr);
  EXPECT_EQ(Type->Get_Name(), "FT_Fiche technique");
  EXPECT_TRUE(Type->Get_Folder());
  EXPECT_EQ(Type->Get_ID_OT(), iOT_Library);
  EXPECT_EQ(Get_Object_ID_Parent(Type->Get_ID()), 0);
  EXPECT_EQ(Get_Object_Name(iObject), "FT_Fiche technique");
  EXPECT_EQ(Document->Get_Name(), "FT_Fiche technique");
  // The model is 0 when the report is sought; no number is given.
  ASSERT_EQ(Report_Calls.size(), 1u);
  EXPECT_EQ(Report_Calls[0].ID_Model, 0);
  EXPECT_EQ(Number_Of(iObject), -1);
  // Without short title and title: "_".
  const int32_t iBare = Add_Row("Vide", "NULL", iOT_Library, 1);
  std::unique_ptr<TS_Object> Bare(Create_Object_Document_Type(iBare, iTD_Object));
  EXPECT_EQ(Bare->Get_Name(), "_");
  EXPECT_EQ(Get_Object_Name(iBare), "_");
}

TEST_P(Library_Documents, A_Parent_Named_Like_No_Model_Raises_Before_Anything_Is_Written) {
  const int32_t iOther = Add_Row("Divers", "NULL", iOT_Library, 1);
  const int32_t iDocument = Add_Row("D", Str(iOther), iOT_Library, 0);
  auto Library = Object(iLibrary);
  auto Document = Object(iDocument);
  const int iValues = Count("Donnee_Point") + Count("Donnee_Chaine") + Count("Lien") + Count("Donnee_Document");
  try {
    Create_Object_Document(Library.get(), Document.get(), false, sSource);
    ADD_FAILURE() << "no exception";
  } catch (const ECoded_Error& E) {
    ADD_FAILURE() << "a coded error: " << E.Message();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Message d'erreur");
  }
  EXPECT_EQ(Count("Donnee_Point") + Count("Donnee_Chaine") + Count("Lien") + Count("Donnee_Document"), iValues);
  EXPECT_EQ(Error_Code_Of([&] { Create_Object_Document(Library.get(), nullptr, false, sSource); }), 3341);
  EXPECT_EQ(Error_Code_Of([&] { Create_Object_Document(nullptr, Document.get(), false, sSource); }), 3341);
}

// An object's name reaches the file's path as one file name of the private
// folder: "/" taken out, a name of dots alone never the folder above.
TEST_P(Library_Documents, A_Name_That_Climbs_Keeps_Its_File_Inside_The_Private_Folder) {
  Record_Report_Calls(true);
  const std::string sPrivate = fs::path(Get_Dir_KORVAL_Temp(false)).lexically_normal().string();
  for (const char* sName : {"../x/y", ".."}) {
    const int32_t iDocument = New_Document(sName, iStandards, "");
    const fs::path Path = fs::path(Report_Calls.back().sPath);
    EXPECT_EQ(Path.parent_path().parent_path().lexically_normal().string() + "/", sPrivate) << sName;
    EXPECT_NE(Path.filename(), "..") << sName;
    EXPECT_EQ(Path.filename().string().find('/'), std::string::npos) << sName;
    EXPECT_EQ(Published_Bytes(iDocument), "rapport") << sName;
    EXPECT_FALSE(fs::exists(Path.parent_path())) << sName;
  }
  const int32_t iCopied = New_Document("../x/y", iStandards, sSource);
  EXPECT_EQ(File_Name_Of(iCopied), "..xy.pdf");
  EXPECT_FALSE(fs::exists(fs::path(sPrivate).parent_path() / "x"));
  EXPECT_EQ(Private_Folders(), 0);
}

LUMDEN_ON_BOTH_BACKENDS(Library_Documents);
}  // namespace
