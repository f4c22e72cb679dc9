// Keywords, identifier sets and the scan of documents, without a database.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "exchange/search/text_search.h"
#include "lumden/db_type.h"
#include "platform/text/date_parse.h"
#include "platform/text/format_settings.h"
#include "support/temp_folder.h"

namespace {
// Spaces, tabs, newlines and carriage returns all split keywords. Each keyword is uppercased with
// its accents removed, the apostrophe is kept, and a blank-only string gives no keyword.
TEST(Text_Search_Keywords, Are_Split_On_Any_White_Space_And_Put_In_The_Search_Form) {
  EXPECT_EQ(Normalize_Keywords("  alpha  \t l'eau\n\r Été  "), (TKeywords{"ALPHA", "L'EAU", "ETE"}));
  EXPECT_EQ(Normalize_Keywords(" \t "), TKeywords{});
  EXPECT_EQ(Keyword_Form("ÉTÉ"), Keyword_Form("ete"));
  EXPECT_EQ(Keyword_Form("Chaudière"), "CHAUDIERE");
}

TEST(Text_Search_Keywords, Wildcards_Are_Escaped_Except_On_The_Embedded_Kind) {
  // On MySQL and SQL Server, "%", "_", "[" and "!" each get "!" in front, while the backslash and
  // the quote pass unchanged. The result is wrapped in "%": "5%_[!\\'" gives "%5!%!_![!!\\'%".
  EXPECT_EQ(Like_Pattern("5%_[!\\'", dbtMySQL), "%5!%!_![!!\\'%");
  EXPECT_EQ(Like_Pattern("5%_[!\\'", dbtSQLServer), "%5!%!_![!!\\'%");
  // Oracle takes the escape before "%", "_" and itself only; "[" is plain there.
  EXPECT_EQ(Like_Pattern("5%_[!", dbtORACLE), "%5!%!_[!!%");
  // Access gets no escapes and no ESCAPE clause, so its wildcards stay live.
  EXPECT_EQ(Like_Pattern("5%_[!", dbtACCESS), "%5%_[!%");
  EXPECT_EQ(Like_Escape_Clause(dbtACCESS), "");
  EXPECT_EQ(Like_Escape_Clause(dbtMySQL), " ESCAPE '!'");
}

TEST(Text_Search_Keywords, Numbers_And_Dates_Are_Read_By_The_Settings) {
  double f = 0;
  // The decimal comma is accepted: "10,5" reads as 10.5. Mixed text and "NAN" are refused.
  EXPECT_TRUE(Keyword_Number("10,5", f));
  EXPECT_DOUBLE_EQ(f, 10.5);
  EXPECT_FALSE(Keyword_Number("10X20", f));
  EXPECT_FALSE(Keyword_Number("NAN", f));
  // "A" is not a number and "1E999" overflows, so both are dropped. The order of the rest is kept.
  EXPECT_EQ(Filter_Numeric_Keywords({"A", "1", "2.5", "1E999"}), (TKeywords{"1", "2.5"}));
  // A text with an "x" is never tried as a date, even where it would read as one.
  const TFormatSettings Saved = FormatSettings();
  // The date separator becomes X, so TryStrToDate accepts the text, yet Keyword_Date still refuses
  // it.
  FormatSettings().DateSeparator = 'X';
  TDateTime d = 0;
  ASSERT_TRUE(TryStrToDate("10X03X2024", d));
  EXPECT_FALSE(Keyword_Date("10X03X2024", d));
  // FormatSettings is global state, so the saved copy is restored before the next checks.
  FormatSettings() = Saved;
  EXPECT_TRUE(Keyword_Date("10/03/2024", d));
  EXPECT_EQ(Filter_Date_Keywords({"10/03/2024", "10", "ALPHA"}), TKeywords{"10/03/2024"});
}

// Make_ID_Set sorts and removes duplicates: {5, 1, 3, 3} becomes {1, 3, 5}. The other operations
// keep that form.
TEST(Text_Search_IDs, Sets_Merge_As_Sorted_Arrays) {
  TID_Set Set = {5, 1, 3, 3};
  Make_ID_Set(Set);
  EXPECT_EQ(Set, (TID_Set{1, 3, 5}));
  Union_IDs(Set, {2, 3, 9});
  EXPECT_EQ(Set, (TID_Set{1, 2, 3, 5, 9}));
  Intersect_IDs(Set, {2, 5, 7});
  EXPECT_EQ(Set, (TID_Set{2, 5}));
  Subtract_IDs(Set, {5});
  EXPECT_EQ(Set, (TID_Set{2}));
  // Intersecting with an empty set empties the set.
  Intersect_IDs(Set, {});
  EXPECT_EQ(Set, TID_Set{});
}

class Document_Scan : public ::testing::Test {
 protected:
  // Each call writes a new file, doc1, doc2 and so on, numbered by iFiles.
  std::string File(const std::string& ABytes) {
    const std::string sPath = Folder.Dir() + "doc" + std::to_string(++iFiles);
    std::ofstream(sPath, std::ios::binary).write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
    return sPath;
  }
  // The scan itself must succeed. The returned flags follow the order of AKeywords.
  std::vector<bool> Scan(const std::string& ABytes, const TKeywords& AKeywords, size_t APiece_Size) {
    std::vector<bool> Found;
    EXPECT_TRUE(Scan_Document(File(ABytes), AKeywords, APiece_Size, Found));
    return Found;
  }
  TTemp_Folder Folder;
  int iFiles = 0;
};

TEST_F(Document_Scan, Finds_Keywords_Across_Pieces_In_Every_Encoding) {
  // Across a piece's end, also in the middle of an accented letter.
  EXPECT_EQ(Scan("xxxxxxElementyyyy", {"ELEMENT", "ZULU"}, 8), (std::vector<bool>{true, false}));
  EXPECT_EQ(Scan("abc\xC3\x89l\xC3\xA9ment", {"ELEMENT"}, 4), std::vector<bool>{true});
  // Windows-1252 told by a byte far from the start.
  EXPECT_EQ(Scan(std::string(100, 'a') + " cr\xE8me", {"CREME"}, 16), std::vector<bool>{true});
  // UTF-16 with its mark, cut between the two bytes of a letter.
  EXPECT_EQ(Scan(std::string("\xFF\xFE" "e\0\xE9\0t\0\xE9\0", 10), {"ETE"}, 5), std::vector<bool>{true});
  // A UTF-8 byte order mark is skipped and "Été" matches ETE.
  EXPECT_EQ(Scan(std::string("\xEF\xBB\xBF" "\xC3\x89t\xC3\xA9"), {"ETE"}, 64), std::vector<bool>{true});
  // An empty file is read successfully and reports every keyword as not found.
  EXPECT_EQ(Scan("", {"A"}, 64), std::vector<bool>{false});
}

TEST_F(Document_Scan, A_Missing_File_Is_Not_Read_And_Documents_Match_By_The_Three_Lists) {
  std::vector<bool> Found;
  // A missing file makes Scan_Document return false.
  EXPECT_FALSE(Scan_Document(Folder.Dir() + "absent", {"A"}, 64, Found));
  TText_Search Search;
  Search.All = {"ALPHA"};
  Search.Any = {"BRAVO", "CHARLIE"};
  Search.None = {"DELTA"};
  // A document must contain every All keyword, at least one Any keyword and no None keyword. A
  // missing file never matches.
  EXPECT_TRUE(Document_Matches(Search, File("alpha charlie"), 64));
  EXPECT_FALSE(Document_Matches(Search, File("alpha"), 64));
  EXPECT_FALSE(Document_Matches(Search, File("alpha bravo delta"), 64));
  EXPECT_FALSE(Document_Matches(Search, Folder.Dir() + "absent", 64));
  Search.Any.clear();
  // With Any empty, only All and None decide.
  EXPECT_TRUE(Document_Matches(Search, File("alpha"), 64));
}
}  // namespace
