// The statistics' graph templates of the resources: the suite opens each
// under its own name, and its macro Create_Graphs draws, from a data file as
// the library writes it, the pictures the library names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "office_suite.h"
#include "support/environment.h"

namespace {
namespace fs = std::filesystem;

class OfficeGraphTemplates : public Office_Test {
 protected:
  // Runs the template's macro on the data in a folder of its own; the
  // workbook is closed without saving.
  void Draw(const std::string& ATemplate, const std::string& AData) {
    const fs::path Source = fs::path(Env("LUMDEN_SOURCE_DIR")) / "resources/Graphs" / ATemplate;
    ASSERT_TRUE(fs::exists(Source)) << Source;
    fs::copy_file(Source, Dir / ATemplate);
    {
      std::ofstream f(Path("data.tsv"), std::ios::binary);
      f << AData;
    }
    Variant Workbook = Open_XLS_Workbook(Shared_Excel(), Path(ATemplate));
    EXPECT_EQ(Get_Office_Document_Name(Workbook), ATemplate);
    Variant Result;
    try {
      Execute_XLS_Macro(Shared_Excel(), ATemplate, "Create_Graphs", Result, true,
                        {TVarRec(Path("data.tsv")), TVarRec(Dir.string() + "/")});
    } catch (...) {
      Close_XLS_Workbook(Workbook, false, false);
      throw;
    }
    Close_XLS_Workbook(Workbook, false, true);
  }
  // The picture is there and is a PNG file.
  void Expect_Png(const std::string& AName) {
    std::ifstream f(Path(AName), std::ios::binary);
    std::string sSignature(8, '\0');
    f.read(sSignature.data(), 8);
    EXPECT_TRUE(f && sSignature == "\x89PNG\r\n\x1a\n") << AName;
  }
};

TEST_F(OfficeGraphTemplates, MatrixDrawsEveryPairBothWays) {
  Draw("DM_SPLOM.xlt", "\xEF\xBB\xBF" "101\t102\t103\r\n5\t1.5\t45000\r\n10\t\t45010\r\n\t7\t45020\r\n2\t2.5\t\r\n");
  for (const char* s : {"101-102.png", "102-101.png", "101-103.png", "103-101.png", "102-103.png", "103-102.png"})
    Expect_Png(s);
}

TEST_F(OfficeGraphTemplates, HistogramAndBigScatter) {
  Draw("DM_Attribute.xlt", "101\r\nDébit (m3/h)\r\n2.00\t1\r\n4.67\t1\r\n7,33\t1\r\n");
  Expect_Png("101.png");
  Draw("DM_SP.xlt", "101\t102\r\nDébit (m3/h)\tMasse\r\n51\t50\r\n2\t2.5\r\n5\t1.5\r\n");
  Expect_Png("101-102_big.png");
  Expect_Png("102-101_big.png");
}
}  // namespace
