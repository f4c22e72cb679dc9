// Reading a log through filters, incrementally, and its text export.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "action_log_fixture.h"
#include "platform/text/date_time.h"
#include "platform/files/text_file.h"
#include "support/temp_folder.h"

namespace {
// Setting a date bound to NaN clears it: the "bounds removed" case below ends with no date
// condition and all five actions.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Keeps the list's order and casts each entry to TMD_Action, so the list must hold only actions.
std::vector<int32_t> IDs_Of(const TObjectList& AList) {
  std::vector<int32_t> v;
  for (TObject* p : AList) v.push_back(static_cast<TMD_Action*>(p)->ID);
  return v;
}

// Delimited text as RFC 4180 reads it: quoted fields may hold the separator,
// doubled quotes and line breaks; records end with CR LF.
std::vector<std::vector<std::string>> Read_Delimited(const std::string& AText, char ASeparator) {
  // Starts with one record holding one empty field. A separator opens a new field and CR LF opens
  // a new record, so the text's final CR LF leaves an empty record behind. Example:
  // "a;\"b\"\"c\"\r\n" gives [["a", "b\"c"]]. A lone LF, or CR without LF, stays inside the field
  // even when unquoted.
  std::vector<std::vector<std::string>> vRecords(1, std::vector<std::string>(1));
  bool bQuoted = false;
  for (size_t i = 0; i < AText.size(); ++i) {
    const char c = AText[i];
    // Taken afresh on each character, because emplace_back on a separator or a record end may move
    // the vectors.
    std::string& sField = vRecords.back().back();
    if (bQuoted) {
      if (c != '"') sField += c;
      else if (i + 1 < AText.size() && AText[i + 1] == '"') sField += AText[++i];
      else bQuoted = false;
    } else if (c == '"') {
      // A quote anywhere outside quoting starts quoting, even in the middle of a field.
      bQuoted = true;
    } else if (c == ASeparator) {
      vRecords.back().emplace_back();
    } else if (c == '\r' && i + 1 < AText.size() && AText[i + 1] == '\n') {
      ++i;
      vRecords.emplace_back(1);
    } else {
      sField += c;
    }
  }
  vRecords.pop_back();  // after the last CR LF
  return vRecords;
}

// Each test reads through a reader set to the "Usage" log only, so the row written to the other
// log must never appear.
class Action_Exporter_Test : public Action_Log_On_Database {
 protected:
  // The log's five rows, by position, are: 0 add, code -3, object 60, Jan 1; 1 modif, code -1,
  // object 1, Jan 2; 2 browsing, code -3, no object, Jan 3; 3 MCS, code -18, object 4, Jan 4; 4
  // browsing, code -3, object 60, Jan 5. The cases below select by these positions.
  void SetUp() override {
    Action_Log_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    iLog = Add_Log("Usage", false, false, true);
    const int32_t iOther = Add_Log("Other", false, false, true);
    Add_Row(iLog, latAdd, -3, "60", lacTree_Object, "2026-01-01 10:00:00", "");
    Add_Row(iOther, latAdd, -3, "60", lacTree_Object, "2026-01-01 11:00:00", "");
    Add_Row(iLog, latModif, -1, "1", lacAdministration, "2026-01-02 10:00:00", "");
    Add_Row(iLog, latBrowsing, -3, "NULL", lacBV, "2026-01-03 10:00:00", "");
    Add_Row(iLog, latMCS, -18, "4", lacMCS_Panel, "2026-01-04 10:00:00", "");
    Add_Row(iLog, latBrowsing, -3, "60", lacTV, "2026-01-05 10:00:00", "");
    vIDs = Read(*Reader());
  }

  // A fresh reader with no filters, so a filter set in one case never carries into the next.
  std::unique_ptr<TMD_Action_Exportater> Reader() {
    std::unique_ptr<TMD_Action_Exportater> p(Create_Action_Exporter());
    p->Set_ID_Log(iLog);
    return p;
  }
  // The identifiers of the log's actions at these positions.
  std::vector<int32_t> At(std::vector<int> APositions) const {
    std::vector<int32_t> v;
    for (int i : APositions) v.push_back(vIDs[static_cast<size_t>(i)]);
    return v;
  }
  static std::vector<int32_t> Read(TMD_Action_Exportater& AReader) {
    std::unique_ptr<TObjectList> Actions(AReader.Create_OL_Action());
    return IDs_Of(*Actions);
  }

  int32_t iLog = 0;
  std::vector<int32_t> vIDs;  // the log's five actions, in order
};

TEST_P(Action_Exporter_Test, Without_Filters_A_Reader_Lists_Every_Action_Of_Its_Log_In_Order) {
  ASSERT_EQ(vIDs.size(), 5u);
  EXPECT_TRUE(std::is_sorted(vIDs.begin(), vIDs.end()));
  auto p = Reader();
  EXPECT_EQ(Action_Condition(*p), "WHERE MD_Action.ID_MD_Log = :pID_Log ");
  EXPECT_TRUE(std::isinf(p->fDate_Start) && p->fDate_Start < 0);
  EXPECT_TRUE(std::isinf(p->fDate_End) && p->fDate_End > 0);
}

TEST_P(Action_Exporter_Test, Filters_Select_Their_Actions) {
  struct TCase {
    const char* sName;
    void (*Filter)(TMD_Action_Exportater&);
    const char* sCondition;  // after the log's
    std::vector<int> vPositions;
  };
  // One value of a filter gives "=" and several give IN with numbered parameters. A code added
  // twice is listed once. EncodeDate gives midnight, so the Jan 4 10:00 action lies past the end
  // bound and the date case keeps positions 1 and 2 only.
  const TCase Cases[] = {
      {"one type", [](TMD_Action_Exportater& R) { R.Add_Type(latBrowsing); }, "AND MD_Action.iType = :pLAT1 ",
       {2, 4}},
      {"two types", [](TMD_Action_Exportater& R) { R.Add_Type(latMCS); R.Add_Type(latAdd); },
       "AND MD_Action.iType IN (:pLAT1,:pLAT2) ", {0, 3}},
      {"contexts", [](TMD_Action_Exportater& R) { R.Add_Context(lacTV); R.Add_Context(lacBV); },
       "AND MD_Action.iContext IN (:pLAC1,:pLAC2) ", {2, 4}},
      {"codes, each once", [](TMD_Action_Exportater& R) { R.Add_TD_Object(-18); R.Add_TD_Object(-1); R.Add_TD_Object(-18); },
       "AND MD_Action.TD_Object IN (:pTD1,:pTD2) ", {1, 3}},
      {"dates", [](TMD_Action_Exportater& R) {
         R.Set_Date_Start(EncodeDate(2026, 1, 2));
         R.Set_Date_End(EncodeDate(2026, 1, 4));
       },
       "AND MD_Action.fDate >= :pDate_Start AND MD_Action.fDate <= :pDate_End ", {1, 2}},
      {"bounds removed", [](TMD_Action_Exportater& R) {
         R.Set_Date_Start(EncodeDate(2026, 1, 2));
         R.Set_Date_End(EncodeDate(2026, 1, 4));
         R.Set_Date_Start(NaN);
         R.Set_Date_End(NaN);
       },
       "", {0, 1, 2, 3, 4}},
      {"type, context and code", [](TMD_Action_Exportater& R) {
         R.Add_Type(latBrowsing);
         R.Add_Context(lacTV);
         R.Add_TD_Object(-3);
       },
       "AND MD_Action.iType = :pLAT1 AND MD_Action.iContext = :pLAC1 AND MD_Action.TD_Object = :pTD1 ", {4}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    auto p = Reader();
    Case.Filter(*p);
    EXPECT_EQ(Action_Condition(*p), std::string("WHERE MD_Action.ID_MD_Log = :pID_Log ") + Case.sCondition);
    EXPECT_EQ(Read(*p), At(Case.vPositions));
  }
  // Error_Code_Of returns a non-zero code here, so Add_Type raises for the value 12.
  EXPECT_NE(Error_Code_Of([this] { Reader()->Add_Type(static_cast<TLog_Action_Type>(12)); }), 0);
}

TEST_P(Action_Exporter_Test, A_Reader_Started_After_The_Last_Action_Read_Gets_Only_Newer_Ones) {
  auto First = Reader();
  EXPECT_EQ(Read(*First), vIDs);
  EXPECT_EQ(First->Get_ID_Action_Last_Read(), vIDs.back());
  Add_Row(iLog, latBrowsing, -3, "60", lacTV, "2026-01-06 10:00:00", "");
  auto Later = Reader();
  // The start bound becomes a strict "greater than" on the action identifier, so the last action
  // already read is not returned twice.
  Later->Set_ID_Action_Start(First->Get_ID_Action_Last_Read());
  EXPECT_EQ(Action_Condition(*Later),
            "WHERE MD_Action.ID_MD_Log = :pID_Log AND MD_Action.ID_MD_Action > :pID_Action_Start ");
  const std::vector<int32_t> vNewer = Read(*Later);
  ASSERT_EQ(vNewer.size(), 1u);
  EXPECT_GT(vNewer[0], vIDs.back());
  // Nothing newer: the last action read stays.
  EXPECT_EQ(Read(*Later), vNewer);
  // An empty read leaves the last-read identifier unchanged, so a caller polling in a loop keeps
  // its place.
  Later->Set_ID_Action_Start(Later->Get_ID_Action_Last_Read());
  EXPECT_TRUE(Read(*Later).empty());
  EXPECT_EQ(Later->Get_ID_Action_Last_Read(), vNewer[0]);
}

TEST_P(Action_Exporter_Test, The_Objects_Of_The_Actions_Come_As_Texts) {
  auto p = Reader();
  // Starting after the first action leaves four actions, positions 1 to 4. Their objects come in
  // order, with a NULL object read as "".
  p->Set_ID_Action_Start(vIDs[0]);
  std::unique_ptr<TStringList> Objects(p->Create_SL_ID_Object());
  ASSERT_EQ(Objects->Count(), 4);
  EXPECT_EQ(Objects->Strings(0), "1");
  EXPECT_EQ(Objects->Strings(1), "");  // no object
  EXPECT_EQ(Objects->Strings(2), "4");
  EXPECT_EQ(Objects->Strings(3), "60");
  // Listing objects also moves the last-read identifier, just as reading actions does.
  EXPECT_EQ(p->Get_ID_Action_Last_Read(), vIDs.back());
}

TEST_P(Action_Exporter_Test, The_Text_Export_Reads_Back_Whole) {
  Execute("DELETE FROM MD_Action");
  // Each comment needs quoting in its own way: CR LF, the separator, embedded quotes and a lone
  // LF. Matching them exactly after the read-back shows the export quotes each one.
  const std::vector<std::string> vWritten = {"two\r\nlines", "a;b", "say \"hi\"", "line\nbreak"};
  for (const std::string& sComments : vWritten)
    Add_Row(iLog, latBrowsing, -3, "60", lacBV, "2026-01-03 10:00:00", sComments);
  TTemp_Folder Folder;
  const std::string sPath = Folder.Dir() + "log.csv";
  auto p = Reader();
  p->Set_Join_On_Object(true);
  p->Export_As_TextFile(sPath, ";");
  std::string sBytes;
  ASSERT_TRUE(Read_File_Bytes(sPath, sBytes));
  ASSERT_EQ(sBytes.substr(0, 3), "\xEF\xBB\xBF");  // UTF-8
  const std::string sText = sBytes.substr(3);
  EXPECT_EQ(sText.substr(0, sText.find("\r\n")),
            "Date ; Auteur ; Action ; Type d'Objet ; Nom ; Contexte ; Commentaires ; Autre");
  const auto vRecords = Read_Delimited(sText, ';');
  // One header record plus the four actions; eight fields in every record means no comment split a
  // field or a record.
  ASSERT_EQ(vRecords.size(), 5u);
  for (const auto& vRecord : vRecords) EXPECT_EQ(vRecord.size(), 8u);
  EXPECT_EQ(vRecords[1][1], "Alice");
  EXPECT_EQ(vRecords[1][2], "Navigation");
  EXPECT_EQ(vRecords[1][4], "Pump");
  EXPECT_EQ(vRecords[1][5], "Vue métier");
  EXPECT_EQ(vRecords[1][7], "");  // no structure loaded: the object type's name is unknown
  std::vector<std::string> vComments;
  for (size_t i = 1; i < vRecords.size(); ++i) vComments.push_back(vRecords[i][6]);
  EXPECT_EQ(vComments, vWritten);
}

LUMDEN_ON_BOTH_BACKENDS(Action_Exporter_Test);
}  // namespace
