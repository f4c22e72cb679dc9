// Running one application: a library model called with the inputs read for
// the object, its outputs written back as values or handed to the host as
// result items; the library's failures as coded errors, the library unloaded
// on every way out; the inputs by kind and aggregation; the outputs by the
// target attribute's kind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/models/model_execution.h"
#include "foundation/helpers/file_helpers.h"
#include "lumden/login.h"
#include "lumden/object_tree.h"
#include "lumden/progress.h"
#include "lumden/startup.h"
#include "model_run_fixture.h"
#include "platform/sys_utils.h"
#include "support/built_paths.h"

namespace {
using namespace model_run;

class Model_Run : public Model_Run_On_Database {
 protected:
  // dlopen with RTLD_NOLOAD returns a handle only when the library is already resident, and never
  // loads it. The dlclose gives back the reference that a successful check took, so calling this
  // leaves the library's state as it found it.
  static bool Library_Loaded() {
    void* p = dlopen((Get_Dir_CR_Models() + "Test_Model.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (p) dlclose(p);
    return p != nullptr;
  }
  // An echo of constant texts: output i is the text of input i.
  TMA_Model_Application* Echo_Texts(const std::vector<std::string>& ATexts, const std::vector<TApplied>& AOutputs) {
    // Each text becomes a text model input fed by a constant applied input, so the model receives
    // exactly these strings. The number of outputs comes from AOutputs alone, not from the number
    // of texts.
    std::vector<TIO> IOs;
    std::vector<TApplied> Inputs;
    for (size_t i = 0; i < ATexts.size(); ++i) {
      IOs.push_back({"in" + std::to_string(i), ionText});
      Inputs.push_back({aiotConst, {}, ATexts[i]});
    }
    // Every output of the echo model has the same name, "out", and no nature; only the applied
    // outputs decide where each echoed text goes.
    std::vector<TIO> Outs(AOutputs.size(), TIO{"out"});
    return Add_Application(*Library_Model("Echo", IOs, Outs), eMA_Menu, iOT_Pump, Inputs, AOutputs);
  }
};

// With 2.5 stored on the flow, Sum_Plus_One returns 2.5 + 1 = 3.5 for the result and a message.
// The run's return string joins the host items with "|": the message output first, then the
// object's id.
TEST_P(Model_Run, A_Library_Model_Writes_Its_Result_And_Hands_Its_Message_Over) {
  Store_Number(iFlow, iPump, 2.5);
  TMA_Model* pModel = Library_Model("Sum_Plus_One", {{"flow", ionNumerical}}, {{"Result"}, {"Msg"}});
  TMA_Model_Application* pApplication = Add_Application(
      *pModel, eMA_Menu, iOT_Pump, {{aiotData, {iFlow}}}, {{aiotData, {iResult}}, {aiotMessage}});
  EXPECT_EQ(Run(pApplication->ID, iPump), Fmt("sMsg=Calculé|ID_Obj=%d", iPump));
  EXPECT_EQ(Number_Of(iResult, iPump), 3.5) << "the minimum set";
  // After a run that succeeded, the library is no longer resident.
  EXPECT_FALSE(Library_Loaded());
  // A second run updates the single value.
  Store_Number(iFlow, iPump, 4);
  Run(pApplication->ID, iPump);
  // The second run writes 4 + 1 = 5 over the earlier result instead of adding a second stored
  // value.
  EXPECT_EQ(Nb_Stored(iResult, iPump), 1);
  EXPECT_EQ(Number_Of(iResult, iPump), 5);
}

// Each model has only a message output, so any error comes from loading or calling the library,
// not from writing values. The code in each case is what Code_Of reports.
TEST_P(Model_Run, Library_Failures_Are_Coded_And_The_Library_Is_Unloaded) {
  struct TCase {
    const char* sPath;
    const char* sFunction;
    int iCode;
  };
  // A library failure that carries its own code keeps it (42). A failure without a code becomes
  // iEC_EMA_Dll_Exception. A missing function and a library that cannot be loaded get their own
  // codes. A path that climbs out of the models folder, and an absolute path with no file, both
  // report a missing file.
  for (const TCase& C : std::initializer_list<TCase>{{"Test_Model.so", "Coded_Failure", 42},
                                                    {"Test_Model.so", "Plain_Failure", iEC_EMA_Dll_Exception},
                                                    {"Test_Model.so", "Absent_Function", iEC_EDll_Function_Not_Found},
                                                    {"Absent.so", "Echo", iEC_EDll_Not_Loaded},
                                                    {"../Test_Model.so", "Echo", iEC_EFile_Missing},
                                                    {"/usr/lib/Test_Model.so", "Echo", iEC_EFile_Missing}}) {
    TMA_Model* pModel = Add_Model(mtDll, C.sPath, C.sFunction, {}, {{"Msg"}});
    TMA_Model_Application* pApplication = Add_Application(*pModel, eMA_Menu, iOT_Pump, {}, {{aiotMessage}});
    // Code_Of runs the lambda and returns the code of the coded error it raises. The next test
    // expects 0 for a run that raises nothing.
    EXPECT_EQ(Code_Of([&] { Run(pApplication->ID, iPump); }), C.iCode) << C.sPath << " " << C.sFunction;
    // The library is checked after each failing case as well, whichever way the run ended.
    EXPECT_FALSE(Library_Loaded()) << C.sFunction;
  }
  // The coded error's own message passes.
  TMA_Model_Application* pApplication =
      Add_Application(*Library_Model("Coded_Failure", {}, {}), eMA_Menu, iOT_Pump, {}, {});
  // Coded_Failure is the case that yields code 42 above. Here it is caught as an EMA_Dll_Exception
  // to check that the text the library gave comes through unchanged.
  try {
    Run(pApplication->ID, iPump);
    ADD_FAILURE() << "no error";
  } catch (const EMA_Dll_Exception& E) {
    EXPECT_EQ(E.Message(), "Le modèle a échoué.");
  }
}

// A stored absolute path names the library itself when it exists; a relative
// one is read under the models folder only, never against the working folder.
TEST_P(Model_Run, A_Library_Named_By_An_Absolute_Path_Runs_And_A_Relative_One_Stays_In_The_Models_Folder) {
  // Both folders sit under the test's own temporary folder, so the copies and the change of
  // working folder below touch nothing outside it.
  const std::string sElsewhere = Folder->Path() + "/ailleurs/";
  const std::string sWorking = Folder->Path() + "/courant/";
  std::filesystem::create_directories(sElsewhere);
  std::filesystem::create_directories(sWorking);
  ASSERT_TRUE(Copy_File_Contents(LUMDEN_TEST_MODEL_PATH, sElsewhere + "Ailleurs.so", true));
  ASSERT_TRUE(Copy_File_Contents(LUMDEN_TEST_MODEL_PATH, sWorking + "Courant.so", true));
  // The working folder is changed so that Courant.so would be found there by any lookup against
  // the working folder. The loop uses only EXPECT checks, which do not leave the test, so the
  // folder saved here is put back after the loop.
  const std::filesystem::path Old_Working = std::filesystem::current_path();
  std::filesystem::current_path(sWorking);
  struct TCase {
    std::string sPath;
    int iCode;
  };
  // The absolute path to an existing copy runs (code 0). Both relative spellings of a file that
  // exists only in the working folder fail to load. An absolute path with no file reports the file
  // as missing.
  for (const TCase& C : std::vector<TCase>{{sElsewhere + "Ailleurs.so", 0},
                                           {"Courant.so", iEC_EDll_Not_Loaded},
                                           {"./Courant.so", iEC_EDll_Not_Loaded},
                                           {sElsewhere + "Absente.so", iEC_EFile_Missing}}) {
    TMA_Model_Application* pApplication =
        Add_Application(*Add_Model(mtDll, C.sPath, "Echo", {{"in", ionText}}, {{"Msg"}}), eMA_Menu, iOT_Pump,
                        {{aiotConst, {}, "lancé"}}, {{aiotMessage}});
    std::string sResult;
    EXPECT_EQ(Code_Of([&] { sResult = Run(pApplication->ID, iPump); }), C.iCode) << C.sPath;
    // Only a run that succeeded has a result to compare. The echo model returns its constant input
    // "lancé" as the message.
    if (C.iCode == 0) {
      EXPECT_EQ(sResult, "sMsg=lancé") << C.sPath;
    }
  }
  std::filesystem::current_path(Old_Working);
}

// The host's progress interface, recording what a model reports.
class TRecording_Out : public IOut {
 public:
  void Start(int32_t AMax, const std::string& AText) override { sLog += Fmt("Start %d %s;", AMax, AText.c_str()); }
  void Step(int32_t ASteps, const std::string& AText) override { sLog += Fmt("Step %d %s;", ASteps, AText.c_str()); }
  void Finish() override { sLog += "Finish;"; }
  std::string sLog;
};

TEST_P(Model_Run, A_Library_Model_Reports_Progress_Through_The_Hosts_Interface) {
  std::shared_ptr<IOut> Old;
  // The interface registered before the test is kept in Old and put back after the second run, so
  // later tests see the same host interface.
  Get_LUMDEN_Out_Object(Old);
  auto Out = std::make_shared<TRecording_Out>();
  // An applied input of kind aiotOUT hands the host's registered progress interface to the model
  // as one of its inputs.
  TMA_Model_Application* pApplication = Add_Application(*Library_Model("Report_Progress", {{"out"}}, {{"Msg"}}),
                                                        eMA_Menu, iOT_Pump, {{aiotOUT}}, {{aiotMessage}});
  Set_LUMDEN_Out_Object(Out);
  const std::string sResult = Run(pApplication->ID, iPump);
  EXPECT_EQ(sResult, "sMsg=Rapporté");
  // The model started with a maximum of 3, made three steps of 1 each with their own texts, then
  // finished.
  EXPECT_EQ(Out->sLog, "Start 3 Calcul;Step 1 Étape 1;Step 1 Étape 2;Step 1 Étape 3;Finish;");
  // Without a registered interface the input is still one, empty.
  Set_LUMDEN_Out_Object(nullptr);
  const std::string sWithout = Run(pApplication->ID, iPump);
  Set_LUMDEN_Out_Object(Old);
  EXPECT_EQ(sWithout, "sMsg=Interface vide");
  // After the runs and the reset, only the test's own pointer holds the recorder: a count of 1.
  EXPECT_EQ(Out.use_count(), 1) << "the run keeps no reference";
}

// Setting the application's model id to 99999 makes it point at no model. Run is asked for that
// application and for the id -5; both times it returns an empty result and raises nothing.
TEST_P(Model_Run, Unknown_Applications_And_Folders_Do_Nothing) {
  TMA_Model_Application* pFolder = Add_Application(*Library_Model("Echo", {}, {}), eMA_Menu, iOT_Pump, {}, {});
  pFolder->ID_Model = 99999;
  EXPECT_EQ(Run(pFolder->ID, iPump), "");
  EXPECT_EQ(Run(-5, iPump), "");
}

// --- inputs

class Model_Inputs : public Model_Run_On_Database {
 protected:
  // The inputs of a run of an application with these applied inputs, each on a model input of its nature.
  TVarRecs Inputs_Of(const std::vector<std::pair<TApplied, TIO_Nature>>& AInputs, TModel_Type AType = mtDll) {
    std::vector<TIO> IOs;
    std::vector<TApplied> Applied;
    for (const auto& [A, iNature] : AInputs) {
      IOs.push_back({"in", iNature});
      Applied.push_back(A);
    }
    TMA_Model* pModel = Add_Model(AType, "Test_Model.so", "Echo", IOs, {});
    pApplication = Add_Application(*pModel, eMA_Menu, iOT_Pump, Applied, {});
    TModel_Run Run(*pApplication, *pModel);
    Run.ID_Object = iPump;
    Run.ID_OT = iOT_Pump;
    Read_Run_Values(Run);
    Build_Inputs(Run);
    return Run.Inputs;
  }
  // Renders an item as its kind and value so that expectations read as strings. The "%g" format
  // gives "2.5" for 2.5, NaN gets its own text, and any type other than integer or extended is
  // shown as text.
  static std::string Show(const TVarRec& AItem) {
    if (AItem.VType == vtInteger) return "int " + std::to_string(AItem.VInteger);
    if (AItem.VType == vtExtended) return std::isnan(AItem.VExtended) ? "float NaN" : "float " + Fmt("%g", AItem.VExtended);
    return "text " + AItem.VString;
  }
  // The application made by the last Inputs_Of call, kept so that tests can compare its id or
  // reach its applied inputs.
  TMA_Model_Application* pApplication = nullptr;
};

TEST_P(Model_Inputs, Each_Kind_By_Its_Nature) {
  Store_Text(iNote, iPump, "abc");
  Store_Link(iParts, iPump, Fmt("%d<v>%d", iGear, iShaft));
  struct TCase {
    const char* sName;
    TApplied Applied;
    TIO_Nature iNature;
    std::string sExpected;
  };
  // The nature of the model input decides the form. The constant "12" is an int on a numerical
  // input but text on a text input, while "1.5" stays text even on a numerical one. The object
  // type and the object give their names on a text input and their ids otherwise. An equivalence
  // set gives its id (77) whatever the nature. Data without an attribute set uses its default
  // text: on a numerical input, "2,5" is read as 2.5 and "x" as NaN.
  const std::vector<TCase> Cases = {
      {"integer constant", {aiotConst, {}, "12"}, ionNumerical, "int 12"},
      {"decimal constant", {aiotConst, {}, "1.5"}, ionNumerical, "text 1.5"},
      {"text constant", {aiotConst, {}, "12"}, ionText, "text 12"},
      {"type name", {aiotObject_Type}, ionText, "text Pompe"},
      {"type id", {aiotObject_Type}, ionUndefined, Fmt("int %d", iOT_Pump)},
      {"object name", {aiotObject}, ionText, "text P1"},
      {"object id", {aiotObject}, ionNumerical, Fmt("int %d", iPump)},
      {"equivalence set", {aiotEquivalence_Set, {}, "", dafSum, true, 77}, ionText, "int 77"},
      {"user id", {aiotActive_User}, ionNumerical, Fmt("int %d", Get_Active_User_ID())},
      {"user name", {aiotActive_User}, ionText, "text " + Get_Active_User_Name()},
      {"installation", {aiotKORVAL_Path}, ionText, "text " + Get_Dir_KORVAL()},
      {"other kind", {aiotTriggers}, ionText, "int 0"},
      {"data without set, text", {aiotData, {}, "2,5"}, ionText, "text 2,5"},
      {"data without set, number", {aiotData, {}, "2,5"}, ionNumerical, "float 2.5"},
      {"data without set, no number", {aiotData, {}, "x"}, ionNumerical, "float NaN"},
      {"text value", {aiotData, {iNote}}, ionText, "text abc"},
      {"link value", {aiotData, {iParts}}, ionText, Fmt("text %d<v>%d", iGear, iShaft)},
      {"no value: the default", {aiotData, {iSince}, "jamais"}, ionText, "text jamais"},
  };
  std::vector<std::pair<TApplied, TIO_Nature>> Inputs;
  for (const TCase& C : Cases) Inputs.emplace_back(C.Applied, C.iNature);
  // All cases go into one application, so item i belongs to case i only because the inputs are
  // built in the order of the applied inputs. The size check guards that pairing.
  const TVarRecs Items = Inputs_Of(Inputs);
  ASSERT_EQ(Items.size(), Cases.size());
  for (size_t i = 0; i < Cases.size(); ++i) EXPECT_EQ(Show(Items[i]), Cases[i].sExpected) << Cases[i].sName;
  // The application's identifier.
  const TVarRecs MA = Inputs_Of({{{aiotMA}, ionNumerical}});
  EXPECT_EQ(Show(MA[0]), Fmt("int %d", pApplication->ID));
  // A workbook gets the linked objects' names.
  const TVarRecs Names = Inputs_Of({{{aiotData, {iParts}}, ionText}}, mtExcel);
  EXPECT_EQ(Show(Names[0]), "text Engrenage|Arbre") << "in the order of the links";
}

TEST_P(Model_Inputs, Numbers_Are_Aggregated) {
  // Each number is written as a separate value, giving the attribute the three values asserted
  // below.
  for (double f : {1.0, 2.0, 3.0}) {
    std::unique_ptr<TD_Data> Value(Create_Data_Numerical(iFlows, iPump, f));
    std::string s;
    Write_Single_Data(s, Value.get(), nullptr, false, false);
  }
  ASSERT_EQ(Nb_Stored(iFlows, iPump), 3);
  struct TCase {
    TData_Aggregation_Function iFunction;
    double fExpected;
  };
  std::vector<std::pair<TApplied, TIO_Nature>> Inputs;
  // For 1, 2 and 3, no function and the sum both give 6, and the product is 1·2·3 = 6. The mean is
  // 2, the minimum 1 and the maximum 3. The deviation is 1 = sqrt((1 + 0 + 1) / (3 − 1)), a
  // division by n − 1; dividing by n would give about 0.816.
  const std::vector<TCase> Cases = {{dafNone, 6},      {dafSum, 6},       {dafProduct, 6}, {dafMean_Value, 2},
                                    {dafStd_Dev, 1},   {dafMin_Value, 1}, {DafMax_Value, 3}};
  for (const TCase& C : Cases) Inputs.push_back({{aiotData, {iFlows}, "", C.iFunction}, ionNumerical});
  const TVarRecs Items = Inputs_Of(Inputs);
  ASSERT_EQ(Items.size(), Cases.size());
  for (size_t i = 0; i < Cases.size(); ++i) {
    EXPECT_EQ(Items[i].VType, vtExtended);
    EXPECT_DOUBLE_EQ(Items[i].VExtended, Cases[i].fExpected) << Cases[i].iFunction;
  }
  // One value has no deviation.
  Store_Number(iFlow, iPump, 4);
  const TVarRecs One = Inputs_Of({{{aiotData, {iFlow}, "", dafStd_Dev}, ionNumerical}});
  EXPECT_TRUE(std::isnan(One[0].VExtended));
}

TEST_P(Model_Inputs, The_Object_As_XML_Flow_And_File) {
  Store_Text(iNote, iPump, "abc");
  const TVarRecs Items =
      Inputs_Of({{{aiotData, {iNote}, "", dafXML_Flow}, ionText}, {{aiotData, {iNote}, "", dafXML_File}, ionText}});
  ASSERT_EQ(Items.size(), 2u);
  // The flow input is the XML text itself: it starts with "<" and holds the stored value.
  EXPECT_EQ(Items[0].VString.rfind("<", 0), 0u) << Items[0].VString;
  EXPECT_NE(Items[0].VString.find("abc"), std::string::npos) << Items[0].VString;
  // The second applied input is the file one. Its id names the file that the run writes in the
  // temporary folder, and that file holds the same value.
  const TMA_Applied_IO* pFile = pApplication->OL_Applied_Input->As<TMA_Applied_IO>(1);
  EXPECT_EQ(Items[1].VString, Get_Dir_KORVAL_Temp(false) + Fmt("Inputs_%d.xml", pFile->ID));
  EXPECT_NE(Load_Str_From_File(Items[1].VString).find("abc"), std::string::npos);
}

// --- outputs

TEST_P(Model_Run, An_Empty_Output_Clears_Simple_Targets_And_Keeps_Links_Unless_A_List) {
  // One attribute of each kind gets a value: text, boolean, number, iSince, and the two link
  // attributes iParts and iTags. Each is then the target of an output that receives an empty text.
  Store_Text(iNote, iPump, "x");
  Store(Create_Data_Boolean(iRunning, iPump, true));
  Store_Number(iFlow, iPump, 5);
  Store_Number(iSince, iPump, 45000);
  Store_Link(iParts, iPump, std::to_string(iGear));
  Store_Link(iTags, iPump, std::to_string(iGear));
  const std::vector<int32_t> Targets = {iNote, iRunning, iFlow, iSince, iParts, iTags};
  std::vector<TApplied> Outputs;
  for (int32_t iTarget : Targets) Outputs.push_back({aiotData, {iTarget}});
  TMA_Model_Application* pApplication = Echo_Texts(std::vector<std::string>(Targets.size(), ""), Outputs);
  // With no message or other host item among the outputs, the result holds only the object's id.
  EXPECT_EQ(Run(pApplication->ID, iPump), Fmt("ID_Obj=%d", iPump));
  struct TCase {
    int32_t iAttribute;
    int iLeft;
  };
  // Every simple target is left with no value. Of the two links, iParts keeps its one link while
  // iTags loses it.
  for (const TCase& C : std::initializer_list<TCase>{
           {iNote, 0}, {iRunning, 0}, {iFlow, 0}, {iSince, 0}, {iParts, 1}, {iTags, 0}})
    EXPECT_EQ(Nb_Stored(C.iAttribute, iPump), C.iLeft) << C.iAttribute;
}

TEST_P(Model_Run, Outputs_Become_Values_Of_Their_Kind) {
  // The texts go in the order of the outputs below: text, boolean, number with a decimal comma,
  // link, a note reached through the link, and an unreadable number.
  const std::vector<std::string> Texts = {"texte", "true", "2,5", Fmt("%d<v>%d|%d", iGear, iShaft, iPump), "nouveau",
                                          "faux?"};
  TMA_Model_Application* pApplication =
      Echo_Texts(Texts, {{aiotData, {iNote}},
                         {aiotData, {iRunning}},
                         {aiotData, {iFlow}},
                         {aiotData, {iParts}},
                         {aiotData, {iParts, iPart_Note}},
                         {aiotData, {iResult}, "7"}});
  Run(pApplication->ID, iPump);
  EXPECT_EQ(Text_Of(iNote, iPump), "texte");
  auto Running = Stored(iRunning, iPump);
  ASSERT_EQ(Running->Count(), 1);
  EXPECT_TRUE(Running->As<TD_Data_Boolean>(0)->Get_Value());
  EXPECT_EQ(Number_Of(iFlow, iPump), 2.5);
  // The link text "gear<v>shaft|pump" is written as the gear–shaft link only, read back here as
  // the names "Arbre<v>Engrenage".
  EXPECT_EQ(Text_Of(iParts, iPump), "Arbre<v>Engrenage") << "the part after \"|\" left out";
  // Below the link read before the write: the parts linked then.
  EXPECT_EQ(Number_Of(iResult, iPump), 7) << "an unreadable number takes the default";
  // This second run finds the link written by the first, so the note output now reaches both
  // linked parts.
  Run(pApplication->ID, iPump);
  EXPECT_EQ(Text_Of(iPart_Note, iGear), "nouveau");
  EXPECT_EQ(Text_Of(iPart_Note, iShaft), "nouveau");
}

TEST_P(Model_Run, Items_For_The_Host) {
  // Cible is a second pump. An object output naming it makes the result carry Cible's id instead
  // of the running pump's.
  const int32_t iTarget = Add_Object("Cible", iOT_Pump);
  TMA_Model_Application* pApplication =
      Echo_Texts({"Cible", "bannière.png", "<b>x</b>", "Attention"},
                 {{aiotObject}, {aiotBanner_Path}, {aiotHTML_Code}, {aiotMessage}});
  EXPECT_EQ(Run(pApplication->ID, iPump),
            Fmt("ID_Obj=%d|sBanner_Path=bannière.png|sHTML_Code=<b>x</b>|sMsg=Attention", iTarget));
  TMA_Model_Application* pRename = Echo_Texts({"P2"}, {{aiotObject_Name}});
  // An object-name output renames the running object. The result carries the new name and the
  // renamed object's id, and the stored name changes.
  EXPECT_EQ(Run(pRename->ID, iPump), Fmt("sObject_Name=P2|ID_Object_Renamed=%d", iPump));
  EXPECT_EQ(Get_Object_Name(iPump), "P2");
}

TEST_P(Model_Run, An_XML_Output_Needs_The_Importation) {
  TMA_Model_Application* pApplication = Echo_Texts({"<XML/>"}, {{aiotXML_Flow}});
  // An output of kind aiotXML_Flow raises iEC_EDev_In_Function.
  EXPECT_EQ(Code_Of([&] { Run(pApplication->ID, iPump); }), iEC_EDev_In_Function);
}

TEST_P(Model_Run, A_Workbook_Model_Without_Its_Workbook_Raises_Before_The_Suite_Starts) {
  Store_Text(iNote, iPump, "gardée");
  TMA_Model* pModel = Add_Model(mtExcel, "Absent.xls", "Calcul", {}, {{"Note"}});
  TMA_Model_Application* pApplication = Add_Application(*pModel, eMA_Menu, iOT_Pump, {}, {{aiotData, {iNote}}});
  // A workbook model whose file is absent raises iEC_EFile_Missing, and the note target keeps its
  // earlier value: nothing was written or cleared before the error.
  EXPECT_EQ(Code_Of([&] { Run(pApplication->ID, iPump); }), iEC_EFile_Missing);
  EXPECT_EQ(Text_Of(iNote, iPump), "gardée");
}

// Each test of both fixtures runs once on each database backend.
LUMDEN_ON_BOTH_BACKENDS(Model_Run);
LUMDEN_ON_BOTH_BACKENDS(Model_Inputs);
}  // namespace
