/*
 * Tests the number helpers: column letters and their inverse, float comparison and formatting with
 * NaN as the absent value, the process decimal separator, sorting and searching integer arrays,
 * and conversions of TVarRec values with the coded errors they raise.
 */
#include "foundation/helpers/number_helpers.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/helpers/coded_error.h"
#include "foundation/objects/var_rec_helpers.h"
#include "platform/text/date_time.h"
#include "platform/text/format_settings.h"

TEST(NumberHelpers, ColumnLettersBothWays) {
  struct {
    int n;
    const char* letters;
  } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {702, "ZZ"}, {703, "AAA"}};
  for (auto& c : cases) {
    // Columns count from 1 in bijective base 26, so 26 is Z, 27 is AA and 702 is ZZ. The second
    // argument 2 gives capitals and 1 gives lower case, and Letters_To_Int reads either form back.
    EXPECT_EQ(Get_Column_Letters(c.n, 2), c.letters);
    std::string sLower = Get_Column_Letters(c.n, 1);
    EXPECT_EQ(Letters_To_Int(sLower, -1), c.n) << sLower;
  }
  // A character that is not a letter gives the default passed in, while an empty text gives 0.
  EXPECT_EQ(Letters_To_Int("a1", -1), -1);
  EXPECT_EQ(Letters_To_Int("", -1), 0);
  EXPECT_EQ(Index_To_Str(28, false), "28");
  // With the second argument set, the index is written as letters, so 28 gives ab.
  EXPECT_EQ(Index_To_Str(28, true, 1), "ab");
}

TEST(NumberHelpers, FloatsWithAbsentValues) {
  EXPECT_TRUE(Same_Float(NaN, NaN));
  EXPECT_FALSE(Same_Float(NaN, 1));
  // A tolerance of 0 still accepts a 1e-13 difference, but not a difference of 0.001.
  EXPECT_TRUE(Same_Float(1, 1 + 1e-13, 0));
  EXPECT_FALSE(Same_Float(1, 1.001, 0));
  EXPECT_TRUE(Same_Float(1, 1.001, 0.01));
  EXPECT_FALSE(Same_Float(INFINITY, 1e308));
  // A NaN value is written as the placeholder text given.
  EXPECT_EQ(Float_To_Str(NaN, "-"), "-");
  EXPECT_EQ(Float_To_StrF(NaN, ffFixed, 15, 2, "n/a"), "n/a");
  EXPECT_EQ(Float_To_Str(2.5), "2.5");
  // Both comma and dot are read as the decimal mark after blanks are trimmed; text that is not a
  // number gives the default.
  EXPECT_DOUBLE_EQ(Str_To_Float_Def(" 3,5 ", 0), 3.5);
  EXPECT_DOUBLE_EQ(Str_To_Float_Def("3.5", 0), 3.5);
  EXPECT_EQ(Str_To_Float_Def("abc", -1), -1);
  // An empty list and any NaN factor both give NaN.
  EXPECT_TRUE(std::isnan(Get_Product({})));
  EXPECT_TRUE(std::isnan(Get_Product({2, NaN})));
  EXPECT_EQ(Get_Product({2, 3, 4}), 24);
  // The descending comparers return 1 when the first value is smaller and -1 when it is larger.
  EXPECT_EQ(Compare_Float_Desc(1, 2), 1);
  EXPECT_EQ(Compare_Int_Desc(2, 1), -1);
}

TEST(NumberHelpers, FloatTextsUseTheProcessDecimalSeparator) {
  // The separator is shared by the whole process, so it is saved here and restored at the end.
  // EXPECT does not leave the test, so the restore always runs.
  const char cSaved = FormatSettings().DecimalSeparator;
  FormatSettings().DecimalSeparator = ',';
  EXPECT_EQ(Float_To_Str(2.5), "2,5");
  EXPECT_EQ(Float_To_StrF(2.5, ffFixed, 15, 2), "2,50");
  // A dot is still read as the mark, but a text holding both a dot and a comma is not a number.
  EXPECT_DOUBLE_EQ(Str_To_Float_Def("2.5", 0), 2.5);
  EXPECT_DOUBLE_EQ(Str_To_Float_Def(" 2,5 ", 0), 2.5);
  EXPECT_EQ(Str_To_Float_Def("1.234,5", -1), -1);  // two marks: no number
  FormatSettings().DecimalSeparator = cSaved;
}

TEST(NumberHelpers, IntegerArrays) {
  TArr_Integer a = {5, 3, 9, 1, 7, 3};
  Sort_Int_Array(a);
  EXPECT_EQ(a, (TArr_Integer{1, 3, 3, 5, 7, 9}));
  // Bounds of -1 search the whole sorted array, so 7 is found at index 4 and 4 is not found.
  EXPECT_EQ(IndexOf_Int(a, 7, -1, -1, true), 4);
  EXPECT_EQ(IndexOf_Int(a, 4, -1, -1, true), -1);
  EXPECT_EQ(IndexOf_Int(a, 1, 1, 99, false), -1);  // outside the range
  EXPECT_EQ(IndexOf_Int(a, 9, 0, 99, false), 5);   // the range stops at the end
  TArr_Integer b = {4, 3, 2, 1};
  // Sorting only indexes 1 to 2 swaps 3 and 2 and leaves both ends alone.
  Sort_Int_Array(b, 1, 2);
  EXPECT_EQ(b, (TArr_Integer{4, 2, 3, 1}));
  TArr_Integer empty;
  Sort_Int_Array(empty);
}

TEST(VarRecHelpers, ConversionsAndTheirErrors) {
  EXPECT_EQ(VarRec_To_Int(Int_To_VarRec(4)), 4);
  EXPECT_THROW(VarRec_To_Int(Str_To_VarRec("4")), EVarRec_Conversion);
  // TVarRec(12) does not convert to text. Without the flag the result is empty; with it the call
  // throws code 5, listing the accepted kinds and the kind found.
  EXPECT_EQ(VarRec_To_Str(TVarRec(12)), "");
  try {
    VarRec_To_Str(TVarRec(12), true);
    FAIL();
  } catch (const ECoded_Error& e) {
    EXPECT_EQ(e.iError_Code, 5);
    EXPECT_EQ(e.Message(),
              "Erreur de conversion : une variable n'a pas le type attendu (4, 2, 11, 12, 6, 17, 15 attendu(s), 0 "
              "trouvé).");
  }
  // The expected kinds of each conversion, as the message lists them.
  struct {
    std::function<void()> convert;
    const char* kinds;
  } errors[] = {{[] { VarRec_To_Int(Str_To_VarRec("4")); }, "0 attendu(s), 15 trouvé"},
                {[] { VarRec_To_Float(Str_To_VarRec("x"), true); }, "3 attendu(s), 15 trouvé"},
                {[] { VarRec_To_Bool(Object_To_VarRec(nullptr)); }, "1, 0 attendu(s), 7 trouvé"}};
  for (auto& c : errors) {
    try {
      c.convert();
      ADD_FAILURE() << c.kinds;
    } catch (const ECoded_Error& e) {
      EXPECT_EQ(e.iError_Code, 5);
      EXPECT_NE(e.Message().find(std::string("(") + c.kinds + ")."), std::string::npos) << e.Message();
    }
  }
  EXPECT_EQ(Str_To_VarRec("x").VType, 15);
  EXPECT_EQ(VarRec_To_Str(Str_To_VarRec("x")), "x");
  EXPECT_DOUBLE_EQ(VarRec_To_Float(Float_To_VarRec(2.5)), 2.5);
  // A text with a comma mark converts to a float, and a date text converts to its day number, so
  // 31/12/1899 gives 1.
  EXPECT_DOUBLE_EQ(VarRec_To_Float(Str_To_VarRec("2,5")), 2.5);
  EXPECT_DOUBLE_EQ(VarRec_To_Float(Str_To_VarRec("31/12/1899")), 1.0);
  // A null object gives NaN without the raise flag, while a text that is not a number throws when
  // the flag is set.
  EXPECT_TRUE(std::isnan(VarRec_To_Float(Object_To_VarRec(nullptr))));
  EXPECT_THROW(VarRec_To_Float(Str_To_VarRec("x"), true), EVarRec_Conversion);
  // A nonzero integer is true and the text false converts, but an unknown word such as maybe
  // throws.
  EXPECT_TRUE(VarRec_To_Bool(Int_To_VarRec(2)));
  EXPECT_FALSE(VarRec_To_Bool(Str_To_VarRec("false")));
  EXPECT_THROW(VarRec_To_Bool(Str_To_VarRec("maybe")), EVarRec_Conversion);
  // VarRec_To_Variant keeps 64-bit integers, strings and null.
  EXPECT_EQ(VarRec_To_Variant(TVarRec(int64_t(5))).As_Int64(), 5);
  EXPECT_EQ(VarRec_To_Variant(TVarRec("t")).As_String(), "t");
  EXPECT_TRUE(VarRec_To_Variant(TVarRec(Variant::Null())).Is_Null());
}
