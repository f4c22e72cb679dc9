// Creating objects: what the new row holds, the calls it makes, and failures
// that roll everything back as one coded error 514.
#include <functional>
#include <set>
#include <string>

#include "concurrent_writers.h"
#include "lifecycle_fixture.h"

namespace {
class Object_Creation : public Lifecycle_On_Database {
 protected:
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    if (IsSkipped()) return;
    iP = Add_Row("P", "NULL", iType_A, 0);
    iQ = Add_Row("Q", "NULL", iType_A, 1);
    iA0 = Add_Row("a0", Str(iP), iType_A, 0);
    iA1 = Add_Row("a1", Str(iP), iType_A, 1);
    iQ0 = Add_Row("q0", Str(iQ), iType_A, 0);
  }
  // The rows and orders as they are, to compare after a failure.
  static std::string Snapshot() {
    std::string s;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT ID_Entite, Nom, COALESCE(ID_Pere, 0), Ordre, A_Des_Enfants FROM Entite ORDER BY ID_Entite");
    for (Query->Open(); !Query->Eof(); Query->Next())
      for (int i = 0; i < 5; ++i) s += Query->Fields(i).AsString() + (i == 4 ? "\n" : ",");
    return s + Str(Count("RM_Right_Object"));
  }
  static int32_t Child_Of(int32_t AParent, const std::string& AName) {
    return Scalar("SELECT ID_Entite FROM Entite WHERE Nom = '" + AName + "' AND ID_Pere = " + Str(AParent));
  }
  int32_t iP = 0, iQ = 0, iA0 = 0, iA1 = 0, iQ0 = 0;
};

TEST_P(Object_Creation, The_New_Object_Holds_Its_Row_And_Calls_Its_Hooks) {
  std::unique_ptr<TS_Object> pObject(
      Create_Object_In_DB("  new|one ", iP, iType_A, 0, false, -1, otDocument_Validated, true, iTD_Object));
  ASSERT_NE(pObject, nullptr);
  ASSERT_GT(pObject->ID, 0);
  EXPECT_EQ(pObject->sName, "new one");
  EXPECT_EQ(pObject->ID_Parent, iP);
  EXPECT_EQ(pObject->iOrder, 2);
  EXPECT_EQ(Scalar("SELECT iTag FROM Entite WHERE ID_Entite = " + Str(pObject->ID)), otDocument_Validated);
  EXPECT_EQ(Count("Entite", "Nom = 'new one' AND ID_Pere = " + Str(iP)), 1);
  // The structure is not loaded: no model runs; a process starts for an object, none for a folder.
  EXPECT_TRUE(Model_Calls.empty());
  ASSERT_EQ(WF_Starts.size(), 1u);
  EXPECT_EQ(WF_Starts[0], std::make_pair(iType_A, pObject->ID));
  delete Create_Object_In_DB("folder", iP, iType_A, 0, true, -1, otNone, false, iTD_Object);
  EXPECT_EQ(WF_Starts.size(), 1u);
  EXPECT_EQ(Scalar("SELECT Dossier FROM Entite WHERE Nom = 'folder'") != 0, true);
}

TEST_P(Object_Creation, Failures_Roll_Everything_Back_As_514) {
  const std::string sBefore = Snapshot();
  struct TCase {
    const char* sName;
    int32_t iParent, iSibling;
    bool bFail_Model, bFail_WF;
    std::string sCause;  // the end of the message
  };
  const std::vector<TCase> Cases = {
      {"sibling under another parent", iP, iQ0, false, false, "L'Entité mère de \"q0\" a été modifiée."},
      {"missing parent", iP + 1000, 0, false, false, "L'Entité mère n'a pû être trouvée."},
      {"missing sibling", iP, iP + 1000, false, false, "L'Entité soeur n'existe pas."},
      {"failing workflow", iP, iA0, false, true, "workflow en échec"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    bFail_Model = Case.bFail_Model;
    bFail_WF = Case.bFail_WF;
    try {
      delete Create_Object_In_DB("n", Case.iParent, iType_A, Case.iSibling, false, -1, otNone, true, iTD_Object);
      ADD_FAILURE() << "no error";
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, 514);
      const std::string sStart = "La création de l'Entité \"n\" a échoué.\r\n";
      EXPECT_EQ(E.Message(), sStart + Case.sCause);
    }
    EXPECT_EQ(Snapshot(), sBefore);
  }
}

TEST_P(Object_Creation, An_Associative_Object_Goes_Last_Among_The_Roots_Of_Its_Type) {
  const int32_t iType_Ass = Add_Type("Associations", 81);
  const int32_t iFirst = Create_Associative_Object_In_DB("a0", "q0", iType_Ass);
  const int32_t iSecond = Create_Associative_Object_In_DB("a1", "q0", iType_Ass);
  EXPECT_EQ(Names_Under(0, iType_Ass), (std::vector<std::string>{"a0 - q0", "a1 - q0"}));
  EXPECT_GT(iSecond, iFirst);
  EXPECT_TRUE(WF_Starts.empty());
  EXPECT_EQ(Order_Faults(), "");
}

TEST_P(Object_Creation, Inside_A_Transaction_The_Key_Comes_At_Once_And_The_Object_Takes_It_At_The_Commit) {
  DB_BeginTrans();
  int32_t iKey = 0;
  std::unique_ptr<TS_Object> pObject(
      Create_Object_In_DB_With_Key("n", iP, iType_A, 0, false, -1, otNone, false, iTD_Object, iKey));
  EXPECT_GT(iKey, 0);
  EXPECT_EQ(pObject->ID, 0);
  EXPECT_EQ(WF_Starts.at(0), std::make_pair(iType_A, iKey));
  DB_CommitTrans();
  EXPECT_EQ(pObject->ID, iKey);
  EXPECT_EQ(Count("Entite", "Nom = 'n' AND ID_Entite = " + Str(iKey)), 1);
}

// Four processes creating objects named alike under one folder, on a type
// that requires distinct names: every creation succeeds with a name of its
// own and the next order, so the folder numbers its children 0..n-1.
TEST_P(Object_Creation, Concurrent_Creators_Under_One_Folder_Keep_Names_Distinct_And_Orders_Whole) {
  Execute("UPDATE S_Object_Type SET bDistinct_Names = 1 WHERE ID_S_Object_Type = " + Str(iType_B));
  Load_Structure();
  const int32_t iFolder = Add_Row("Dossier", "NULL", iType_B, 0, true);
  constexpr int iCreators = 4, iCreations = 30;
  const int iSucceeded = Run_Concurrent_Writers(*Database, iCreators, [iFolder, this](int) {
    for (int i = 0; i < iCreations; ++i)
      delete Create_Object_In_DB("Pompe", iFolder, iType_B, 0, false, -1, otNone, false, iTD_Object);
    return true;
  });
  EXPECT_EQ(iSucceeded, iCreators);
  std::set<std::string> Names;
  for (const std::string& sName : Names_Under(iFolder, iType_B)) Names.insert(sName);
  EXPECT_EQ(Names.size(), static_cast<size_t>(iCreators * iCreations));
  EXPECT_EQ(Count("Entite", "ID_Pere = " + Str(iFolder)), iCreators * iCreations);
  EXPECT_EQ(Order_Faults(), "");
  EXPECT_EQ(Flag_Faults(), "");
}

// Four processes each creating objects inside a transaction of their own
// opened first, as a host does: the parent's lock is taken inside it, so
// each creation reads the highest order after the others' commits and the
// folder numbers its children 0..n-1.
TEST_P(Object_Creation, Creations_Inside_Concurrent_Hosts_Transactions_Keep_The_Orders_Whole) {
  const int32_t iFolder = Add_Row("Dossier", "NULL", iType_B, 0, true);
  constexpr int iCreators = 4, iTransactions = 5, iPer_Transaction = 4;
  const int iSucceeded = Run_Concurrent_Writers(*Database, iCreators, [iFolder, this](int AWriter) {
    for (int t = 0; t < iTransactions; ++t) {
      DB_BeginTrans();
      for (int i = 0; i < iPer_Transaction; ++i)
        delete Create_Object_In_DB("w" + Str(AWriter) + "-" + Str(t) + "-" + Str(i), iFolder, iType_B, 0, false, -1,
                                   otNone, false, iTD_Object);
      DB_CommitTrans();
    }
    return true;
  });
  EXPECT_EQ(iSucceeded, iCreators);
  EXPECT_EQ(Count("Entite", "ID_Pere = " + Str(iFolder)), iCreators * iTransactions * iPer_Transaction);
  EXPECT_EQ(Order_Faults(), "");
  EXPECT_EQ(Flag_Faults(), "");
}

// A host whose transaction has read already, then creates: what another
// writer committed under the parent in between counts (the next order, a
// name of its own), as when the creation opens the transaction itself.
TEST_P(Object_Creation, A_Creation_After_The_Hosts_Own_Reads_Sees_What_Others_Committed_Meanwhile) {
  if (GetParam() == TTest_Backend::SQLite) GTEST_SKIP() << "one writer at a time: none commits inside the host's transaction";
  Execute("UPDATE S_Object_Type SET bDistinct_Names = 1 WHERE ID_S_Object_Type = " + Str(iType_A));
  Load_Structure();
  DB_BeginTrans();
  EXPECT_EQ(Names_Under(iP, iType_A), (std::vector<std::string>{"a0", "a1"}));
  const int iSucceeded = Run_Concurrent_Writers(*Database, 1, [this](int) {
    delete Create_Object_In_DB("twin", iP, iType_A, 0, false, -1, otNone, false, iTD_Object);
    return true;
  });
  EXPECT_EQ(iSucceeded, 1);
  std::unique_ptr<TS_Object> pObject(
      Create_Object_In_DB("twin", iP, iType_A, 0, false, -1, otNone, false, iTD_Object));
  EXPECT_EQ(pObject->iOrder, 3);
  DB_CommitTrans();
  const std::vector<std::string> Names = Names_Under(iP, iType_A);
  ASSERT_EQ(Names.size(), 4u);
  EXPECT_EQ(Names[2], "twin");
  EXPECT_NE(Names[3], "twin");
  EXPECT_EQ(Order_Faults(), "");
  EXPECT_EQ(Flag_Faults(), "");
}

// As a host does (LUMDEN_BeginTrans opens this transaction): its own transaction open, the insertion hands out the key of
// the row it wrote, one per object even under one parent, before any commit.
TEST_P(Object_Creation, Inside_A_Hosts_Transaction_Each_Insertion_Gives_Its_Own_Row_Key_At_Once) {
  const int32_t iType_Ass = Add_Type("Associations", 81);
  DB_BeginTrans();
  TS_Object First, Second;
  for (TS_Object* p : {&First, &Second}) {
    p->Set_ID_OT(iType_A);
    p->Set_ID_Parent(iP);
    p->iAction = dbaAdd;
  }
  First.Set_Name("first");
  Second.Set_Name("second");
  const int32_t iFirst = First.Insert_In_DB();
  const int32_t iSecond = Second.Insert_In_DB();
  const int32_t iAssociative = Create_Associative_Object_In_DB("a0", "q0", iType_Ass);
  EXPECT_EQ(Count("Entite", "Nom = 'first' AND ID_Entite = " + Str(iFirst)), 1);
  EXPECT_EQ(Count("Entite", "Nom = 'second' AND ID_Entite = " + Str(iSecond)), 1);
  EXPECT_EQ(Count("Entite", "Nom = 'a0 - q0' AND ID_Entite = " + Str(iAssociative)), 1);
  EXPECT_EQ(First.ID, 0);  // memory follows the commit
  DB_CommitTrans();
  EXPECT_EQ(First.ID, iFirst);
  EXPECT_EQ(Second.ID, iSecond);
  // Nothing to insert: no key.
  EXPECT_EQ(First.Insert_In_DB(), 0);
}

// The parent's has-children flag, which the server kinds read with the
// parent's lock and then leave alone when it is set: whatever the parent held
// (NULL, 0, set, another number), its first and later children leave it set,
// and the host's rollback gives it back as it was.
TEST_P(Object_Creation, The_Parents_Flag_Is_Set_By_The_First_Child_And_Restored_By_The_Hosts_Rollback) {
  const int32_t iSet = Connection_Kind(Get_Main_Connection()) == dbtACCESS ? -1 : 1;  // a true boolean there
  for (const char* sFlag : {"NULL", "0", "1", "-1", "2"}) {
    SCOPED_TRACE(std::string("flag ") + sFlag);
    const int32_t iParent = Add_Row(std::string("parent ") + sFlag, "NULL", iType_B, 0, true);
    Execute("UPDATE Entite SET A_Des_Enfants = " + std::string(sFlag) + " WHERE ID_Entite = " + Str(iParent));
    const std::string sFlag_Read = "SELECT COALESCE(A_Des_Enfants, -7) FROM Entite WHERE ID_Entite = " + Str(iParent);
    const int32_t iBefore = Scalar(sFlag_Read);
    DB_BeginTrans();
    for (int i = 0; i < 3; ++i) {
      delete Create_Object_In_DB("child " + Str(i), iParent, iType_A, 0, false, -1, otNone, false, iTD_Object);
      EXPECT_EQ(Scalar(sFlag_Read), iSet) << "after child " << i;
    }
    EXPECT_EQ(Names_Under(iParent, iType_A), (std::vector<std::string>{"child 0", "child 1", "child 2"}));
    DB_RollbackTrans();
    EXPECT_EQ(Scalar(sFlag_Read), iBefore);
    EXPECT_EQ(Count("Entite", "ID_Pere = " + Str(iParent)), 0);
  }
  // Committed, the children of a childless parent stay with its flag set.
  const int32_t iParent = Add_Row("committed parent", "NULL", iType_B, 0, true);
  DB_BeginTrans();
  delete Create_Object_In_DB("first", iParent, iType_A, 0, false, -1, otNone, false, iTD_Object);
  delete Create_Object_In_DB("second", iParent, iType_A, 0, false, -1, otNone, false, iTD_Object);
  DB_CommitTrans();
  EXPECT_EQ(Scalar("SELECT A_Des_Enfants FROM Entite WHERE ID_Entite = " + Str(iParent)), iSet);
  EXPECT_EQ(Names_Under(iParent, iType_A), (std::vector<std::string>{"first", "second"}));
}

// A series of creations under one parent in the host's transaction, with
// what a host may do between two of them: each creation finds the orders,
// the flag and the rights as they stand then, whatever ran before it.
TEST_P(Object_Creation, A_Series_Under_One_Parent_Sees_What_Ran_Between_Its_Creations) {
  struct TCase {
    const char* sName;
    std::function<void(int32_t AParent)> Between;
    std::vector<std::string> Names;  // of type A under the parent, by order
    std::string sRights;             // each child's right, by order
  };
  auto Create = [&](const std::string& AName, int32_t AParent, int32_t AType, int32_t ASibling = 0) {
    delete Create_Object_In_DB(AName, AParent, AType, ASibling, false, -1, otNone, false, iTD_Object);
  };
  const std::vector<TCase> Cases = {
      {"nothing", [](int32_t) {}, {"first", "second", "third"}, "5 5 5"},
      {"the host deletes the first child",
       [](int32_t AParent) {
         const std::string sFirst = Str(Child_Of(AParent, "first"));
         Execute("DELETE FROM RM_Right_Object WHERE ID_S_Object = " + sFirst);
         Execute("DELETE FROM Entite WHERE ID_Entite = " + sFirst);
       },
       {"second", "third"}, "5 5"},
      {"a level rolled back",
       [&](int32_t AParent) {
         DB_BeginTrans();
         Create("undone", AParent, iType_A);
         DB_RollbackTrans();
       },
       {"first", "second", "third"}, "5 5 5"},
      {"a refused creation",
       [&](int32_t AParent) { EXPECT_THROW(Create("refused", AParent, iType_A, iP + 1000), ECoded_Error); },
       {"first", "second", "third"}, "5 5 5"},
      {"a child of another type", [&](int32_t AParent) { Create("other", AParent, iType_B); },
       {"first", "second", "third"}, "5 5 5"},
      {"a child placed first",
       [&](int32_t AParent) {
         delete Create_Object_In_DB("placed", AParent, iType_A, 0, false, 0, otNone, false, iTD_Object);
       },
       {"placed", "first", "second", "third"}, "5 5 5 5"},
      {"the type's default right changed",
       [&](int32_t) {
         Execute("UPDATE RM_Right_Object_Type SET iRight_New_Object = 3 WHERE ID_S_Object_Type = " + Str(iType_A));
       },
       {"first", "second", "third"}, "5 3 3"},
  };
  for (size_t i = 0; i < Cases.size(); ++i) {
    const TCase& Case = Cases[i];
    SCOPED_TRACE(Case.sName);
    Execute("UPDATE RM_Right_Object_Type SET iRight_New_Object = 5");
    const int32_t iOrder = static_cast<int32_t>(i);
    const int32_t iParent = Add_Row("parent " + Str(iOrder), "NULL", iType_B, iOrder, true);
    DB_BeginTrans();
    Create("first", iParent, iType_A);
    Case.Between(iParent);
    Create("second", iParent, iType_A);
    Create("third", iParent, iType_A);
    DB_CommitTrans();
    EXPECT_EQ(Names_Under(iParent, iType_A), Case.Names);
    std::string sRights;
    for (const std::string& sName : Case.Names) {
      const std::string sID = Str(Child_Of(iParent, sName));
      EXPECT_EQ(Count("RM_Right_Object", "ID_S_Object = " + sID), 1) << sName;
      sRights += (sRights.empty() ? "" : " ") +
                 Str(Scalar("SELECT MAX(iRight) FROM RM_Right_Object WHERE ID_S_Object = " + sID));
    }
    EXPECT_EQ(sRights, Case.sRights);
    EXPECT_EQ(Order_Faults(), "");
    EXPECT_EQ(Flag_Faults(), "");
  }
}

TEST_P(Object_Creation, The_Kind_Decides_The_Class) {
  EXPECT_EQ(Error_Code_Of([&] { delete Create_Object_In_DB("n", iP, iType_A, 0, false, -1, otNone, false, 77); }),
            514);
  EXPECT_EQ(Count("Entite", "Nom = 'n'"), 0);
}

LUMDEN_ON_BOTH_BACKENDS(Object_Creation);
}  // namespace
