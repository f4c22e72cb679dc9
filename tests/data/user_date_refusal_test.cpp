// A date outside years 1 to 9999 that a user gives, on each path a host
// reaches, on a new installation on the embedded file and on MariaDB:
// refused with code 10 by a message that names the attribute or the field
// the user knows and the end of the range passed, shown as a date; what was
// stored stays, in this session and in the next one.
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/log/action_log.h"
#include "data_fixture.h"
#include "foundation/installation_fixture.h"
#include "foundation/login/message_catalog.h"
#include "lumden/data_reader.h"
#include "lumden/error_codes.h"
#include "lumden/object_lifecycle.h"
#include "lumden/tasks.h"
#include "lumden/write_data.h"
#include "structure/cache/structure_cache.h"
#include "structure/users/users.h"
#include "support/administrator_steps.h"

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// 2030-06-15 12:00:00, what each date holds before the cases.
constexpr double kStored = 47649.5;

struct TEnd {
  const char* sName;
  double fValue;
  bool bBefore;  // before the range's first day, else after its last
};

const TEnd kEnds[] = {
    {"-7e5", -7e5, true},
    {"0000-12-31 12:00", -693594.5, true},
    {"10000-01-01", 2958466, false},
    {"3e6", 3e6, false},
};

// The French refusal of a date given for what ASubject names ("de la
// Caractéristique ..." or "du champ ...").
std::string Refusal(const std::string& ASubject, bool ABefore) {
  return "La date " + ASubject +
         (ABefore ? " est antérieure au 01/01/0001, premier" : " est postérieure au 31/12/9999, dernier") +
         " jour que peut prendre une date : rien n'a été modifié.";
}

// The code and the message of the coded error that the call raises (0 and ""
// when it raises none).
struct TRaised {
  int iCode = 0;
  std::string sMessage;
};
TRaised Raised_By(const std::function<void()>& ACall) {
  try {
    ACall();
  } catch (const ECoded_Error& E) {
    return {E.iError_Code, E.Message()};
  }
  return {};
}

std::string Number_Text(double AValue) {
  char sText[40];
  std::snprintf(sText, sizeof sText, "%.17g", AValue);
  return sText;
}

class User_Date_Refusal : public TOn_Both_Backends<Installation> {
 protected:
  void SetUp() override {
    Installation::SetUp();
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(Start_Session());
  }
  void TearDown() override {
    Switch_UI_Language("fr");
    Installation::TearDown();
    Unload_Data_As_The_Library();
  }

  void Start_Session() {
    LUMDEN_Unload();
    Load_Data_Layers();
    std::string sMessage;
    ASSERT_EQ(Start_As_Administrator(sDir, sAdmin_Password, sMessage), 0) << sMessage;
  }

  // A pump with a date value, a task, a log of data modifications that holds
  // the value's, and every date of the administrator at kStored.
  void Build() {
    iType = New_Administered_Type("Pompe");
    iWhen = New_Type_Attribute(iType, "Mise en service", iTD_Date_Time, true);
    std::unique_ptr<TMD_Log> pLog(Create_Log());
    pLog->Set_Name("Journal");
    pLog->Set_Log_Data_Modif(true);
    pLog->Set_Action(dbaAdd);
    pLog->Write();
    iLog = pLog->ID;
    Load_Structure();
    std::unique_ptr<TS_Object> pPump(Create_Object_In_DB("P-1", 0, iType, 0, false, -1, otNone, false, -3));
    iPump = pPump->ID;
    Write_Data_Numerical(iWhen, iPump, kStored);
    std::unique_ptr<TS_Task> pTask(Create_Task(ttNone));
    pTask->Set_Name("Tâche");
    pTask->Set_Date_Next_Execution(kStored);
    pTask->Set_Action(dbaAdd);
    pTask->Write();
    iTask = pTask->ID;
    Write_User([](TRM_User& AUser) {
      AUser.Set_Account_Expiration_Date(kStored);
      AUser.Set_Last_Connection_Date(kStored);
      AUser.Set_Last_change_Password_Date(kStored);
    });
  }

  // The administrator changed as a host changes him, then written.
  static void Write_User(const std::function<void(TRM_User&)>& AChange) {
    std::unique_ptr<TRM_User> pUser(Create_User(1));
    AChange(*pUser);
    pUser->Set_Action(dbaModif);
    pUser->Write();
  }

  // The pump's stored date value (its number, "nan" when none).
  std::string Stored_Value() const {
    std::unique_ptr<TObjectList> pValues(
        Create_OL_Data_From_Object(Get_OT_OL_Attribute(iType), iPump, false, armLeft_Link));
    return Number_Text(Get_Data_fValue(pValues.get(), iWhen, iPump, true, kNaN));
  }
  // The stored task, in a list that the caller keeps (nullptr when none).
  TS_Task* Stored_Task(std::unique_ptr<TObjectList>& AKeep) const {
    AKeep.reset(Create_OL_Task(0));
    for (TObject* p : *AKeep)
      if (auto* pTask = dynamic_cast<TS_Task*>(p); pTask && pTask->ID == iTask) return pTask;
    return nullptr;
  }
  std::string Stored_Task_Date() const {
    std::unique_ptr<TObjectList> Keep;
    TS_Task* pTask = Stored_Task(Keep);
    return pTask ? Number_Text(pTask->Get_Date_Next_Execution()) : "no task";
  }
  // The log's actions, by the reader with those bounds.
  std::string Actions_Between(double AStart, double AEnd) const {
    std::unique_ptr<TMD_Action_Exportater> pReader(Create_Action_Exporter());
    pReader->Set_ID_Log(iLog);
    pReader->Set_Date_Start(AStart);
    pReader->Set_Date_End(AEnd);
    std::unique_ptr<TObjectList> pActions(pReader->Create_OL_Action());
    return std::to_string(pActions->Count()) + " action(s)";
  }

  // A path by which a user's date reaches a statement.
  struct TPath {
    const char* sName;
    // What the refusal names.
    std::string sSubject;
    std::function<void(double)> Give;
    // What the path stores, as a text to compare.
    std::function<std::string()> Stored;
    // Clean_Log takes a date only when it is positive: one before the range
    // is no bound there.
    bool bAfter_Only = false;
    // What the next session's login writes again.
    bool bWritten_By_Login = false;
  };

  std::vector<TPath> Paths() {
    const std::string sWhen = "de la Caractéristique \"Mise en service\"";
    auto Value = [this] { return Stored_Value(); };
    // A user's dates as stored, the last connection apart: each login writes it.
    auto User_Dates = [] {
      return Number_Text(Get_User_Expiration_Date(1)) + " " + Number_Text(Get_User_Last_change_Password_Date(1));
    };
    auto Last_Connection = [] { return Number_Text(Get_Date_Last_Connection(1)); };
    auto Actions = [this] { return std::to_string(Get_Log_Nb_Actions(iLog)) + " action(s)"; };
    return {
        {"a date value through Write_Data", sWhen,
         [this](double AValue) {
           TObjectList Values;
           Add_Value<TD_Data_Date>(Values, iTD_Date_Time, iWhen, iPump)->Set_Value(AValue);
           std::string sMessage;
           Write_Data(sMessage, &Values, nullptr, true, true);
         },
         Value},
        {"a date value through its thin writer", sWhen,
         [this](double AValue) { Write_Data_Numerical(iWhen, iPump, AValue); }, Value},
        {"a date value read and written by its own Write", sWhen,
         [this](double AValue) {
           std::unique_ptr<TObjectList> pValues(
               Create_OL_Data_From_Object(Get_OT_OL_Attribute(iType), iPump, false, armLeft_Link));
           auto* pDate = dynamic_cast<TD_Data_Date*>(Get_Data(pValues.get(), iWhen, iPump, true));
           ASSERT_NE(pDate, nullptr);
           pDate->Set_Value(AValue);
           pDate->Set_Action(dbaModif);
           pDate->Write();
         },
         Value},
        {"a user's expiration date", "du champ \"Date d'expiration du compte\"",
         [](double AValue) { Write_User([AValue](TRM_User& AUser) { AUser.Set_Account_Expiration_Date(AValue); }); },
         User_Dates},
        {"a user's last connection", "du champ \"Date de dernière connexion\"",
         [](double AValue) { Write_User([AValue](TRM_User& AUser) { AUser.Set_Last_Connection_Date(AValue); }); },
         Last_Connection, false, true},
        {"a user's last password change", "du champ \"Date du dernier changement de mot de passe\"",
         [](double AValue) {
           Write_User([AValue](TRM_User& AUser) { AUser.Set_Last_change_Password_Date(AValue); });
         },
         User_Dates},
        {"a task's next execution", "du champ \"Date de prochaine exécution de la tâche\"",
         [this](double AValue) {
           std::unique_ptr<TObjectList> Keep;
           TS_Task* pTask = Stored_Task(Keep);
           ASSERT_NE(pTask, nullptr);
           pTask->Set_Date_Next_Execution(AValue);
           pTask->Set_Action(dbaModif);
           pTask->Write();
         },
         [this] { return Stored_Task_Date(); }},
        {"the log reader's start", "du champ \"Date de début des actions du journal\"",
         [this](double AValue) { Actions_Between(AValue, kNaN); }, Actions},
        {"the log reader's end", "du champ \"Date de fin des actions du journal\"",
         [this](double AValue) { Actions_Between(kNaN, AValue); }, Actions},
        {"a log's cleaning", "du champ \"Date limite du nettoyage du journal\"",
         [this](double AValue) { Clean_Log(iLog, 0, AValue); }, Actions, true},
    };
  }

  int32_t iType = 0, iWhen = 0, iPump = 0, iLog = 0, iTask = 0;
};

TEST_P(User_Date_Refusal, Each_Path_Names_What_The_Date_Was_For_And_The_End_Passed_And_Keeps_What_Was_Stored) {
  Build();
  const std::vector<TPath> Paths = this->Paths();
  std::map<std::string, std::string> Stored;
  for (const TPath& Path : Paths) Stored[Path.sName] = Path.Stored();
  ASSERT_EQ(Stored["a date value through Write_Data"], Number_Text(kStored));
  ASSERT_EQ(Stored["a task's next execution"], Number_Text(kStored));
  ASSERT_NE(Stored["a log's cleaning"], "0 action(s)");
  for (const TPath& Path : Paths)
    for (const TEnd& End : kEnds) {
      if (Path.bAfter_Only && End.bBefore) continue;
      SCOPED_TRACE(std::string(Path.sName) + ", " + End.sName);
      const TRaised Raised = Raised_By([&] { Path.Give(End.fValue); });
      EXPECT_EQ(Raised.iCode, iEC_EDate_Out_Of_Range);
      EXPECT_EQ(Raised.sMessage, Refusal(Path.sSubject, End.bBefore));
      EXPECT_EQ(Path.Stored(), Stored[Path.sName]);
    }

  // In the active language, the field's label translated too.
  Switch_UI_Language("en");
  const std::string sAfter = " is after 31/12/9999, the last day a date can take: nothing was changed.";
  EXPECT_EQ(Raised_By([this] { Write_Data_Numerical(iWhen, iPump, 3e6); }).sMessage,
            "The date of the Attribute \"Mise en service\"" + sAfter);
  EXPECT_EQ(
      Raised_By([] { Write_User([](TRM_User& AUser) { AUser.Set_Account_Expiration_Date(3e6); }); }).sMessage,
      "The date of the field \"Account expiration date\"" + sAfter);
  Switch_UI_Language("fr");

  // The next session reads what was stored before the cases.
  ASSERT_NO_FATAL_FAILURE(Start_Session());
  for (const TPath& Path : Paths) {
    if (Path.bWritten_By_Login) continue;
    EXPECT_EQ(Path.Stored(), Stored[Path.sName]) << Path.sName;
  }
}

LUMDEN_ON_BOTH_BACKENDS(User_Date_Refusal);
}  // namespace
