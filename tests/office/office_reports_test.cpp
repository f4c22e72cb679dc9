// What the report writers ask of the suite: cells that keep texts as texts,
// pictures sized to their cell, blocks of values between workbooks, macros
// whose by-reference inputs come back, and writes at a text selection
// (tables with their borders, files, PDF), read back from saved flat files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "office_suite.h"
#include "support/bmp_maker.h"
#include "support/flat_odf.h"
#include "platform/exception.h"
#include "platform/files/text_file.h"

namespace {

std::string Read(const std::string& APath) {
  std::string s;
  Read_File_Bytes(APath, s);
  return s;
}

void Write(const std::string& APath, const std::string& AText) {
  std::ofstream(APath, std::ios::binary) << AText;
}

// A plain 24-bit bitmap of that size, grey, with no resolution: the suite
// sizes it from its default, which the expected heights are measured in.
void Write_Bitmap(const std::string& APath, int AWidth, int AHeight) {
  TBMP_Spec Spec;
  Spec.iWidth = AWidth;
  Spec.iHeight = AHeight;
  Spec.iPixels_Per_Metre = 0;
  Spec.Pixel = [](int, int) { return 0x808080u; };
  Write(APath, Make_BMP(Spec));
}

using OfficeReports = Office_Test;

TEST_F(OfficeReports, CellsKeepTextsAsTextsAndBlocksAndMacroSizesComeBack) {
  Write(Path("Sizes.fods"), Flat_ODF_One_Sheet_Workbook("Data", "Sub Treat_File(r, c)\n  r = 3\n  c = 2\nEnd Sub\n"));
  Variant Source = Open_XLS_Workbook(Shared_Excel(), Path("Sizes.fods"));
  Variant Data = Get_XLS_Workbook_Worksheet(Source, "Data");
  const std::string sLong(40000, 'x');
  Set_XLS_Cell_Text(Data, 1, 1, "=1+1");
  Set_XLS_Cell_Number(Data, 1, 2, 12.5);
  Set_XLS_Cell_Text(Data, 2, 1, "007");
  Set_XLS_Cell_Text(Data, 2, 2, sLong);
  Set_XLS_Cell_Text(Data, 3, 1, "last");
  Set_XLS_Cell_Bold(Data, 3, 1);
  EXPECT_EQ(Get_XLS_Cell_Value(Data, 1, 1), Variant("=1+1"));
  EXPECT_EQ(Get_XLS_Cell_Value(Data, 1, 2), Variant(12.5));
  EXPECT_EQ(Get_XLS_Cell_Value(Data, 2, 1), Variant("007"));
  EXPECT_EQ(Get_XLS_Cell_Value(Data, 2, 2).As_String().size(), sLong.size());

  std::vector<Variant> Size{Variant(1), Variant(1)};
  Execute_Macro_By_Reference(Shared_Excel(), Get_Office_Document_Name(Source), "Treat_File", Size);
  EXPECT_EQ(Size[0].As_Integer(), 3);
  EXPECT_EQ(Size[1].As_Integer(), 2);
  std::vector<Variant> None;
  EXPECT_THROW(Execute_Macro_By_Reference(Shared_Excel(), Get_Office_Document_Name(Source), "No_Such", None),
               Exception);

  // The block goes by value into another workbook from its cell.
  Variant Target = Open_Workbook_Fixture("Target.fods");
  Variant Empty = Get_XLS_Workbook_Worksheet(Target, "Empty");
  Copy_XLS_Values(Data, 3, 2, Empty, 2, 3);
  EXPECT_EQ(Get_XLS_Cell_Value(Empty, 2, 3), Variant("=1+1"));
  EXPECT_EQ(Get_XLS_Cell_Value(Empty, 2, 4), Variant(12.5));
  EXPECT_EQ(Get_XLS_Cell_Value(Empty, 4, 3), Variant("last"));
  EXPECT_TRUE(Get_XLS_Cell_Value(Empty, 5, 3).Is_Empty());
  EXPECT_THROW(Get_XLS_Workbook_Worksheet(Target, "Missing"), Exception);

  // A picture taller than its cell raises the row; a flat one leaves it.
  Write_Bitmap(Path("tall.bmp"), 20, 80);
  Write_Bitmap(Path("flat.bmp"), 80, 4);
  Set_XLS_Column_Width(Empty, 1, 30);
  int32_t iWidth = 0, iHeight = 0, iFlat_Height = 0;
  Get_XLS_Cell_Size(Empty, 1, 1, iWidth, iHeight);
  EXPECT_GT(iWidth, 5000);
  Insert_XLS_Cell_Picture(Empty, 1, 1, Path("tall.bmp"));
  int32_t iTall_Width = 0, iTall_Height = 0;
  Get_XLS_Cell_Size(Empty, 1, 1, iTall_Width, iTall_Height);
  EXPECT_NEAR(iTall_Height, iWidth * 4, 10);
  Get_XLS_Cell_Size(Empty, 2, 1, iWidth, iHeight);
  Insert_XLS_Cell_Picture(Empty, 2, 1, Path("flat.bmp"));
  Get_XLS_Cell_Size(Empty, 2, 1, iWidth, iFlat_Height);
  EXPECT_EQ(iFlat_Height, iHeight);
  EXPECT_THROW(Insert_XLS_Cell_Picture(Empty, 3, 1, Path("none.png")), Exception);

  Save_XLS_Workbook(Source, Path("Saved.fods"), true);
  const std::string s = Read(Path("Saved.fods"));
  EXPECT_NE(s.find("<text:p>=1+1</text:p>"),
            std::string::npos);
  EXPECT_EQ(s.find("of:=1+1"), std::string::npos);
  EXPECT_NE(s.find("fo:font-weight=\"bold\""), std::string::npos);
  Close_XLS_Workbook(Source, false, true);
  Close_XLS_Workbook(Target, false, true);
}

// Pictures are saved with a sheet that stays whole; a path that is no
// plain file (a folder, a pipe the suite would wait on) and a picture too
// tall for any row are refused, with nothing inserted.
TEST_F(OfficeReports, PicturesAreSavedWithTheSheetAndImpossibleOnesRefused) {
  Write_Bitmap(Path("tall.bmp"), 8, 32);
  Write_Bitmap(Path("strip.bmp"), 1, 200);
  std::filesystem::create_directories(Path("folder.bmp"));
  ASSERT_EQ(mkfifo(Path("pipe.bmp").c_str(), 0600), 0);
  Variant Book = Open_Workbook_Fixture("Pictures.fods");
  Variant Empty = Get_XLS_Workbook_Worksheet(Book, "Empty");
  Set_XLS_Column_Width(Empty, 14, 30);
  Insert_XLS_Cell_Picture(Empty, 1, 1, Path("tall.bmp"));
  Insert_XLS_Cell_Picture(Empty, 2, 14, Path("tall.bmp"));
  int32_t iWidth = 0, iHeight = 0, iStrip_Height = 0;
  Get_XLS_Cell_Size(Empty, 3, 14, iWidth, iHeight);
  for (const char* sName : {"folder.bmp", "pipe.bmp", "strip.bmp"})
    EXPECT_THROW(Insert_XLS_Cell_Picture(Empty, 3, 14, Path(sName)), Exception) << sName;
  Get_XLS_Cell_Size(Empty, 3, 14, iWidth, iStrip_Height);
  EXPECT_EQ(iStrip_Height, iHeight);
  Save_XLS_Workbook(Book, Path("Pictures_Saved.fods"), true);
  Close_XLS_Workbook(Book, false, true);
  ASSERT_LT(std::filesystem::file_size(Path("Pictures_Saved.fods")), 1000000u);
  const std::string s = Read(Path("Pictures_Saved.fods"));
  // Both pictures, the first at the sheet's corner; every row closed.
  size_t iFrames = 0;
  for (size_t i = s.find("<draw:frame "); i != std::string::npos; i = s.find("<draw:frame ", i + 1)) ++iFrames;
  EXPECT_EQ(iFrames, 2u);
  const size_t iFirst = s.find("<draw:frame ");
  ASSERT_NE(iFirst, std::string::npos);
  EXPECT_NE(s.substr(iFirst, s.find('>', iFirst) - iFirst).find("svg:x=\"0in\" svg:y=\"0in\""), std::string::npos);
  size_t iOpen = 0, iClose = 0;
  for (size_t i = s.find("<table:table-row"); i != std::string::npos; i = s.find("<table:table-row", i + 1))
    if (s[i + 16] == ' ' || s[i + 16] == '>') ++iOpen;
  for (size_t i = s.find("</table:table-row>"); i != std::string::npos; i = s.find("</table:table-row>", i + 1))
    ++iClose;
  EXPECT_GT(iOpen, 0u);
  EXPECT_EQ(iOpen, iClose);
  EXPECT_EQ(s.find("table:visibility=\"collapse\""), std::string::npos);
}

TEST_F(OfficeReports, SelectionsWriteTextParagraphsTablesFilesAndPDF) {
  Write_Document_Fixture(Path("Letter.fodt"));
  Write(Path("Part.fodt"), std::string(kFlat_ODF_Head) + R"( office:mimetype="application/vnd.oasis.opendocument.text">)"
                               R"(<office:body><office:text><text:p>inserted part</text:p></office:text>)"
                               R"(</office:body></office:document>)");
  // Saved as the writers save sub-documents.
  Variant Part = Open_Word_Document(Shared_Word(), Path("Part.fodt"));
  Save_Word_Document(Part, Path("Part.odt"), true);
  Close_Word_Document(Part, false, true);
  Variant Document = Open_Word_Document(Shared_Word(), Path("Letter.fodt"));
  EXPECT_THROW(Select_Word_Bookmark(Document, "Missing"), Exception);
  Variant Selection = Select_Word_Bookmark(Document, "Price");
  Set_Word_Selection_Text(Selection, "first");
  Move_Word_Selection(Selection, 1, false);
  Type_Word_Paragraph(Selection);
  Type_Word_Text(Selection, "second\rthird ");
  Insert_Word_Table_Cells(Selection, 3, 4, {"a", "b", "c", "d", "1", "2", "3", "4", "x", "y", "z", "w"}, 3);
  Insert_Word_File(Selection, Path("Part.odt"));
  Save_Word_Document(Document, Path("Saved.fodt"), true);
  const std::string s = Read(Path("Saved.fodt"));
  // "first" ends its paragraph; "second" is a paragraph of its own.
  EXPECT_NE(s.find("first<text:bookmark-end text:name=\"Price\"/></text:p>"), std::string::npos);
  EXPECT_NE(s.find(">second</text:p>"), std::string::npos);
  EXPECT_NE(s.find("inserted part"), std::string::npos);
  EXPECT_EQ(s.find("12 EUR"), std::string::npos);
  // A 3 x 4 table: no outer lines, inner lines, the third and fourth columns centred.
  size_t iTable = s.find("<table:table ");
  ASSERT_NE(iTable, std::string::npos);
  const std::string sTable = s.substr(iTable, s.find("</table:table>", iTable) - iTable);
  auto Count = [&sTable](const std::string& AWhat) {
    size_t n = 0;
    for (size_t i = sTable.find(AWhat); i != std::string::npos; i = sTable.find(AWhat, i + 1)) ++n;
    return n;
  };
  EXPECT_EQ(Count("<table:table-row"), 3u);
  EXPECT_EQ(Count("<table:table-cell "), 12u);
  EXPECT_NE(s.find("fo:text-align=\"center\""), std::string::npos);
  EXPECT_NE(s.find("fo:border-left=\"none\""), std::string::npos);
  EXPECT_NE(s.find("solid"), std::string::npos);
  for (const char* sCell : {">a</text:p>", ">d</text:p>", ">z</text:p>", ">w</text:p>"})
    EXPECT_NE(s.find(sCell), std::string::npos) << sCell;
  Close_Word_Document(Document, false, true);
}

}  // namespace
