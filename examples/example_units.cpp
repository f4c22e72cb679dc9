// The example host's units: two units joined by a conversion (x in Celsius is
// 32 + 1.8 x in Fahrenheit), used in memory, then the same pair written to
// the installation's database, used and deleted again.
#include <iostream>
#include <memory>

#include <lumden/lumden.h>

#include "example_parts.h"

namespace {
// Given, the conversion serves both directions; without one, the loaded
// structure's conversions would be used.
void Print_Conversions(int32_t AID_Celsius, int32_t AID_Fahrenheit, TS_Conversion* AConversion) {
  std::cout << "  20 degrees Celsius is " << Convert_Value(20, AID_Celsius, AID_Fahrenheit, AConversion)
            << " Fahrenheit; 98.6 Fahrenheit is " << Convert_Value(98.6, AID_Fahrenheit, AID_Celsius, AConversion)
            << " Celsius; a rise of 10 Celsius is " << Convert_DValue(10, AID_Celsius, AID_Fahrenheit, AConversion)
            << " Fahrenheit\n";
}

std::unique_ptr<TS_Conversion> New_Conversion(int32_t AID_Src, int32_t AID_Dest) {
  std::unique_ptr<TS_Conversion> pConversion(Create_Conversion());
  pConversion->Set_ID_Unit_Src(AID_Src);
  pConversion->Set_ID_Unit_Dest(AID_Dest);
  pConversion->Set_A(1.8);
  pConversion->Set_B(32);
  return pConversion;
}
}  // namespace

void Show_Units() {
  std::cout << "Units (in memory):\n";
  Print_Conversions(1, 2, New_Conversion(1, 2).get());
}

void Show_Units_In_Database() {
  std::unique_ptr<TS_Unit> pCelsius(Create_Unit()), pFahrenheit(Create_Unit());
  pCelsius->Set_Name("°C");
  pFahrenheit->Set_Name("°F");
  pCelsius->Write();
  pFahrenheit->Write();
  std::unique_ptr<TS_Conversion> pConversion = New_Conversion(pCelsius->Get_ID(), pFahrenheit->Get_ID());
  pConversion->Write();
  std::cout << "  written: units " << pCelsius->Get_ID() << " and " << pFahrenheit->Get_ID() << ", conversion "
            << pConversion->Get_ID() << "\n";
  Print_Conversions(pCelsius->Get_ID(), pFahrenheit->Get_ID(), pConversion.get());
  // Deleting a unit deletes its conversions too.
  pCelsius->Set_Action(dbaDel);
  pCelsius->Write();
  pFahrenheit->Set_Action(dbaDel);
  pFahrenheit->Write();
  std::cout << "  deleted again\n";
}
