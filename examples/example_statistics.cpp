// The example host's statistics: a few heat exchangers with three numbers
// each (some missing), their statistics and correlations, then the missing
// powers estimated from the surfaces. With the office suite the pictures are
// drawn too; without it the numbers are still there.
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

namespace {
// Formats through a local stream with 4 significant digits, so std::cout's own precision is left
// unchanged; for example, 3.14159 gives "3.142".
std::string Number(double AValue) {
  std::ostringstream s;
  s << std::setprecision(4) << AValue;
  return s.str();
}
}  // namespace

void Show_Statistics() {
  std::cout << "Statistics:\n";
  // The returned type is destroyed at the end of this statement, so only its identifier is kept,
  // and nothing here marks it for deletion.
  const int32_t iType = New_Object_Type("Échangeur")->Get_ID();
  Give_Administrators_Structure_Right(iType);
  const int32_t iSurface = New_Attribute(iType, "Surface", 50);
  const int32_t iPower = New_Attribute(iType, "Puissance", 50);
  const int32_t iMass = New_Attribute(iType, "Masse", 50);
  Load_Structure();
  // Power is about 3 x surface + 2 and mass about 20 x surface + 10; two
  // exchangers have no known power.
  TStringList Objects;
  for (int i = 0; i < 12; ++i) {
    const int32_t iID = New_Object("E-" + std::to_string(i + 1), iType);
    // Objects, like Attributes below, holds identifiers as decimal strings.
    Objects.Add(std::to_string(iID));
    // The surface runs from 1 to 9.25 in steps of 0.75, and the noise cycles through -0.3, 0 and
    // 0.3. For i = 2: surface 2.5, noise 0.3, power 3 x 2.5 + 2 + 0.3 = 9.8, mass 20 x 2.5 + 10 -
    // 1.2 = 58.8.
    const double fSurface = 1 + 0.75 * i, fNoise = ((i % 3) - 1) * 0.3;
    Write_Data_Numerical(iSurface, iID, fSurface);
    // i = 3 and i = 8 are E-4 and E-9, with surfaces 3.25 and 7; they get a surface and a mass but
    // no power.
    if (i != 3 && i != 8) Write_Data_Numerical(iPower, iID, 3 * fSurface + 2 + fNoise);
    Write_Data_Numerical(iMass, iID, 20 * fSurface + 10 - 4 * fNoise);
  }
  TStringList Attributes;
  for (int32_t iID : {iSurface, iPower, iMass}) Attributes.Add(std::to_string(iID));

  const std::string sDir = Get_Dir_KORVAL_Temp(true) + "Statistics/";
  std::filesystem::create_directories(sDir);
  TObjectList Statistics(true), Correlations(true);
  bool bPictures = true;
  try {
    // An EExcel only clears bPictures, so the picture paths are skipped further down; any other
    // exception passes to the caller.
    Update_OL_Statistics_And_Correlation(sDir, &Attributes, &Objects, &Statistics, &Correlations);
  } catch (const EExcel& e) {
    bPictures = false;
    std::cout << "  no pictures (error " << e.iError_Code << ")\n";
  }
  for (TObject* pObject : Statistics) {
    auto* p = dynamic_cast<TSt_Statistics*>(pObject);
    std::cout << "  " << p->Get_Name() << ": mean " << Number(p->Get_Mean()) << ", deviation "
              << Number(p->Get_Std_Dev()) << ", filled " << Number(100 * p->Get_Percentage_Filling()) << " %, median "
              << Number(p->Get_Median()) << " (" << p->Get_Median_Object_Name() << ")\n";
  }
  for (TObject* pObject : Correlations) {
    auto* p = dynamic_cast<TSt_Correlation*>(pObject);
    std::cout << "  " << p->Get_Name1() << " / " << p->Get_Name2() << ": r = " << Number(p->Get_Correlation())
              << ", " << p->Get_Name1() << " = " << Number(p->Get_A(false)) << " x " << p->Get_Name2()
              << (p->Get_B(false) < 0 ? " - " : " + ") << Number(std::fabs(p->Get_B(false))) << ", mark " << Number(p->Get_Mark_Global()) << "/10\n";
  }

  // The evaluation is built on the statistics just filled, for the power attribute, with
  // emCorrelation.
  std::unique_ptr<TSt_Evaluation> pEvaluation(Create_Evaluation(&Statistics, iPower, emCorrelation, false));
  pEvaluation->Evaluate();
  // Each index picks an entry of Arr_Value_Evaluated, whose ID_Object names the exchanger that is
  // printed.
  for (int32_t o : pEvaluation->Arr_Index_Object_Without_Data) {
    const TSt_Value_Evaluated& V = *pEvaluation->Arr_Value_Evaluated[o];
    std::cout << "  estimated Puissance of " << Get_Object_Name(V.ID_Object) << ": " << Number(V.fValue)
              << " (relevancy " << Number(V.fRevelancy) << ")\n";
  }
  std::cout << "  measured on " << pEvaluation->iNb_Errors_Calculated << " known values: relative error from "
            << Number(pEvaluation->fError_Min) << " to " << Number(pEvaluation->fError_Max) << ", mean "
            << Number(pEvaluation->fError_Mean) << "\n";

  if (bPictures) {
    // Only the first statistics entry and the first correlation have their picture paths printed.
    auto* pSurface = dynamic_cast<TSt_Statistics*>(Statistics[0]);
    auto* pPair = dynamic_cast<TSt_Correlation*>(Correlations[0]);
    std::cout << "  pictures: " << pPair->Get_Path_File_Small_Pic() << ", "
              << pSurface->Get_Path_File_Distribution(sDir) << ", " << pPair->Get_Path_File_Big_Pic(sDir) << "\n";
    int iFiles = 0;
    // The count covers every file in sDir whose extension is exactly ".png", including any left
    // there earlier, because create_directories does not empty the directory.
    for (const auto& Entry : std::filesystem::directory_iterator(sDir))
      if (Entry.path().extension() == ".png") ++iFiles;
    std::cout << "  " << iFiles << " pictures drawn in " << sDir << "\n";
  }
}
