/*
 * Tests Build_Icon_List, which fills one image list from three folders: a fixed range of numbered
 * old icons, a fixed range of numbered current icons, then every customer bitmap. Each numbered
 * slot exists whether or not its file is readable, so a missing or broken file leaves an empty
 * image instead of shifting later indices. The three folders are created in a temporary folder
 * before each test.
 */
#include "foundation/startup/icon_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "platform/files/file_system.h"
#include "platform/files/text_file.h"
#include "support/bmp_maker.h"
#include "support/temp_folder.h"

namespace {

class Icon_List : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& s : {sOld(), sIcons(), sCR()}) ASSERT_EQ(mkdir(s.c_str(), 0700), 0);
  }
  std::string sOld() const { return sBase + "Old/"; }
  std::string sIcons() const { return sBase + "Icons/"; }
  std::string sCR() const { return sBase + "CR/"; }
  static void Put(const std::string& APath, const std::string& ABytes) { ASSERT_TRUE(Write_File_Bytes(APath, ABytes)); }
  // The colour of an icon's top left pixel, or 0 for an empty image.
  static uint32_t Color(const TImageList& AList, int AIndex) {
    const TBitmap* rImage = AList.Image(AIndex);
    if (!rImage) return 0xDEADu;
    const uint32_t iPixel = rImage->Pixel(0, 0);
    return iPixel >> 24 ? iPixel & 0xFFFFFF : 0;
  }
  TTemp_Folder Temp{"lumden_icons"};
  // Declared after Temp, so the folder exists before its path is read.
  const std::string sBase = Temp.Dir();
};

TEST_F(Icon_List, Numbers_Stay_Stable_Around_Missing_And_Broken_Files) {
  Put(sOld() + "000.bmp", Make_Solid_BMP(16, 0x000001));
  Put(sOld() + "123.bmp", Make_Solid_BMP(16, 0x000002));
  Put(sOld() + "124.bmp", Make_Solid_BMP(16, 0x0000FF));  // past the old range: not taken
  Put(sIcons() + "005.bmp", Make_Solid_BMP(16, 0x000003));
  Put(sIcons() + "006.bmp", "not a bitmap at all");
  Put(sIcons() + "7.bmp", Make_Solid_BMP(16, 0x0000FF));  // not the "%.3d" name
  Put(sIcons() + "176.bmp", Make_Solid_BMP(16, 0x000004));
  // Customer icons: taken in case-insensitive name order, whatever the listing order.
  Put(sCR() + "b.bmp", Make_Solid_BMP(16, 0x000013));
  Put(sCR() + "A.BMP", Make_Solid_BMP(16, 0x000011));
  Put(sCR() + "a2.Bmp", Make_Solid_BMP(16, 0x000012));
  Put(sCR() + "broken.bmp", Make_Solid_BMP(16, 0x0000FF).substr(0, 40));
  Put(sCR() + "c.txt", Make_Solid_BMP(16, 0x0000FF));
  ASSERT_EQ(mkdir((sCR() + "d.bmp").c_str(), 0700), 0);  // a folder, not an icon

  const std::unique_ptr<TImageList> pList = Build_Icon_List(sOld(), sIcons(), sBase + "CR");
  // 124 old slots (000 to 123), 177 current slots (000 to 176) and four customer entries: A, a2, b
  // and broken; c.txt and the folder d.bmp are not taken.
  ASSERT_EQ(pList->Count(), 124 + 177 + 4);
  EXPECT_EQ(pList->BkColor, 0xFFFFFFFFu);
  EXPECT_EQ(pList->BlendColor, 0xFFFFFFFFu);
  struct TCase {
    int iIndex;
    uint32_t iColor;  // 0: empty image
  } const Cases[] = {
      {0, 0x000001},   {1, 0},          {123, 0x000002}, {124, 0},        {124 + 5, 0x000003},
      {124 + 6, 0},    {124 + 7, 0},    {300, 0x000004}, {301, 0x000011}, {302, 0x000012},
      {303, 0x000013}, {304, 0},  // broken.bmp keeps its place, empty
  };
  for (const TCase& Case : Cases) EXPECT_EQ(Color(*pList, Case.iIndex), Case.iColor) << Case.iIndex;
}

// White pixels are made transparent: the left half reads alpha 0, the other half stays fully
// opaque.
TEST_F(Icon_List, White_Is_Transparent) {
  TBMP_Spec S;
  S.iWidth = 16;
  S.iHeight = 16;
  S.Pixel = [](int x, int) { return x < 8 ? 0xFFFFFFu : 0x112233u; };
  Put(sOld() + "000.bmp", Make_BMP(S));
  const std::unique_ptr<TImageList> pList = Build_Icon_List(sOld(), sIcons(), sCR());
  EXPECT_EQ(pList->Image(0)->Pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(pList->Image(0)->Pixel(8, 0), 0xFF112233u);
}

// Missing folders still yield every numbered slot, each empty.
TEST_F(Icon_List, Missing_Folders_Give_Empty_Numbered_Icons) {
  const std::unique_ptr<TImageList> pList = Build_Icon_List(sBase + "none/", sBase + "none2/", sBase + "none3/");
  EXPECT_EQ(pList->Count(), 124 + 177);
  EXPECT_EQ(Color(*pList, 200), 0u);
}

}  // namespace
