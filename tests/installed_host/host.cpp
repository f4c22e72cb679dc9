// The host that installed_host.cmake builds from an installed prefix alone:
// it includes every public header (lumden/lumden.h), works with the
// library's objects and lists through their virtual operations, reads an XML
// text back through the object factory, and catches a coded error by its
// class, which takes the shared classes' type information from the installed
// library. It prints what it did and exits 0 when all of it held.
#include <lumden/lumden.h>

#include <iostream>
#include <memory>
#include <string>

namespace {

bool Check(bool AHeld, const std::string& AWhat) {
  std::cout << (AHeld ? "ok: " : "FAILED: ") << AWhat << "\n";
  return AHeld;
}

TTree_Object* Node(int32_t AID, const std::string& AName) {
  TTree_Object* p = Create_Tree_Object();
  p->Set_ID(AID);
  p->Set_Name(AName);
  return p;
}

}  // namespace

int main() {
  bool bHeld = true;
  TObjectList List(true);
  List.Add(Node(3, "Valve"));
  List.Add(Node(1, "Pump"));
  List.Add(Node(2, "Compressor"));
  Sort_OL(&List, 5);  // by name
  bHeld &= Check(static_cast<TTree_Object*>(List.Items(0))->Get_Name() == "Compressor", "sorted by name");

  const std::string sXML = OLToXML(&List, xmlvComplete, "", false, "OTs");
  std::unique_ptr<TObject> Read(Create_Object_From_XML(sXML, ""));
  auto* pRead = dynamic_cast<TObjectList*>(Read.get());
  bHeld &= Check(pRead && pRead->Count() == 3, "read back from its XML: " + sXML);

  try {
    delete Create_Object_From_XML_File("/nonexistent/lumden-installed-host.xml");
    bHeld &= Check(false, "a missing file raises");
  } catch (const EFile_Missing& e) {
    bHeld &= Check(e.iError_Code == iEC_EFile_Missing, "a missing file raises EFile_Missing, code " +
                                                           std::to_string(e.iError_Code));
  }
  return bHeld ? 0 : 1;
}
