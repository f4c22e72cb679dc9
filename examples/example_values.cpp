// The example host's values as objects: values as the web client sends them
// ("ID|TD|iAction|object|attribute|..."), shown as text and as XML, a link
// value that would smuggle SQL refused; then a value written to its table,
// changed and deleted again.
#include <iostream>

#include <lumden/lumden.h>

#include "example_parts.h"

void Show_Values() {
  TD_Data_String Note("0|3|1|7|70|");
  // Set as a form gives it: "<br>" is a line break, "|" cannot be kept.
  Note.Set_Value(" Pompe<br>haute | pression ");
  std::cout << "A note for object " << Note.Get_ID_Object() << ": \"" << Note.ToString(false, false, nullptr)
            << "\" (" << Note.Get_Value().size() << " bytes, with CR LF)\n";
  TD_Data_Boolean Checked("0|1|1|7|71|1");
  std::cout << "  checked: " << Checked.ToString(true, false, nullptr) << "\n";
  TD_Data_Link Feeds("0|121|1|7|72|12;3;12");
  std::cout << "  feeds objects " << Feeds.Get_SL_ID_Object_Lkd()->Delimited_Text(", ") << " (first "
            << Feeds.Get_ID_Object_Lkd() << ")\n";
  std::cout << "  as XML: " << Note.ToXML(xmlvPartial, "", false, "") << " " << Feeds.ToXML(xmlvPartial, "", false, "")
            << "\n";
  try {
    TD_Data_Link Refused("0|121|1|7|72|12;3 OR 1=1");
  } catch (const EDev& e) {
    std::cout << "  refused (error " << e.iError_Code << "): " << e.Message() << "\n";
  }
}

void Show_Values_In_Database() {
  TD_Data_URL Site;
  Site.Set_ID_Object(1);
  Site.Set_ID_Attribute(1);
  Site.Set_Value("https://example.org/pumps");
  Site.Write();
  std::cout << "  a URL value written as row " << Site.Get_ID() << "\n";
  Site.Set_View(true);
  Site.Set_Action(dbaModif);
  Site.Write();
  Site.Set_Action(dbaDel);
  Site.Write();
  std::cout << "  changed, then deleted again\n";
}
