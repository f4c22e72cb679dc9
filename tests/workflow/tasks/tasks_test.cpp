// On both backends, against the fake server: the tasks listed for an object,
// a task's data set turned into a form, and the filled form written to the
// knowledge base and submitted.
#include <gtest/gtest.h>

#include <memory>

#include "data/lifecycle_fixture.h"
#include "data/test_structure.h"
#include "foundation/database/temp_tables.h"
#include "lumden/data_reader.h"
#include "lumden/link_values.h"
#include "lumden/workflow.h"
#include "lumden/write_data.h"
#include "platform/text/format.h"
#include "workflow_fixture.h"

namespace {
// Attribute identifiers given to Structure.Attribute in SetUp; a data set element
// "ID_Attribute_<n>" names one of them by number, so "ID_Attribute_12" refers to iLabel.
constexpr int32_t iFlag = 11;      // boolean, tracked
constexpr int32_t iLabel = 12;     // short text
constexpr int32_t iValve_Link = 13;  // link to a valve
constexpr int32_t iMass = 14;      // single value
constexpr int32_t iDate = 15;      // date
constexpr int32_t iSecret = 16;    // short text sent back hidden
// SetUp marks this attribute as inherited from iOf_B, so a form that names it is refused with code
// 294.
constexpr int32_t iInherited = 17;
constexpr int32_t iAliases = 18;   // a list
constexpr int32_t iPartners = 19;  // associative
constexpr int32_t iUnset = 20;     // short text without a stored value
// Belongs to the valve type, not the pump type, so a pump task that names "ID_Attribute_21" is
// refused with code 293.
constexpr int32_t iOf_B = 21;      // an attribute of the other type

// Builds a non-nil element whose fields are name, value, type and nil flag, which is the order
// Submitted reads them back in; the type defaults to "string".
TFake_Element E(const std::string& AName, const std::string& AValue, const std::string& AType = "string") {
  return {AName, AValue, AType, false};
}
// An element whose value is nil; its type stays "string", so the name's prefix alone decides what
// the form makes of it.
TFake_Element Nil(const std::string& AName) { return {AName, "", "string", true}; }

// Each TEST_P runs once per backend, against a fresh fake server, with a pump, a valve and a
// folder row plus an open workflow session for the user "admin".
class Tasks_On_Database : public Lifecycle_On_Database {
 protected:
  // Workflow is the top layer loaded; analysis and exchange are left out, and XML tags are turned
  // on.
  void Load_Layers() override {
    Load_Layers_Up_To<tlWorkflow>({.Without = {tlAnalysis, tlExchange}, .bXML_Tags = true});
  }
  // The base SetUp runs first; when it skips the test, nothing below may touch the database.
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    if (IsSkipped()) return;
    const int32_t iType_Source = Add_Type("Sources", 21);
    const int32_t iType_Partnership = Add_Type("Partenariats", 81);
    TTest_Structure Structure;
    Structure.Object_Type(iType_A, "Pompes");
    Structure.Object_Type(iType_B, "Vannes");
    Structure.Object_Type(iType_Source, "Sources", 21);
    Structure.Object_Type(iType_Partnership, "Partenariats", 81);
    // Link type 3 runs from pumps to valves; iValve_Link uses it, and a submitted link shows up as
    // a row of Lien with ID_Type_Lien = 3.
    Structure.Link_Type(3, iType_A, iType_B, false, true);
    // A partnership holds a pump (its left link) and a valve (its right one).
    Structure.Link_Type(4, iType_Partnership, iType_A, false, true, true);
    Structure.Link_Type(5, iType_Partnership, iType_B, false, true, true);
    // The partnership's own attributes follow link types 4 and 5, which gives the associative
    // attribute iPartners a type to point to.
    Structure.Attribute(30, iType_Partnership, 121, "Pompe", 4);
    Structure.Attribute(31, iType_Partnership, 121, "Vanne", 5);
    // Tracked, so writing this value adds exactly one MD_Tracking row, which the submission test
    // counts.
    Structure.Attribute(iFlag, iType_A, 1, "En service")->bTracking = true;
    Structure.Attribute(iLabel, iType_A, 3, "Libellé");
    Structure.Attribute(iValve_Link, iType_A, 121, "Vanne", 3);
    Structure.Attribute(iMass, iType_A, 50, "Masse");
    Structure.Attribute(iDate, iType_A, 80, "Révision");
    Structure.Attribute(iSecret, iType_A, 3, "Code");
    TS_Attribute* pInherited = Structure.Attribute(iInherited, iType_A, 3, "Diamètre de la vanne", 3);
    pInherited->bInherited = true;
    pInherited->ID_Attribute_Inheritage = iOf_B;
    // A list attribute; a form that names it, even as hidden, is refused with code 295.
    Structure.Attribute(iAliases, iType_A, 3, "Alias")->bList = true;
    // Type 122, associative through link type 4; a form that names it is refused with code 296.
    Structure.Attribute(iPartners, iType_A, 122, "Partenaires", 4);
    // No value is ever written for this attribute, so its form entry has no value and its hidden
    // element is left out of submissions.
    Structure.Attribute(iUnset, iType_A, 3, "Remarque");
    Structure.Attribute(iOf_B, iType_B, 3, "Diamètre");
    Structure.Install();
    // Gives each attribute a row of Propriete_Entite under its type, keyed by the identifier that
    // the Donnee_ counts below filter on.
    for (int32_t iID : {iFlag, iLabel, iValve_Link, iMass, iDate, iSecret, iInherited, iAliases, iPartners, iUnset})
      Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite) VALUES (%d, 'a', %d)", iID,
                  iType_A));
    Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite) VALUES (%d, 'b', %d)", iOf_B,
                iType_B));
    // The folder row is created with different arguments; the first test expects no task and no
    // selectTasks request for it.
    iPump = Add_Row("Pompe", "NULL", iType_A, 0);
    iValve = Add_Row("Vanne", "NULL", iType_B, 0);
    iFolder = Add_Row("Dossier", "NULL", iType_A, 1, true);
    Create_User_Temp_Tables();
    Foundation_State().Preferences.Values.iNb_MA_Max_Loops = 5;
    // The settings point at the fake server, so every TaskWS call below reaches Server and is
    // recorded there.
    Configure_Workflow(Server.URL());
    Quick_Time_Outs();
    // Sleeps are recorded instead of waited. After a successful submit the list must hold one
    // Get_WF_Sleep_Duration(); after a refused one it must stay empty.
    Workflow_State().Sleep = [this](int32_t AMilliseconds) { Sleeps.push_back(AMilliseconds); };
    // The login is the value the selectTasks criteria send as TASK__ASSIGNED_TO.
    TLogin_User User;
    User.ID = 1;
    User.sLogin = "admin";
    Login_State().Active_User = User;
    // The session is opened last, once the settings and the active user are in place.
    Open_WF_Session();
  }
  // The user is cleared before the base TearDown.
  void TearDown() override {
    Login_State().Active_User.reset();
    Lifecycle_On_Database::TearDown();
  }

  // The task T-1 of the pump with that data set, initialised.
  std::unique_ptr<TWF_Task> Task_Of(std::vector<TFake_Element> AData_Set, const std::string& ALabel = "Valider") {
    // Replaces the server's whole task list with the single task T-1, so each call starts from
    // this data set only.
    Server.Tasks = {{"T-1", ALabel, std::move(AData_Set)}};
    // Creating the task fetches it and its data set (getTask, then getDataSet) and builds the
    // form; a coded error escapes from here when an element cannot be held.
    return std::unique_ptr<TWF_Task>(Create_WF_Task(iType_A, iPump, "T-1"));
  }
  // "id:name:TD" of each attribute.
  static std::string Attributes(TObjectList* AList) {
    std::string s;
    for (TObject* p : *AList) {
      auto* pAttribute = static_cast<TS_Attribute*>(p);
      // Entries are separated by single spaces with no leading space; the parameter "bOk" at
      // position 1 gives "-1:Ok:1", and iLabel gives "12:Libellé:3".
      s += Fmt("%s%d:%s:%d", s.empty() ? "" : " ", pAttribute->ID, pAttribute->sName, pAttribute->TD);
    }
    return s;
  }
  // "attribute=value" of each value.
  static std::string Values(TObjectList* AList) {
    std::string s;
    for (TObject* p : *AList) {
      auto* pData = static_cast<TD_Data*>(p);
      std::string sValue;
      // Decimals print with %g from Get_Min, so 1.5 gives "1.5" and 3 gives "3"; any other data
      // type prints as "<id>=" with an empty value.
      if (auto* b = dynamic_cast<TD_Data_Boolean*>(pData)) sValue = b->Get_Value() ? "true" : "false";
      else if (auto* t = dynamic_cast<TD_Data_String*>(pData)) sValue = t->Get_Value();
      else if (auto* d = dynamic_cast<TD_Data_Decimal*>(pData)) sValue = Fmt("%g", d->Get_Min());
      s += Fmt("%s%d=%s", s.empty() ? "" : " ", pData->ID_Attribute, sValue);
    }
    return s;
  }
  // The data sets submitted: "name:type:value" of each element, "nil" for a nil value.
  std::vector<std::string> Submitted() const {
    std::vector<std::string> Result;
    // One string for each submit request, built from its "in2" items; a submit that carries no
    // items gives "".
    for (const auto& Items : Server.Sent_Items("submit", "in2")) {
      std::string s;
      for (const auto& Fields : Items) {
        std::string sName, sValue;
        for (const TFake_Element& F : Fields) {
          if (F.sName == "name") sName = F.sValue;
          // A nil value gives "nil"; otherwise the sent type goes before the value, as in
          // "boolean:true".
          if (F.sName == "value") sValue = F.bNil ? "nil" : F.sType + ":" + F.sValue;
        }
        s += (s.empty() ? "" : " ") + sName + "=" + sValue;
      }
      Result.push_back(s);
    }
    return Result;
  }
  // The TaskWS operations in the order the server received them, such as getTask, getDataSet,
  // lock, submit.
  std::vector<std::string> Operations() const {
    std::vector<std::string> Result;
    for (const TFake_Request& R : Server.Requests())
      if (R.sService == "TaskWS") Result.push_back(R.sOperation);
    return Result;
  }

  TFake_Workflow_Server Server;
  std::vector<int32_t> Sleeps;
  int32_t iPump = 0, iValve = 0, iFolder = 0;
};

// The list keeps the server's order: T-2 comes first even though T-1 sorts lower.
TEST_P(Tasks_On_Database, The_Active_Tasks_Of_The_User_For_An_Object_In_The_Servers_Order) {
  Server.Tasks = {{"T-2", "Relire", {E("sMsg", "x")}}, {"T-1", "Valider", {}}};
  std::unique_ptr<TObjectList> Tasks(Create_OL_WF_Task_Filtered(iType_A, iPump));
  ASSERT_EQ(Tasks->Count(), 2);
  const char* sIDs[] = {"T-2", "T-1"};
  const char* sNames[] = {"Relire", "Valider"};
  for (int i = 0; i < 2; ++i) {
    auto* pTask = Tasks->As<TWF_Task>(i);
    EXPECT_EQ(pTask->Get_ID(), sIDs[i]);
    EXPECT_EQ(pTask->Get_Name(), sNames[i]);
    // A listed task stays undefined with an empty form, because the listing asks for no data set
    // (no getDataSet request).
    EXPECT_EQ(pTask->Get_Type(), wfttUndefined);
    EXPECT_TRUE(pTask->Get_OL_Attribute_Form()->Empty());
    EXPECT_EQ(pTask->ID_Object, iPump);
  }
  EXPECT_TRUE(Server.Requests_Of("getDataSet").empty());
  const auto Sent = Server.Sent_Items("selectTasks", "in1");
  ASSERT_EQ(Sent.size(), 1u);
  std::vector<std::string> Criteria;
  for (const auto& Fields : Sent[0]) {
    std::string s;
    for (const TFake_Element& F : Fields) s += (s.empty() ? "" : " ") + F.sValue;
    Criteria.push_back(s);
  }
  // Three criteria: the active user's login, the object's identifier as the process instance's
  // custom attribute name, and the active state.
  EXPECT_EQ(Criteria, (std::vector<std::string>{"TASK__ASSIGNED_TO EQ admin",
                                                "TASK__PROCESS_INSTANCE_CUSTOM_ATTRIBUTE_NAMES EQ " + Str(iPump),
                                                "TASK__STATE EQ ACTIVE"}));

  // A folder, no active user, no session: an empty list, and nothing asked.
  struct TCase {
    const char* sName;
    std::function<void()> Prepare;
    int32_t iObject;
  };
  // The cases run in order and their Prepare steps add up: "no session" also has no active user.
  // Each case must leave the selectTasks count at the first test's single request.
  const TCase Cases[] = {
      {"a folder", [] {}, iFolder},
      {"no active user", [] { Login_State().Active_User.reset(); }, iPump},
      {"no session", [] { Close_WF_Session(); }, iPump},
  };
  for (const TCase& Case : Cases) {
    Case.Prepare();
    std::unique_ptr<TObjectList> None(Create_OL_WF_Task_Filtered(iType_A, Case.iObject));
    EXPECT_TRUE(None->Empty()) << Case.sName;
    EXPECT_EQ(Server.Requests_Of("selectTasks").size(), 1u) << Case.sName;
  }
}

TEST_P(Tasks_On_Database, Each_Element_Takes_Its_Place_In_The_Form) {
  // Stored values for the label and the secret, so the forms show them as values.
  Write_Data_String(iLabel, iPump, "P-100");
  Write_Data_String(iSecret, iPump, "caché");
  struct TCase {
    TFake_Element Element;
    TWF_Task_Type iType;
    const char* sForm;
    const char* sForm_Values;
    const char* sHidden;
    const char* sHidden_Values;
  };
  // The name's first letter picks the type: b gives 1 (boolean), s gives 3 (text), f and i give 50
  // (single value). "bOk" makes a yes/no task and "sMsg" a message task. Any other accepted
  // element makes a form. A task with only hidden or ignored elements is a validation.
  const TCase Cases[] = {
      {E("bOk", "true", "boolean"), wfttYesNo, "-1:Ok:1", "-1=true", "", ""},
      {E("sMsg", "Bonjour"), wfttMessage, "-1:Msg:3", "-1=Bonjour", "", ""},
      {E("sOther", "x"), wfttForm, "-1:Other:3", "-1=x", "", ""},
      {E("fRate", "1.5"), wfttForm, "-1:Rate:50", "-1=1.5", "", ""},
      {E("iCount", "3", "int"), wfttForm, "-1:Count:50", "-1=3", "", ""},
      {E("ID_Attribute_12", ""), wfttForm, "12:Libellé:3", "12=P-100", "", ""},
      {E("id_attribute-12", ""), wfttForm, "12:Libellé:3", "12=P-100", "", ""},
      {E("ID_Attribute_20", ""), wfttForm, "20:Remarque:3", "", "", ""},
      {E("ID_Attribute_Hidden_16", ""), wfttValidation, "", "", "16:Code:3", "16=caché"},
      {E("xyzqzFormData", "x"), wfttValidation, "", "", "", ""},
      {E("customAttributeKeys", "x"), wfttValidation, "", "", "", ""},
      {E("Zfoo", "x"), wfttValidation, "", "", "", ""},
      {Nil("sNothing"), wfttForm, "-1:Nothing:3", "", "", ""},
      {Nil("sMsg"), wfttMessage, "-1:Msg:3", "", "", ""},
  };
  for (const TCase& Case : Cases) {
    // The element at position 1, after an ignored one.
    std::unique_ptr<TWF_Task> pTask = Task_Of({E("customAttributeValues", "k"), Case.Element});
    const std::string sCase = Case.Element.sName;
    EXPECT_EQ(pTask->Get_Type(), Case.iType) << sCase;
    EXPECT_EQ(Attributes(pTask->Get_OL_Attribute_Form()), Case.sForm) << sCase;
    EXPECT_EQ(Values(pTask->Get_OL_Data_Form()), Case.sForm_Values) << sCase;
    EXPECT_EQ(Attributes(pTask->OL_Attribute_Hidden.get()), Case.sHidden) << sCase;
    EXPECT_EQ(Values(pTask->OL_Data_Hidden.get()), Case.sHidden_Values) << sCase;
    for (TObject* p : *pTask->OL_Attribute) {
      auto* pAttribute = static_cast<TS_Attribute*>(p);
      // Every attribute of the task can be modified. Parameters, the identifiers below 1, have -1
      // as their parent.
      EXPECT_EQ(pAttribute->Get_Right(), dbrModif) << sCase;
      if (pAttribute->ID < 1) {
        EXPECT_EQ(pAttribute->ID_Parent, -1) << sCase;
      }
    }
    if (Case.iType == wfttMessage) {
      // The message is the sMsg value, and it is empty when that value is nil.
      EXPECT_EQ(pTask->Get_Message(), Case.sForm_Values[0] ? "Bonjour" : "") << sCase;
    }
  }
  // The form's attributes by identifier, every value owned once, parameters' values first.
  std::unique_ptr<TWF_Task> pTask = Task_Of({E("ID_Attribute_Hidden_16", ""), E("ID_Attribute_12", ""),
                                             E("sComment", "c"), E("bOk", "1"), E("ID_Attribute_16", "")});
  // Positions give sComment -2 and bOk -3. The form lists its attributes sorted by identifier, and
  // ID_Attribute_16 appears there once.
  EXPECT_EQ(Attributes(pTask->Get_OL_Attribute_Form()), "-3:Ok:1 -2:Comment:3 12:Libellé:3 16:Code:3");
  EXPECT_EQ(Values(pTask->OL_Data.get()), "-3=true -2=c 12=P-100 16=caché");
  // The form's values put the parameters first, in data set order, then the real attributes.
  EXPECT_EQ(Values(pTask->Get_OL_Data_Form()), "-2=c -3=true 12=P-100 16=caché");
  EXPECT_EQ(pTask->OL_Attribute->Count(), 5);
  EXPECT_EQ(pTask->Get_Type(), wfttForm);
  // Every getTask is followed by its own getDataSet, including the ones inside the case loop.
  EXPECT_EQ(Server.Requests_Of("getTask").size(), Server.Requests_Of("getDataSet").size());
}

// Each case checks the error code and a piece of the message; the empty piece for 3331 matches any
// message.
TEST_P(Tasks_On_Database, An_Element_The_Form_Cannot_Hold_Raises_Its_Code) {
  struct TCase {
    TFake_Element Element;
    int iCode;
    const char* sMessage;
  };
  const TCase Cases[] = {
      {E("ID_Attribute_12a", ""), 292,
       "\"ID_Attribute_12a\" : cet élément de la tâche \"Valider\" n'est pas correctement formaté (\"12a\" n'est "
       "pas un entier)."},
      {E("ID_Attribute_21", ""), 293,
       "\"ID_Attribute_21\": cet élément de la tâche \"Valider\" tente d'utiliser la Caractéristique \"Diamètre\" "
       "qui n'appartient pas au Type d'Entités \"Pompes\"."},
      {E("ID_Attribute_17", ""), 294, "non autorisée car héritée."},
      {E("ID_Attribute_Hidden_18", ""), 295, "non autorisée car de type liste."},
      {E("ID_Attribute_19", ""), 296, "non autorisée car associative."},
      {E("ID_Attribute_999", ""), 3331, ""},
      {E("sNote", "3", "int"), 299, "\"sNote\""},
      {E("bOk", "maybe"), 300, "\"bOk\""},
      {E("fRate", "abc"), 301, "\"fRate\""},
  };
  for (const TCase& Case : Cases) {
    try {
      Task_Of({Case.Element});
      // Reached only when Task_Of did not throw.
      ADD_FAILURE() << Case.Element.sName << ": no error";
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, Case.iCode) << Case.Element.sName;
      EXPECT_NE(E.Message().find(Case.sMessage), std::string::npos) << E.Message();
    }
  }
  std::unique_ptr<TWF_Task> pForm = Task_Of({E("sOther", "x")});
  // Get_Message on a task that is not a message raises 3343. The second call checks the message
  // text.
  EXPECT_EQ(WF_Error_Code_Of([&] { pForm->Get_Message(); }), 3343);
  try {
    pForm->Get_Message();
  } catch (const ECoded_Error& E) {
    EXPECT_EQ(E.Message(), "Get_Message: This task is not a message task.");
  }
}

TEST_P(Tasks_On_Database, A_Filled_Form_Is_Written_Then_Locked_And_Submitted) {
  Write_Data_String(iLabel, iPump, "ancien");
  Write_Data_String(iSecret, iPump, "caché");
  // The tracking baseline is taken before the submit, so only the tracked flag's new row is
  // counted.
  const int iTracking = Count("MD_Tracking");
  std::unique_ptr<TWF_Task> pTask =
      Task_Of({E("bOk", "false", "boolean"), E("sComment", ""), E("iCount", "2", "int"), E("ID_Attribute_11", ""),
               E("ID_Attribute_12", ""), E("ID_Attribute_13", ""), E("ID_Attribute_14", ""), E("ID_Attribute_15", ""),
               E("ID_Attribute_Hidden_16", ""), E("ID_Attribute_Hidden_20", "")});
  ASSERT_EQ(pTask->Get_Type(), wfttForm);
  TObjectList Filled(true);
  // With bOk at position 0, sComment at 1 and iCount at 2, the parameters are attributes 0, -1 and
  // -2. They are given object 0 here.
  Add_Value<TD_Data_Boolean>(Filled, 1, 0, 0)->Set_Value(true);
  Add_Value<TD_Data_String>(Filled, 3, -1, 0)->Set_Value("fin");
  Add_Value<TD_Data_Decimal>(Filled, 50, -2, 0)->Set_Min(5);
  Add_Value<TD_Data_Boolean>(Filled, 1, iFlag, iPump)->Set_Value(true);
  Filled.Add(Create_Data_Link(iValve_Link, iPump, Str(iValve), false));
  Add_Value<TD_Data_Decimal>(Filled, 50, iMass, iPump)->Set_Min(2.5);
  Add_Value<TD_Data_Date>(Filled, 80, iDate, iPump)->Set_Value(45000.5);
  // The stored label, marked for deletion.
  TD_Data* pLabel = Get_Data(pTask->Get_OL_Data_Form(), iLabel, iPump, false);
  ASSERT_NE(pLabel, nullptr);
  TD_Data* pDeleted = static_cast<TD_Data*>(pLabel->Copy());
  pDeleted->Set_Action(dbaDel);
  Filled.Add(pDeleted);

  // The text Submit returns names the task's object.
  EXPECT_EQ(pTask->Submit(&Filled), "ID_Obj=" + Str(iPump));
  // Sent in the data set's order: iCount goes out as double:5 even though its element was an int.
  // The deleted label, and hidden 20 with no stored value, are left out. Hidden 16 carries its
  // stored value.
  EXPECT_EQ(Submitted(), (std::vector<std::string>{
                             "bOk=boolean:true sComment=string:fin iCount=double:5 ID_Attribute_11=boolean:true "
                             "ID_Attribute_13=int:" + Str(iValve) + " ID_Attribute_14=double:2.5 "
                             "ID_Attribute_15=double:45000.5 ID_Attribute_Hidden_16=string:caché"}));
  // Task creation sent getTask and getDataSet; Submit sends lock before submit.
  EXPECT_EQ(Operations(), (std::vector<std::string>{"getTask", "getDataSet", "lock", "submit"}));
  EXPECT_EQ(Sleeps, std::vector<int32_t>{Get_WF_Sleep_Duration()});
  // Real values written, the tracked one with its tracking row; the deleted label gone; parameters not written.
  EXPECT_EQ(Count("Donnee_Booleen", Fmt("ID_Propriete_Entite = %d AND ID_Entite = %d", iFlag, iPump)), 1);
  EXPECT_EQ(Count("Lien", "ID_Type_Lien = 3"), 1);
  EXPECT_EQ(Count("Donnee_Point", Fmt("ID_Propriete_Entite = %d", iMass)), 1);
  EXPECT_EQ(Count("Donnee_Date", Fmt("ID_Propriete_Entite = %d", iDate)), 1);
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Propriete_Entite = %d", iLabel)), 0);
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Propriete_Entite = %d", iSecret)), 1);
  EXPECT_EQ(Count("Donnee_Booleen", "ID_Propriete_Entite < 1"), 0);
  EXPECT_EQ(Count("MD_Tracking"), iTracking + 1);
  // Every value of the list now names the task's object.
  for (TObject* p : Filled) EXPECT_EQ(static_cast<TD_Data*>(p)->ID_Object, iPump);

  // A write whose text names the object already gets no second entry.
  sModel_Result = "ID_Obj=" + Str(iPump) + "|fait";
  TObjectList Again(true);
  Add_Value<TD_Data_Boolean>(Again, 1, iFlag, iPump)->Set_Value(false);
  EXPECT_EQ(pTask->Submit(&Again), "ID_Obj=" + Str(iPump) + "|fait");
  // A value of an attribute outside the form is refused before anything is written or sent.
  TObjectList Stray(true);
  Add_Value<TD_Data_String>(Stray, 3, iUnset, iPump)->Set_Value("égaré");
  // iUnset is not in this form, so 4095 is raised. Nothing is written, and the submit count stays
  // at the two earlier submits.
  EXPECT_EQ(WF_Error_Code_Of([&] { pTask->Submit(&Stray); }), 4095);
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Propriete_Entite = %d", iUnset)), 0);
  EXPECT_EQ(Server.Requests_Of("submit").size(), 2u);
}

TEST_P(Tasks_On_Database, A_Validation_Sends_Nothing_And_A_Yes_Or_No_Sends_Its_Answer) {
  std::unique_ptr<TWF_Task> pValidation = Task_Of({E("xyzqzFormData", "<form/>")});
  ASSERT_EQ(pValidation->Get_Type(), wfttValidation);
  const int iRows = Count("Donnee_Booleen") + Count("Donnee_Chaine") + Count("MD_Tracking");
  // A validation called with no list sends a submit with no items (the "" below). It writes
  // nothing and makes no model call.
  EXPECT_EQ(pValidation->Submit(), "ID_Obj=" + Str(iPump));
  EXPECT_TRUE(Model_Calls.empty());
  EXPECT_EQ(Count("Donnee_Booleen") + Count("Donnee_Chaine") + Count("MD_Tracking"), iRows);

  std::unique_ptr<TWF_Task> pYes_No = Task_Of({E("ID_Attribute_Hidden_20", ""), Nil("bApproved")}, "Approuver");
  ASSERT_EQ(pYes_No->Get_Type(), wfttYesNo);
  // The answer is sent under the nil element's name as a boolean. Hidden 20 has no stored value
  // and is not sent.
  pYes_No->Submit(true);
  EXPECT_EQ(Submitted(), (std::vector<std::string>{"", "bApproved=boolean:true"}));
  // No yes or no without an attribute to answer.
  EXPECT_EQ(WF_Error_Code_Of([&] { pValidation->Submit(false); }), 4095);
}

TEST_P(Tasks_On_Database, A_Refused_Submission_Unlocks_The_Task_And_Keeps_The_Written_Values) {
  std::unique_ptr<TWF_Task> pTask = Task_Of({E("ID_Attribute_11", "")}, "Contrôler");
  struct TCase {
    const char* sRefused;
    std::vector<std::string> Operations;
  };
  const TCase Cases[] = {
      {"submit", {"lock", "submit", "unlock"}},
      {"lock", {"lock"}},
  };
  for (const TCase& Case : Cases) {
    // The fault applies only to the named operation. A refused submit is followed by unlock; a
    // refused lock stops there.
    Server.Faults = {{Case.sRefused, "BUSY"}};
    const size_t iBefore = Operations().size();
    TObjectList Filled(true);
    // The written flag is true in the first case and false in the second. The row count stays at 1
    // both times, because the value is written before the lock and kept after the refusal.
    Add_Value<TD_Data_Boolean>(Filled, 1, iFlag, iPump)->Set_Value(std::string(Case.sRefused) == "submit");
    try {
      pTask->Submit(&Filled);
      ADD_FAILURE() << Case.sRefused << ": submitted";
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, 297) << Case.sRefused;
      EXPECT_NE(E.Message().find("soumission de la tâche \"Contrôler\""), std::string::npos) << E.Message();
      EXPECT_NE(E.Message().find("refused by the fake server"), std::string::npos) << E.Message();
    }
    const std::vector<std::string> All = Operations();
    EXPECT_EQ(std::vector<std::string>(All.begin() + static_cast<std::ptrdiff_t>(iBefore), All.end()),
              Case.Operations)
        << Case.sRefused;
    EXPECT_EQ(Count("Donnee_Booleen", Fmt("ID_Propriete_Entite = %d", iFlag)), 1) << Case.sRefused;
    // No sleep follows a refused submission.
    EXPECT_TRUE(Sleeps.empty()) << Case.sRefused;
  }
}

TEST_P(Tasks_On_Database, A_Text_That_XML_Cannot_Carry_Is_Refused_Before_Anything_Is_Written_Or_Sent) {
  std::unique_ptr<TWF_Task> pTask =
      Task_Of({E("ID_Attribute_11", ""), E("sComment", ""), E("ID_Attribute_12", "")}, "Contrôler");
  ASSERT_EQ(pTask->Get_Type(), wfttForm);
  struct TCase {
    const char* sName;
    std::string sText;
    bool bIn_Parameter;   // else in the label, a real attribute
    const char* sCause;   // how the message names what XML 1.0 cannot carry
  };
  const TCase Cases[] = {
      {"U+0001 in a value", "a\x01" "b", false, "U+0001"},
      {"U+0008 in a parameter", "a\x08" "b", true, "U+0008"},
      {"U+001F in a value", "a\x1F" "b", false, "U+001F"},
      {"U+FFFE in a value", "a\xEF\xBF\xBE" "b", false, "U+FFFE"},
      {"a lone surrogate in a parameter", "a\xED\xA0\x80" "b", true, "0xED"},
  };
  const size_t iRequests = Server.Requests().size();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.sName);
    TObjectList Filled(true);
    // The parameter at position 1 is sComment, so it gets -1. The text goes either there or into
    // the label at position 2.
    Add_Value<TD_Data_String>(Filled, 3, -1, 0)->Set_Value(C.bIn_Parameter ? C.sText : "fin");
    Add_Value<TD_Data_Boolean>(Filled, 1, iFlag, iPump)->Set_Value(true);
    Add_Value<TD_Data_String>(Filled, 3, iLabel, iPump)->Set_Value(C.bIn_Parameter ? "net" : C.sText);
    try {
      pTask->Submit(&Filled);
      ADD_FAILURE() << "submitted";
    } catch (const ECoded_Error& Error) {
      EXPECT_EQ(Error.iError_Code, 297);
      const std::string sMessage = Error.Message();
      EXPECT_NE(sMessage.find("soumission de la tâche \"Contrôler\""), std::string::npos) << sMessage;
      // The message names the element that holds the text: the parameter, or ID_Attribute_12 for
      // the label.
      EXPECT_NE(sMessage.find(C.bIn_Parameter ? "\"sComment\"" : "\"ID_Attribute_12\""), std::string::npos)
          << sMessage;
      EXPECT_NE(sMessage.find(C.sCause), std::string::npos) << sMessage;
    }
    // Nothing written, nothing sent: not even the lock.
    EXPECT_EQ(Count("Donnee_Booleen", Fmt("ID_Propriete_Entite = %d", iFlag)), 0);
    EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Propriete_Entite = %d", iLabel)), 0);
    // The text is checked before anything is written or locked, so the server receives no request
    // at all.
    EXPECT_EQ(Server.Requests().size(), iRequests);
  }
  // The same form with texts XML carries goes through.
  TObjectList Filled(true);
  // Tab, CR LF and these multi-byte UTF-8 sequences are all characters XML 1.0 can carry, so this
  // submission goes through.
  Add_Value<TD_Data_String>(Filled, 3, -1, 0)->Set_Value("tab\tand line\r\nbreak \xEF\xBF\xBD");
  Add_Value<TD_Data_String>(Filled, 3, iLabel, iPump)->Set_Value("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80");
  pTask->Submit(&Filled);
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Propriete_Entite = %d", iLabel)), 1);
  EXPECT_EQ(Server.Requests_Of("submit").size(), 1u);
}

// Instantiates the parameterised suite, so every TEST_P above runs on both backends.
LUMDEN_ON_BOTH_BACKENDS(Tasks_On_Database);
}  // namespace
