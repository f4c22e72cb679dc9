// Models and applications exchanged as XML: a complete round trip keeps every
// field and copies the model file; file paths that leave their folder are
// refused when read and neither copied nor written when stored so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "analysis/models/models.h"
#include "analysis_fixture.h"
#include "foundation/startup/session_state.h"
#include "lumden/korval_settings.h"
#include "lumden/xml_factory.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Reads the whole file at APath into a string through Read_File_Bytes, so a copied file's content
// can be compared with the bytes SetUp wrote.
std::string Bytes_Of(const fs::path& APath) {
  std::string sBytes;
  Read_File_Bytes(APath.string(), sBytes);
  return sBytes;
}

// Rebuilds an object from XML and hands it back only if it is a T. On a class mismatch the cast
// gives null and Object still owns the object, so it is deleted at scope end and the caller gets a
// null pointer, which the ASSERT_NE checks catch.
template <class T>
std::unique_ptr<T> Read_Back(const std::string& AXML, const std::string& ADir_Files) {
  std::unique_ptr<TObject> Object(Create_Object_From_XML(AXML, ADir_Files));
  auto* p = dynamic_cast<T*>(Object.get());
  // Ownership moves to the returned pointer only when the cast succeeded; without the release both
  // smart pointers would delete the same object.
  if (p) Object.release();
  return std::unique_ptr<T>(p);
}

// The customer resources in a folder of the test's own, with a model file;
// an export folder beside them.
class Model_XML : public Analysis_On_Database {
 protected:
  // Builds the customer resources tree cr/Models/hydro/power.so with known bytes, an export folder
  // sFiles, and points the customer resources setting at sRoot/cr. The old setting is saved for
  // TearDown. The round trip expects this file to reappear under the export folder at
  // hydro/power.so.
  void SetUp() override {
    Analysis_On_Database::SetUp();
    // A skipped or failed base setup leaves Folder empty, and TearDown relies on that to skip
    // restoring a setting it never read.
    if (IsSkipped() || HasFatalFailure()) return;
    Folder = std::make_unique<TTemp_Folder>("lumden models");
    sRoot = Folder->Path();
    fs::create_directories(sRoot / "cr" / "Models" / "hydro");
    std::ofstream(sRoot / "cr" / "Models" / "hydro" / "power.so", std::ios::binary) << "model bytes";
    // The trailing slash matters: the inside-folder case builds its path by plain concatenation,
    // sFiles + "sub//m.so".
    sFiles = (sRoot / "export").string() + "/";
    auto& pSettings = Foundation_State().Settings;
    // Settings are created if absent so the setter below has an object to write to.
    if (!pSettings) pSettings = std::make_unique<TA_KORVAL_Connection_Settings>();
    sOld_CR = pSettings->Get_Dir_Customer_Resources();
    pSettings->Set_Dir_Customer_Resources((sRoot / "cr").string());
  }
  void TearDown() override {
    // Restores the saved customer resources folder only when SetUp got far enough to record it.
    if (Folder && Foundation_State().Settings) Foundation_State().Settings->Set_Dir_Customer_Resources(sOld_CR);
    Folder.reset();
    Analysis_On_Database::TearDown();
  }
  // Builds an input or output with the given name, kind and order, tied to model 3, the ID the
  // round-trip model uses.
  static TMA_IO* New_IO(const char* AName, TIO_Type AType, int32_t AOrder) {
    auto* p = Create_MA_IO();
    p->sName = AName;
    p->iIO_Type = AType;
    p->iOrder = AOrder;
    p->ID_Model = 3;
    return p;
  }
  std::unique_ptr<TTemp_Folder> Folder;
  fs::path sRoot;
  std::string sFiles, sOld_CR;
};

// One model with every scalar field set, two inputs (the first with worksheet, cell and nature)
// and one output, exported in both path modes and read back.
TEST_P(Model_XML, A_Complete_Round_Trip_Keeps_The_Model_And_Copies_Its_File) {
  std::unique_ptr<TMA_Model> pModel(Create_MA_Model());
  pModel->ID = 3;
  pModel->sName = "Puissance";
  pModel->sRPath_File = "hydro/power.so";
  pModel->sDescription = "hydraulique";
  pModel->sFunction_Name = "Power";
  pModel->iModel_Type = mtExecutable;
  pModel->bWait = true;
  pModel->sPath_File_Inputs = "C:\\io\\in.xml";
  pModel->sPath_File_Outputs = "out.xml";
  auto* pFlow = New_IO("Débit", iotInput, 0);
  pFlow->sWorksheet = "Feuille";
  pFlow->sCell = "B2";
  pFlow->iIO_Nature = ionNumerical;
  pModel->OL_Input->Add(pFlow);
  pModel->OL_Input->Add(New_IO("Pression", iotInput, 1));
  pModel->OL_Output->Add(New_IO("Puissance", iotOutput, 0));

  // Each pass empties the export folder first, so finding the model file afterwards proves that
  // this pass copied it.
  for (bool bRelative : {true, false}) {
    SCOPED_TRACE(bRelative ? "relative path" : "absolute path");
    fs::remove_all(sFiles);
    // A complete export with a files folder copies the model file from the customer resources into
    // that folder as well as producing the XML.
    const std::string sXML = pModel->ToXML(xmlvComplete, sFiles, bRelative, "");
    EXPECT_EQ(Bytes_Of(fs::path(sFiles) / "hydro" / "power.so"), "model bytes");
    auto pRead = Read_Back<TMA_Model>(sXML, sFiles);
    ASSERT_NE(pRead, nullptr) << sXML;
    EXPECT_EQ(pRead->ID, 3);
    EXPECT_EQ(pRead->sName, "Puissance");
    EXPECT_EQ(pRead->sRPath_File, "hydro/power.so");
    // In both modes the read-back full path is rebuilt under the files folder given to the reader,
    // from the kept relative path.
    EXPECT_EQ(fs::path(pRead->sPath_File), fs::path(sFiles) / "hydro" / "power.so");
    EXPECT_EQ(pRead->sDescription, "hydraulique");
    EXPECT_EQ(pRead->sFunction_Name, "Power");
    EXPECT_EQ(pRead->iModel_Type, mtExecutable);
    EXPECT_TRUE(pRead->bWait);
    // Exchange file paths are kept verbatim, even a Windows-style absolute one, unlike the model
    // file path.
    EXPECT_EQ(pRead->sPath_File_Inputs, "C:\\io\\in.xml") << "the exchange files stay as stored";
    EXPECT_EQ(pRead->sPath_File_Outputs, "out.xml");
    ASSERT_EQ(pRead->OL_Input->Count(), 2);
    ASSERT_EQ(pRead->OL_Output->Count(), 1);
    auto* pFlow_Read = pRead->OL_Input->As<TMA_IO>(0);
    EXPECT_EQ(pFlow_Read->sName, "Débit");
    EXPECT_EQ(pFlow_Read->TD, iTD_IO);
    EXPECT_EQ(pFlow_Read->ID_Model, 3);
    EXPECT_EQ(pFlow_Read->sWorksheet, "Feuille");
    EXPECT_EQ(pFlow_Read->sCell, "B2");
    EXPECT_EQ(pFlow_Read->iIO_Nature, ionNumerical);
    EXPECT_EQ(pRead->OL_Input->As<TMA_IO>(1)->iOrder, 1);
    EXPECT_EQ(pRead->OL_Output->As<TMA_IO>(0)->iIO_Type, iotOutput);
    EXPECT_EQ(pRead->OL_Output->As<TMA_IO>(0)->sName, "Puissance");
  }
  // Without a files folder nothing is copied and no path is written.
  auto pBare = Read_Back<TMA_Model>(pModel->ToXML(xmlvComplete, "", true, ""), "");
  // Exporting with an empty files folder drops the relative path while other fields such as bWait
  // still survive.
  ASSERT_NE(pBare, nullptr);
  EXPECT_EQ(pBare->sRPath_File, "");
  EXPECT_TRUE(pBare->bWait);
}

// An application with its IDs, event, modes, icon, disabled flag and triggering attribute 401, a
// data input with a one-level attribute set, a constant input with no set and no trigger, and one
// output.
TEST_P(Model_XML, A_Complete_Round_Trip_Keeps_The_Application_And_Its_Applied_IOs) {
  std::unique_ptr<TMA_Model_Application> pApplication(Create_MA_Model_Application());
  pApplication->ID = 7;
  pApplication->sName = "Puissance à l'écriture";
  pApplication->ID_Parent = 2;
  pApplication->ID_Model = 3;
  pApplication->ID_S_Object_Type = 40;
  pApplication->iEvent = eOn_Write;
  pApplication->iDisplay_Mode = mdmHidden;
  pApplication->iModel_Compatibility_Mode = mcmBoth;
  pApplication->sRPath_File_Icon = "icons/power.ico";
  pApplication->iRW_Mode = rwmRead;
  pApplication->bEnabled = false;
  pApplication->Set_Arr_ID_Attribute_Triggering({401});
  auto* pData = Create_MA_Applied_IO();
  pData->ID = 11;
  pData->ID_Model_Application = 7;
  pData->ID_IO = 21;
  pData->iApplied_IO_Type = aiotData;
  pData->iAggregation_Function = dafSum;
  pData->ID_Equivalence_Set = 5;
  auto* pLevel = Create_Attribute_Set_Level();
  pLevel->ID_Attribute = 401;
  pData->Attribute_Set->OL_Level->Add(pLevel);
  pApplication->OL_Applied_Input->Add(pData);
  auto* pConst = Create_MA_Applied_IO();
  pConst->ID_IO = 22;
  pConst->sDefault_Value = "1.5";
  pConst->bTrigger = false;
  pConst->Set_Attribute_Set(nullptr);
  pApplication->OL_Applied_Input->Add(pConst);
  auto* pOut = Create_MA_Applied_IO();
  pOut->iApplied_IO_Type = aiotOUT;
  pApplication->OL_Applied_Output->Add(pOut);

  for (bool bRelative : {true, false}) {
    SCOPED_TRACE(bRelative ? "relative path" : "absolute path");
    // The export folder is not emptied between passes; the icons check below still holds in both,
    // so neither mode copies the icon.
    const std::string sXML = pApplication->ToXML(xmlvComplete, sFiles, bRelative, "");
    auto pRead = Read_Back<TMA_Model_Application>(sXML, sFiles);
    ASSERT_NE(pRead, nullptr) << sXML;
    EXPECT_EQ(pRead->ID, 7);
    EXPECT_EQ(pRead->sName, "Puissance à l'écriture");
    EXPECT_EQ(pRead->ID_Parent, 2);
    EXPECT_EQ(pRead->ID_Model, 3);
    EXPECT_EQ(pRead->ID_S_Object_Type, 40);
    EXPECT_EQ(pRead->iEvent, eOn_Write);
    EXPECT_EQ(pRead->iDisplay_Mode, mdmHidden);
    EXPECT_EQ(pRead->iModel_Compatibility_Mode, mcmBoth);
    EXPECT_EQ(pRead->sRPath_File_Icon, "icons/power.ico");
    // The icon's full path is rebuilt under the files folder even though no icon file is put
    // there.
    EXPECT_EQ(fs::path(pRead->sPath_File_Icon), fs::path(sFiles) / "icons" / "power.ico");
    EXPECT_FALSE(fs::exists(fs::path(sFiles) / "icons")) << "the icon is not copied";
    EXPECT_EQ(pRead->iRW_Mode, rwmRead);
    // bEnable_MA reads back true though never set here, while bEnabled keeps its false; the two
    // flags are separate.
    EXPECT_TRUE(pRead->bEnable_MA);
    EXPECT_FALSE(pRead->bEnabled);
    // The triggering attribute set through Set_Arr_ID_Attribute_Triggering does not come back from
    // XML.
    EXPECT_TRUE(pRead->Arr_ID_Attribute.empty()) << "the structure cache fills the triggering attributes";
    ASSERT_EQ(pRead->OL_Applied_Input->Count(), 2);
    ASSERT_EQ(pRead->OL_Applied_Output->Count(), 1);
    auto* pData_Read = pRead->OL_Applied_Input->As<TMA_Applied_IO>(0);
    EXPECT_EQ(pData_Read->TD, iTD_Applied_IO);
    EXPECT_EQ(pData_Read->ID, 11);
    EXPECT_EQ(pData_Read->ID_Model_Application, 7);
    EXPECT_EQ(pData_Read->ID_IO, 21);
    EXPECT_EQ(pData_Read->iApplied_IO_Type, aiotData);
    EXPECT_EQ(pData_Read->iAggregation_Function, dafSum);
    EXPECT_EQ(pData_Read->ID_Equivalence_Set, 5);
    // The trigger flag survives both ways: unset on the data input it reads true, and the
    // constant's false stays false.
    EXPECT_TRUE(pData_Read->bTrigger);
    ASSERT_NE(pData_Read->Get_Attribute_Set(), nullptr);
    ASSERT_EQ(pData_Read->Get_Attribute_Set()->OL_Level->Count(), 1);
    EXPECT_EQ(pData_Read->Get_Attribute_Set()->OL_Level->As<TS_Attribute_Set_Level>(0)->ID_Attribute, 401);
    auto* pConst_Read = pRead->OL_Applied_Input->As<TMA_Applied_IO>(1);
    EXPECT_EQ(pConst_Read->sDefault_Value, "1.5");
    EXPECT_FALSE(pConst_Read->bTrigger);
    // An input whose set was cleared with Set_Attribute_Set(nullptr) reads back with no set at
    // all.
    EXPECT_EQ(pConst_Read->Get_Attribute_Set(), nullptr) << "no \"AS\" child, no set";
    EXPECT_EQ(pRead->OL_Applied_Output->As<TMA_Applied_IO>(0)->iApplied_IO_Type, aiotOUT);
  }
}

// The folder link makes export/out point to sRoot/elsewhere, so "out/m.so" looks inside the files
// folder but resolves outside it.
TEST_P(Model_XML, File_Paths_That_Leave_The_Files_Folder_Are_Refused) {
  fs::create_directories(sFiles);
  fs::create_directories(sRoot / "elsewhere");
  fs::create_directory_symlink(sRoot / "elsewhere", fs::path(sFiles) / "out");
  const std::string sOutside = (sRoot / "elsewhere" / "m.so").string();
  // Each case is one element with a single path attribute: models by relative or full path,
  // applications by icon path.
  struct {
    const char* sCase;
    std::string sXML;
  } Cases[] = {
      {"a parent step", "<Model sName=\"m\" sRPath_File=\"../x\"/>"},
      {"a parent step further in", "<Model sName=\"m\" sRPath_File=\"a/../../x\"/>"},
      {"an absolute relative path", "<Model sName=\"m\" sRPath_File=\"/etc/passwd\"/>"},
      {"an absolute path elsewhere", "<Model sName=\"m\" sPath_File=\"" + sOutside + "\"/>"},
      {"a link out of the folder", "<Model sName=\"m\" sRPath_File=\"out/m.so\"/>"},
      {"an icon with a parent step", "<MA sName=\"a\" sRPath_File_Icon=\"../i.ico\"/>"},
      {"an icon elsewhere", "<MA sName=\"a\" sPath_File_Icon=\"/etc/i.ico\"/>"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.sCase);
    // The temporary smart pointer deletes any object the reader did return, and every case must
    // report code 1539.
    EXPECT_EQ(Error_Code_Of([&] { std::unique_ptr<TObject>(Create_Object_From_XML(Case.sXML, sFiles)); }), 1539);
  }
  // An absolute path inside the folder is taken, and kept below it.
  auto pInside = Read_Back<TMA_Model>("<Model sName=\"m\" sPath_File=\"" + sFiles + "sub//m.so\"/>", sFiles);
  // sFiles ends in a slash, so the full path just read is the folder, then "sub//m.so"; it is
  // accepted and stored relative with the doubled slash collapsed.
  ASSERT_NE(pInside, nullptr);
  EXPECT_EQ(pInside->sRPath_File, "sub/m.so");
}

// A relative model path that escapes upward or is absolute must leave the XML without any path
// attribute and copy nothing outside the export folder.
TEST_P(Model_XML, A_Stored_Path_Outside_The_Folders_Is_Neither_Copied_Nor_Written) {
  std::ofstream(sRoot / "cr" / "secret.txt", std::ios::binary) << "secret";
  for (const char* sRPath : {"../secret.txt", "/etc/hostname"}) {
    SCOPED_TRACE(sRPath);
    std::unique_ptr<TMA_Model> pModel(Create_MA_Model());
    pModel->sName = "m";
    pModel->sRPath_File = sRPath;
    const std::string sXML = pModel->ToXML(xmlvComplete, sFiles, true, "");
    // "Path_File" matches both sRPath_File and sPath_File, so neither attribute may appear.
    EXPECT_EQ(sXML.find("Path_File"), std::string::npos) << sXML;
    // sRoot/secret.txt is where "../secret.txt" would land if joined to the export folder, and
    // sFiles/etc is where the absolute path would land.
    EXPECT_FALSE(fs::exists(sRoot / "secret.txt"));
    EXPECT_FALSE(fs::exists(fs::path(sFiles) / "etc"));
  }
}

// A child whose TD names a class other than the one its list holds is refused with code 1537, both
// in a model's inputs and in an application's applied inputs.
TEST_P(Model_XML, A_Child_Of_Another_Class_Is_Refused) {
  EXPECT_EQ(Error_Code_Of([] {
              std::unique_ptr<TObject>(Create_Object_From_XML("<Model sName=\"m\"><Input TD=\"-16\"/></Model>", ""));
            }),
            1537);
  EXPECT_EQ(Error_Code_Of([] {
              std::unique_ptr<TObject>(
                  Create_Object_From_XML("<MA sName=\"a\"><Applied_Input TD=\"-15\"/></MA>", ""));
            }),
            1537);
}

// Every TEST_P case above runs once for each parameter this macro supplies.
LUMDEN_ON_BOTH_BACKENDS(Model_XML);
}  // namespace
