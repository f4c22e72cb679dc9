// Cells, ranges, long texts and the used area on real sheets.
#include <gtest/gtest.h>

#include "office_suite.h"
#include "platform/exception.h"

namespace {

class OfficeCells : public Office_Test {
 protected:
  void SetUp() override {
    Office_Test::SetUp();
    if (IsSkipped()) return;
    Workbook = Open_Workbook_Fixture();
    Sheet = Get_XLS_Worksheet(Shared_Excel(), "Data");
  }
  void TearDown() override {
    if (!Workbook.Is_Empty()) Close_XLS_Workbook(Workbook, false, false);
    Office_Test::TearDown();
  }
  std::string Text_At(const std::string& ACell) { return Get_XLS_Range_Value(Sheet, ACell).As_String(); }

  Variant Workbook;
  Variant Sheet;
};

TEST_F(OfficeCells, ValuesWrittenAndReadAndFormulasFollow) {
  EXPECT_EQ(Get_XLS_Cell_Value(Sheet, 1, 2), Variant(20.0));
  Set_XLS_Range_Integer(Sheet, "A1", 7);
  EXPECT_EQ(Get_XLS_Range_Value(Sheet, "B1"), Variant(70.0));  // the dependent formula
  Set_XLS_Range_Variant(Sheet, "C2", Variant("pump"));
  Set_XLS_Range_Variant(Sheet, "D2", Variant(2.5));
  Set_XLS_Range_Variant(Sheet, "E2", Variant("=D2*2"));
  Set_XLS_Range_VarRec(Sheet, "F2", TVarRec(4), 0);
  Set_XLS_Range_VarRec(Sheet, "G2", TVarRec(1.25), 0);
  Set_XLS_Range_VarRec(Sheet, "H2", TVarRec("valve"), 0);
  Set_XLS_Range_VarRec(Sheet, "I2", TVarRec(Variant(true)), 0);
  EXPECT_EQ(Get_XLS_Cell_Value(Sheet, 2, 3), Variant("pump"));
  EXPECT_EQ(Get_XLS_Cell_Value(Sheet, 2, 5), Variant(5.0));
  EXPECT_EQ(Get_XLS_Range_Value(Sheet, "F2"), Variant(4.0));
  EXPECT_EQ(Get_XLS_Range_Value(Sheet, "G2"), Variant(1.25));
  EXPECT_EQ(Get_XLS_Range_Value(Sheet, "H2"), Variant("valve"));
  EXPECT_EQ(Get_XLS_Range_Value(Sheet, "I2"), Variant(1.0));
  EXPECT_TRUE(Get_XLS_Range_Value(Sheet, "Z99").Is_Empty());
  // A whole range takes one value, and Empty clears it.
  Set_XLS_Range_Variant(Sheet, "C3:D4", Variant(3));
  EXPECT_EQ(Get_XLS_Cell_Value(Sheet, 4, 4), Variant(3.0));
  Set_XLS_Range_Variant(Sheet, "C3:D4", Variant());
  EXPECT_TRUE(Get_XLS_Cell_Value(Sheet, 3, 3).Is_Empty());
  // An error result reads as Null.
  Set_XLS_Range_Variant(Sheet, "J2", Variant("=1/0"));
  EXPECT_TRUE(Get_XLS_Range_Value(Sheet, "J2").Is_Null());
}

TEST_F(OfficeCells, SuiteErrorsOfCellCallsGoThroughUnchanged) {
  EXPECT_THROW(Get_XLS_Range_Value(Sheet, "not a cell!"), EOleException);
  EXPECT_THROW(Get_XLS_Range_Value(Sheet, "A1:B2"), EOleException);
  EXPECT_THROW(Get_XLS_Cell_Value(Sheet, 0, 1), EOleException);
  EXPECT_THROW(Set_XLS_Range_Variant(Variant(3), "A1", Variant(1)), EOleException);
  // Kinds without a text: the conversion's own coded error (5).
  EXPECT_EQ(Office_Code_Of([&] { Set_XLS_Range_VarRec(Sheet, "A1", TVarRec(true), 0); }), 5);
}

TEST_F(OfficeCells, WorksheetOfAnotherNameIsNotFound) {
  EXPECT_EQ(Office_Code_Of([] { Get_XLS_Worksheet(Shared_Excel(), "Nowhere"); }), 50);
  EXPECT_EQ(Office_Code_Of([] { Get_XLS_Worksheet(Variant(), "Data"); }), 50);
  EXPECT_NO_THROW(Get_XLS_Worksheet(Shared_Excel(), "empty"));  // names without case, as the suite shows them
}

struct TLong_Text_Case {
  int32_t iMode;
  std::string sText;
  // The texts expected in the first cell and the cells after it (right in
  // mode 2, below in mode 3); the cell after the last must stay empty.
  std::vector<std::string> vCells;
};

TEST_F(OfficeCells, LongTextsOverSeveralCells) {
  const std::string s31000(31000, 'a');
  const std::string s70000 = std::string(31000, 'x') + std::string(31000, 'y') + std::string(8000, 'z');
  const TLong_Text_Case Cases[] = {
      {0, s31000, {s31000}},
      {1, s31000, {s31000}},
      {2, s31000, {s31000}},
      {3, s31000, {s31000}},
      {3, s31000 + "b", {s31000, "b"}},
      {2, s70000, {std::string(31000, 'x'), std::string(31000, 'y'), std::string(8000, 'z')}},
      {3, s70000, {std::string(31000, 'x'), std::string(31000, 'y'), std::string(8000, 'z')}},
      // "=" right after the cut stays with the first part.
      {2, s31000 + "==" + "tail", {s31000 + "==", "tail"}},
      // A rest of only "=": nothing written into the next cell.
      {2, s31000 + "=", {s31000 + "="}},
      {3, s31000 + "===", {s31000 + "==="}},
      // Modes 0 and 1 never cut.
      {1, s31000 + "b", {s31000 + "b"}},
  };
  for (const auto& c : Cases) {
    // The next cells hold a marker first, so a blanked cell shows.
    for (int i = 1; i <= 4; ++i) {
      Set_XLS_Range_Variant(Sheet, c.iMode == 3 ? Get_XLS_Cell_Name(10 + i, 5) : Get_XLS_Cell_Name(10, 5 + i),
                            Variant("marker"));
    }
    Set_XLS_Range_Variant(Sheet, "E10", Variant());
    Set_XLS_Range_Text(Sheet, "E10", c.sText, c.iMode);
    for (size_t i = 0; i < c.vCells.size(); ++i) {
      std::string sCell = c.iMode == 3 ? Get_XLS_Cell_Name(10 + static_cast<int32_t>(i), 5)
                                       : Get_XLS_Cell_Name(10, 5 + static_cast<int32_t>(i));
      EXPECT_EQ(Text_At(sCell), c.vCells[i]) << "mode " << c.iMode << ", " << c.sText.size() << " characters, " << sCell;
    }
    int32_t iAfter = static_cast<int32_t>(c.vCells.size());
    std::string sAfter = c.iMode == 3 ? Get_XLS_Cell_Name(10 + iAfter, 5) : Get_XLS_Cell_Name(10, 5 + iAfter);
    EXPECT_EQ(Text_At(sAfter), "marker") << "mode " << c.iMode << ", " << c.sText.size() << " characters";
  }
}

TEST_F(OfficeCells, LastRowAndColumnBeyondTheOldLimits) {
  Variant Empty = Get_XLS_Worksheet(Shared_Excel(), "Empty");
  EXPECT_EQ(Get_XLS_Last_Row(Empty), -1);
  EXPECT_EQ(Get_XLS_Last_Column(Empty), -1);

  Set_XLS_Range_Variant(Sheet, Get_XLS_Cell_Name(70000, 3), Variant("far down"));
  Set_XLS_Range_Variant(Sheet, Get_XLS_Cell_Name(5, 300), Variant(1.5));
  Save_XLS_Workbook(Workbook, Path("Far.xlsx"), true);
  Close_XLS_Workbook(Workbook, false, true);
  Workbook = Open_XLS_Workbook(Shared_Excel(), Path("Far.xlsx"));
  Variant Far = Get_XLS_Worksheet(Shared_Excel(), "Data");
  EXPECT_EQ(Get_XLS_Last_Row(Far), 70000);
  EXPECT_EQ(Get_XLS_Last_Column(Far), 300);
  EXPECT_EQ(Get_XLS_Cell_Value(Far, 70000, 3), Variant("far down"));
}

}  // namespace
