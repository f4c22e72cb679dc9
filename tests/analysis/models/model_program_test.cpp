// Program models: the inputs file written, the program run in the models
// folder, the outputs found by their names in its outputs file whatever
// characters the names hold; a program that answers nothing writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/helpers/file_helpers.h"
#include "lumden/startup.h"
#include "model_run_fixture.h"
#include "platform/files/text_file.h"

namespace {
using namespace model_run;

class Model_Program : public Model_Run_On_Database {
 protected:
  void SetUp() override {
    Model_Run_On_Database::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sInputs = Get_Dir_KORVAL_Temp(false) + "Model_Inputs.xml";
    sOutputs = Get_Dir_KORVAL_Temp(false) + "Model_Outputs.xml";
  }
  // A program of the models folder that runs the shell text.
  static void Program(const std::string& AName, const std::string& AScript) {
    const std::string sPath = Get_Dir_CR_Models() + AName;
    ASSERT_TRUE(Write_File_Bytes(sPath, "#!/bin/sh\n" + AScript));
    std::filesystem::permissions(sPath, std::filesystem::perms::owner_all);
  }
  TMA_Model_Application* Application(const std::string& AProgram) {
    TMA_Model* pModel = Add_Model(mtExecutable, AProgram, "", {{"Nom", ionText}}, {{"a'b"}, {"Absente"}});
    pModel->bWait = true;
    pModel->sPath_File_Inputs = sInputs;
    pModel->sPath_File_Outputs = sOutputs;
    return Add_Application(*pModel, eMA_Menu, iOT_Pump, {{aiotObject}}, {{aiotData, {iNote}}, {aiotData, {iIn_A}}});
  }
  std::string sInputs, sOutputs;
};

TEST_P(Model_Program, Inputs_Go_Out_And_Outputs_Come_Back_By_Name) {
  Store_Text(iIn_A, iPump, "ancienne");
  // The program answers the name it was given, under an output name holding a quote.
  Program("copy.sh", "n=$(sed -n 's:.*<Input sName=\"Nom\">\\([^<]*\\)</Input>.*:\\1:p' '" + sInputs +
                         "')\nprintf '<Outputs><Output sName=\"a&apos;b\">%s</Output></Outputs>' \"$n\" > '" + sOutputs +
                         "'\n");
  TMA_Model_Application* pApplication = Application("copy.sh");
  EXPECT_EQ(Run(pApplication->ID, iPump), Fmt("ID_Obj=%d", iPump));
  EXPECT_NE(Load_Str_From_File(sInputs).find("<Input sName=\"Nom\">P1</Input>"), std::string::npos)
      << Load_Str_From_File(sInputs);
  EXPECT_EQ(Text_Of(iNote, iPump), "P1");
  EXPECT_EQ(Nb_Stored(iIn_A, iPump), 0) << "an output missing from the file is empty";
}

TEST_P(Model_Program, A_Program_That_Answers_Nothing_Writes_Nothing) {
  Store_Text(iNote, iPump, "gardée");
  // The previous run's answer is still there: it must not be taken.
  ASSERT_TRUE(Write_File_Bytes(sOutputs, "<Outputs><Output sName=\"a'b\">périmée</Output></Outputs>"));
  Program("silent.sh", "exit 0\n");
  TMA_Model_Application* pApplication = Application("silent.sh");
  EXPECT_EQ(Code_Of([&] { Run(pApplication->ID, iPump); }), iEC_EFile_Missing);
  EXPECT_EQ(Text_Of(iNote, iPump), "gardée");
  // A program that is not there.
  EXPECT_EQ(Code_Of([&] { Run(Application("absent.sh")->ID, iPump); }), iEC_EFile_Missing);
}

// A program named by an absolute path elsewhere runs, in the models folder; a
// relative name is looked for there only, never in the working folder.
TEST_P(Model_Program, A_Program_Named_By_An_Absolute_Path_Runs_In_The_Models_Folder) {
  const std::string sElsewhere = Get_Dir_KORVAL_Temp(false) + "ailleurs/";
  std::filesystem::create_directories(sElsewhere);
  const std::string sScript = "#!/bin/sh\nprintf '<Outputs><Output sName=\"a&apos;b\">%s</Output></Outputs>' \"$(pwd)\" > '" +
                              sOutputs + "'\n";
  for (const std::string& sPath : {sElsewhere + "where.sh", Get_Dir_KORVAL_Temp(false) + "here.sh"}) {
    ASSERT_TRUE(Write_File_Bytes(sPath, sScript));
    std::filesystem::permissions(sPath, std::filesystem::perms::owner_all);
  }
  EXPECT_EQ(Run(Application(sElsewhere + "where.sh")->ID, iPump), Fmt("ID_Obj=%d", iPump));
  const std::string sRan_In = Text_Of(iNote, iPump);
  EXPECT_TRUE(!sRan_In.empty() && std::filesystem::equivalent(sRan_In, Get_Dir_CR_Models())) << sRan_In;
  // In the working folder only: not found.
  const std::filesystem::path Old_Working = std::filesystem::current_path();
  std::filesystem::current_path(Get_Dir_KORVAL_Temp(false));
  const int iCode = Code_Of([&] { Run(Application("here.sh")->ID, iPump); });
  std::filesystem::current_path(Old_Working);
  EXPECT_EQ(iCode, iEC_EFile_Missing);
}

LUMDEN_ON_BOTH_BACKENDS(Model_Program);
}  // namespace
