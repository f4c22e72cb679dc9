// Archived files and file values: the naming rule, the sources of stored
// files, publication and extraction, in database mode and in directory mode.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "data/files/archived_files.h"
#include "data_fixture.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/startup/session_state.h"
#include "lumden/data_files.h"
#include "lumden/korval_settings.h"
#include "platform/text/date_time.h"
#include "support/temp_folder.h"
#include "test_structure.h"

namespace {
namespace fs = std::filesystem;

std::string Read_Bytes(const fs::path& APath) {
  std::ifstream File(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}
void Write_Bytes(const fs::path& APath, const std::string& ABytes) {
  std::ofstream(APath, std::ios::binary).write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
}

// File types by identifier.
enum : int32_t { ftPlans = 1, ftGlobal = 2, ftVersions = 3, ftDated = 4, ftFree = 5, ftFolder = 6 };
// File attributes of object type 1.
enum : int32_t { atSingle = 100, atVersioned_List = 101, atFolder = 102 };

class Archived_Files : public Data_On_Database {
 protected:
  void SetUp() override {
    Data_On_Database::SetUp();
    if (IsSkipped()) return;
    TTest_Structure Structure;
    Structure.Object_Type(1, "Pompe");
    auto* pPlans = Structure.File_Type(ftPlans, "Plans");
    pPlans->sBase_Name = "Plan";
    pPlans->iFile_Index_Type = fitFile_Type;
    pPlans->sTitle_Index = "-";
    auto* pGlobal = Structure.File_Type(ftGlobal, "Global");
    pGlobal->sBase_Name = "G";
    pGlobal->iFile_Index_Type = fitGlobal;
    pGlobal->sTitle_Index = "#";
    pGlobal->bAlpha_Index = true;
    auto* pVersions = Structure.File_Type(ftVersions, "Versions");
    pVersions->sBase_Name = "Doc";
    pVersions->bVersion = true;
    pVersions->sTitle_Version = "_v";
    pVersions->bAlpha_Version = true;
    auto* pDated = Structure.File_Type(ftDated, "Dated");
    pDated->sBase_Name = "Rapport";
    pDated->bDate_File = true;
    Structure.File_Type(ftFree, "Free")->bRead_Only = false;
    auto* pFolder = Structure.File_Type(ftFolder, "Folder");
    pFolder->sRDir = "sub\\docs";
    pFolder->bRead_Only = false;
    Structure.Attribute(atSingle, 1, 100, "Notice")->ID_File_Type = ftFree;
    auto* pList = Structure.Attribute(atVersioned_List, 1, 100, "Versions");
    pList->ID_File_Type = ftVersions;
    pList->bList = true;
    Structure.Attribute(atFolder, 1, 100, "Rangés")->ID_File_Type = ftFolder;
    Structure.Install();
  }
  void TearDown() override {
    Foundation_State().Settings.reset();
    Data_On_Database::TearDown();
  }

  // Files kept in a folder instead of the database.
  void Use_Directory_Mode() {
    Foundation_State().Settings = std::make_unique<TA_KORVAL_Connection_Settings>();
    TA_Connection_Settings* pFiles = Foundation_State().Settings->Get_Connection_Settings_Archived_Files();
    pFiles->Set_DB_Type(dbtDirectory);
    pFiles->Set_Path(Archive_Dir().string() + "/");
    fs::create_directories(Archive_Dir());
  }
  fs::path Archive_Dir() const { return fs::path(Folder.Path()) / "archive"; }
  fs::path Source(const std::string& AName, const std::string& ABytes) {
    const fs::path Path = fs::path(Folder.Path()) / "sources" / AName;
    fs::create_directories(Path.parent_path());
    Write_Bytes(Path, ABytes);
    return Path;
  }
  static void Seed(int32_t AFile_Type, const std::string& AName, int32_t AIndex_Global, int32_t AIndex,
                   int32_t AVersion, const std::string& ADate = "") {
    auto Query = Create_Query_Archived_Files();
    Query->Set_SQL(
        "INSERT INTO D_Archived_File (ID_S_File_Type, sName, sDate, iIndex_Global, iIndex, iVersion, sFilename) "
        "VALUES (:pT, :pN, :pD, :pG, :pI, :pV, 'seed')");
    Query->Set_Integer("pT", AFile_Type);
    Query->Set_String("pN", AName);
    Query->Set_String("pD", ADate);
    Query->Set_Integer("pG", AIndex_Global);
    Query->Set_Integer("pI", AIndex);
    Query->Set_Integer("pV", AVersion);
    Query->ExecSQL();
  }
  // The name a new file of the type gets for a source path.
  static std::string New_Name(int32_t AFile_Type, const std::string& ASource, int32_t AIndex = 0) {
    TD_Archived_File File;
    File.Set_ID_File_Type(AFile_Type);
    File.Set_Index(AIndex);
    File.Set_Path_File_Source(ASource, false);
    return File.Get_Filename();
  }
  std::unique_ptr<TD_Data_File> Publish(int32_t AAttribute, const fs::path& APath) {
    std::unique_ptr<TD_Data_File> Value(Create_Data_File_For_Publication(AAttribute, 7, APath.string(), true));
    Value->Write();
    return Value;
  }

  TTemp_Folder Folder;
};

TEST_P(Archived_Files, Names_Follow_The_File_Type_Rule) {
  // Indexes within the type: the next after the largest, a free one given kept.
  EXPECT_EQ(New_Name(ftPlans, "/x/a.pdf"), "Plan-1.pdf");
  Seed(ftPlans, "Plan.pdf", 1, 4, 0);
  Seed(ftFree, "Other.pdf", 9, 7, 0);
  EXPECT_EQ(New_Name(ftPlans, "/x/a.pdf"), "Plan-5.pdf");
  EXPECT_EQ(New_Name(ftPlans, "/x/a.pdf", 2), "Plan-2.pdf");
  EXPECT_EQ(New_Name(ftPlans, "/x/a.pdf", 4), "Plan-5.pdf");
  // The global index counts every type; alphabetic labels.
  EXPECT_EQ(New_Name(ftGlobal, "/x/a.pdf"), "G#J.pdf");
  // A name in use gets (1), (2) after its left part.
  Seed(ftFree, "a.pdf", 10, 0, 0);
  EXPECT_EQ(New_Name(ftFree, "/x/a.pdf"), "a(1).pdf");
  Seed(ftFree, "a(1).pdf", 11, 0, 0);
  EXPECT_EQ(New_Name(ftFree, "/x/a.pdf"), "a(2).pdf");
  // The source's extension comes off the end only.
  EXPECT_EQ(New_Name(ftFree, "/x/plan.pdf.old.pdf"), "plan.pdf.old.pdf");
  {
    TD_Archived_File File;
    File.Set_ID_File_Type(ftFree);
    File.Set_Path_File_Source("/x/plan.pdf.old.pdf", false);
    EXPECT_EQ(File.Get_sLeft(), "plan.pdf.old");
  }
  // Versions: A for the first, AA for the 27th; the date of the day for a dated type.
  EXPECT_EQ(New_Name(ftVersions, "/x/a.doc"), "Doc_vA.doc");
  Seed(ftVersions, "Doc.doc", 5, 0, 26);
  std::unique_ptr<TD_Archived_File> Stored(
      Create_Archived_File(ftVersions, Scalar("SELECT MAX(ID_D_Archived_File) FROM D_Archived_File")));
  EXPECT_EQ(Stored->Get_Filename(), "Doc_vZ.doc");
  Stored->Set_Path_File_Source("/x/next.doc", true);
  EXPECT_EQ(Stored->Get_Filename(), "Doc_vAA.doc");
  int iYear = 0, iMonth = 0, iDay = 0;
  DecodeDate(Date(), iYear, iMonth, iDay);
  char sToday[16];
  std::snprintf(sToday, sizeof sToday, "%02d_%02d_%04d", iDay, iMonth, iYear);
  EXPECT_EQ(New_Name(ftDated, "/x/a.txt"), std::string("Rapport_") + sToday + ".txt");
}

TEST_P(Archived_Files, A_Stored_File_Keeps_Its_Date_And_Takes_Only_Sources_Of_Its_Extension) {
  Seed(ftDated, "Rapport.doc", 3, 0, 0, "07_03_2011");
  std::unique_ptr<TD_Archived_File> File(Create_Archived_File(ftDated, Scalar("SELECT MAX(ID_D_Archived_File) FROM D_Archived_File")));
  ASSERT_GT(File->ID, 0);
  EXPECT_EQ(File->Get_Filename(), "Rapport_07_03_2011.doc");
  const int iCode = Error_Code_Of([&] { File->Set_Path_File_Source("/x/new.pdf", false); });
  EXPECT_EQ(iCode, 1033);
  try {
    File->Set_Path_File_Source("/x/new.pdf", false);
  } catch (const ECoded_Error& E) {
    EXPECT_NE(E.Message().find("(.doc)"), std::string::npos) << E.Message();
  }
  File->Set_Path_File_Source("/x/NEW.DOC", false);
  EXPECT_EQ(File->Get_Path_File_Source(), "/x/NEW.DOC");
  EXPECT_EQ(File->Get_Filename(), "Rapport_07_03_2011.doc");
  // An unknown key leaves the identifier 0.
  std::unique_ptr<TD_Archived_File> Missing(Create_Archived_File(ftDated, 999));
  EXPECT_EQ(Missing->ID, 0);
}

TEST_P(Archived_Files, Database_Mode_Round_Trips_A_Large_File_And_Extracts_Into_The_Private_Folder) {
  std::string sBytes(50 * 1024 * 1024, '\0');
  for (size_t i = 0; i < sBytes.size(); ++i) sBytes[i] = static_cast<char>((i * 2654435761u) >> 13);
  const fs::path Path = Source("big.bin", sBytes);
  auto Value = Publish(atSingle, Path);
  ASSERT_GT(Value->ID, 0);
  EXPECT_EQ(Value->Get_Filename(), "big.bin");
  EXPECT_EQ(Count("Donnee_Document", "Nom = 'big.bin'"), 1);
  const fs::path Out = fs::path(Folder.Path()) / "out.bin";
  EXPECT_EQ(Extract_Data_File_File(Value->ID, Out.string()), Out.string());
  EXPECT_TRUE(Read_Bytes(Out) == sBytes);
  sBytes.clear();
  // Without a target: the private temporary folder, under the stored name.
  const std::string sTemp = Extract_Data_File_File(Value->ID, "");
  EXPECT_EQ(fs::path(sTemp).filename(), "big.bin");
  EXPECT_EQ(fs::file_size(sTemp), 50u * 1024 * 1024);
  fs::remove(sTemp);
  // A row that is gone: no earlier copy at the target passes for it.
  Execute("DELETE FROM D_Archived_File");
  EXPECT_EQ(Extract_Data_File_File(Value->ID, Out.string()), "");
  EXPECT_FALSE(fs::exists(Out));
}

TEST_P(Archived_Files, Directory_Mode_Copies_Into_The_Type_Folder_And_Refuses_Stored_Names_That_Leave_It) {
  Use_Directory_Mode();
  auto Value = Publish(atFolder, Source("note.txt", "contenu"));
  ASSERT_GT(Value->ID, 0);
  const fs::path Archived = Archive_Dir() / "sub" / "docs" / "note.txt";
  EXPECT_EQ(Read_Bytes(Archived), "contenu");
  // Without a target, a type that is not read-only gives the archived file's own path.
  EXPECT_EQ(Extract_Data_File_File(Value->ID, ""), Archived.string());
  const fs::path Out = fs::path(Folder.Path()) / "copy.txt";
  EXPECT_EQ(Extract_Data_File_File(Value->ID, Out.string()), Out.string());
  EXPECT_EQ(Read_Bytes(Out), "contenu");
  // A row edited to climb out of the folder is refused before any path is made.
  Execute("UPDATE D_Archived_File SET sName = '../../escape.txt'");
  EXPECT_EQ(Error_Code_Of([&] { Extract_Data_File_File(Value->ID, Out.string()); }), 9);
}

// A type's folder that climbs out of the archive folder (as a row edited in
// the database would hold it), or that a link leads elsewhere, is refused
// with the file-name error before any row or file is written.
TEST_P(Archived_Files, A_Type_Folder_That_Leads_Out_Of_The_Archive_Is_Refused_Before_Anything_Is_Written) {
  Use_Directory_Mode();
  const fs::path Outside = fs::path(Folder.Path()) / "outside";
  fs::create_directories(Outside);
  fs::create_directory_symlink(Outside, Archive_Dir() / "link");
  TS_File_Type* pFolder = Get_File_Type(ftFolder);
  ASSERT_NE(pFolder, nullptr);
  const fs::path Note = Source("note.txt", "contenu");
  for (const char* sFolder : {"../../x", "../escape", "../outside", "/tmp/lumden-escape", "link", "link/docs"}) {
    pFolder->sRDir = sFolder;
    EXPECT_EQ(Error_Code_Of([&] { Publish(atFolder, Note); }), 9) << sFolder;
    EXPECT_EQ(Count("D_Archived_File"), 0) << sFolder;
    EXPECT_EQ(Count("Donnee_Document"), 0) << sFolder;
  }
  EXPECT_TRUE(fs::is_empty(Outside));
  EXPECT_FALSE(fs::exists(fs::path(Folder.Path()) / "escape"));
  EXPECT_FALSE(fs::exists("/tmp/lumden-escape"));
  pFolder->sRDir = "sub/docs";
  EXPECT_GT(Publish(atFolder, Note)->ID, 0);
  EXPECT_EQ(Read_Bytes(Archive_Dir() / "sub" / "docs" / "note.txt"), "contenu");
}

TEST_P(Archived_Files, Publishing_To_A_Versioned_List_Archives_The_Next_Version_As_A_New_Value) {
  auto First = Publish(atVersioned_List, Source("plan.doc", "v1"));
  auto Second = Publish(atVersioned_List, Source("plan2.doc", "v2"));
  EXPECT_NE(First->ID, Second->ID);
  EXPECT_NE(First->Get_Archived_File()->ID, Second->Get_Archived_File()->ID);
  EXPECT_EQ(First->Get_Filename(), "Doc_vA.doc");
  EXPECT_EQ(Second->Get_Filename(), "Doc_vB.doc");
  EXPECT_EQ(Count("Donnee_Document"), 2);
  EXPECT_EQ(Count("D_Archived_File"), 2);
  // Another extension starts its own file.
  auto Third = Publish(atVersioned_List, Source("plan.pdf", "pdf"));
  EXPECT_EQ(Third->Get_Filename(), "Doc_vA.pdf");
  // A path that is no file and no archived name of the type.
  EXPECT_EQ(Error_Code_Of([&] { Publish(atVersioned_List, "/nowhere/none.doc"); }), 1035);
  EXPECT_EQ(Count("Donnee_Document"), 3);
}

LUMDEN_ON_BOTH_BACKENDS(Archived_Files);
}  // namespace
