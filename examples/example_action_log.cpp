// The example host's action log: a usage log defined, read through a reader
// and exported (the header only: actions are recorded once a user is logged
// in), and deleted again.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"

void Show_Action_Log_In_Database() {
  std::unique_ptr<TMD_Log> pLog(Create_Log());
  pLog->Set_Name("Journal des usages");
  pLog->Set_Log_Usage_Actions(true);
  pLog->Set_Action(dbaAdd);
  pLog->Write();
  std::cout << "  log " << pLog->Get_Name() << " (" << pLog->Get_ID() << "): " << Get_Log_Nb_Actions(pLog->Get_ID())
            << " actions; types such as \"" << LATToStr(latOpening) << "\" in contexts such as \""
            << LACToStr(lacKORVAL_Win) << "\"\n";
  std::unique_ptr<TMD_Action_Exportater> pReader(Create_Action_Exporter());
  pReader->Set_ID_Log(pLog->Get_ID());
  pReader->Add_Type(latOpening);
  pReader->Add_Type(latClosing);
  const std::string sPath = Get_Dir_KORVAL_Temp(false) + "sessions.csv";
  pReader->Export_As_TextFile(sPath, ";");
  std::cout << "  sessions exported to " << sPath << "\n";
  pLog->Set_Action(dbaDel);
  pLog->Write();
  std::cout << "  deleted again\n";
}
