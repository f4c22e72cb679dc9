// The XML output (the objects' elements, file values copied beside the
// document) and the files output (one folder per object).
#include <memory>
#include <string>

#include "data/object_data/object_data_xml.h"
#include "exchange/exportations/exportation_run.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_writer.h"
#include "lumden/archived_files.h"
#include "lumden/data_files.h"
#include "lumden/link_values.h"
#include "lumden/login.h"
#include "lumden/object_data.h"
#include "lumden/structure_cache.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "platform/xml/xml_dom.h"

namespace {
void Export_Object_Files(TS_Object_Data& AObject, const std::string& AFolder) {
  const std::string sFolder = Create_Unique_Folder(AFolder, Exported_File_Name(AObject.Get_Name()));
  for (TObject* p : *AObject.OL_Data) {
    if (auto* pFile = dynamic_cast<TD_Data_File*>(p)) {
      if (TD_Archived_File* pArchived = pFile->Get_Archived_File())
        pArchived->Extract_File(sFolder + Exported_File_Name(pFile->Get_Filename()));
    } else if (auto* pLink = dynamic_cast<TD_Data_Link*>(p)) {
      for (TObject* q : *pLink->Get_OL_Object())
        if (auto* pLinked = dynamic_cast<TS_Object_Data*>(q)) Export_Object_Files(*pLinked, sFolder);
    }
  }
}
}  // namespace

Variant Run_XML_Exportation(TExportation_Run& ARun) {
  TE_Exportation& E = ARun.E;
  const std::string sNamespace = Get_Namespace_KORVAL();
  IXML_Document Document;
  TXML_Node Parent;
  if (E.bInclude_Header) {
    Create_XML_Document("XML", sNamespace, Document);
    Parent = Document->Document_Element();
    Set_XML_Attribute_Str(Document, Parent, "sOT", true, Get_OT_Name(E.ID_OT));
    Set_XML_Attribute_Str(Document, Parent, "sUser", true, Get_Active_User_Name());
    if (E.iXML_Verbosity != xmlvBusiness_View) {
      Set_XML_Attribute_Float(Document, Parent, "fDate", true, Date());
      Set_XML_Attribute_Int(Document, Parent, "ID_User", true, Get_Active_User_ID());
      Set_XML_Attribute_Int(Document, Parent, "ID_OT", true, E.ID_OT);
      Parent = Add_XML_Child(Document, Parent, "Objs", XML_Parent_Namespace);
    }
  } else {
    Create_XML_Document("Objs", sNamespace, Document);
    Parent = Document->Document_Element();
  }
  const std::string& sPath = ARun.Output.sPath_File;
  // Each object's element is written as soon as it is built: the document
  // never holds them all.
  TXML_Streamed_Save Output(Document, Parent, sPath);
  // Written as text, without nodes, except in the business view, whose values
  // of one attribute share an element.
  const bool bStreamed = E.iXML_Verbosity != xmlvBusiness_View;
  TXML_Stream_Writer Writer(Output, &Write_Data_XML_Streamed);
  for (TObject* p : *ARun.OL_Object) {
    auto* pObject = static_cast<TS_Object_Data*>(p);
    ARun.DM->Update_Object(pObject, ARun.Set.get());
    if (bStreamed) {
      Writer.Object(*pObject, E.iXML_Verbosity, ARun.Output.sDir_Output, true, "");
    } else {
      pObject->Add_XML_Node(Document, Parent, E.iXML_Verbosity, ARun.Output.sDir_Output, true, "");
      Output.Flush();
    }
    Release_Values(*pObject);
  }
  Output.Finish();
  std::string sResult = sPath;
  if (E.bZip) {
    sResult = ExcludeTrailingPathDelimiter(ARun.Output.sDir_Own) + ".7z";
    Pack_Exported_Folder(ARun.Output.sDir_Own, sResult);
  } else if (E.bVisible) {
    Open_Exported(ARun.Output.sDir_Output);
  }
  if (E.bVisible) Open_Exported(sResult);
  return Variant(sResult);
}

Variant Run_Files_Exportation(TExportation_Run& ARun) {
  TE_Exportation& E = ARun.E;
  ARun.DM->Update_OL_Object(ARun.OL_Object.get(), ARun.Set.get());
  for (TObject* p : *ARun.OL_Object) Export_Object_Files(*static_cast<TS_Object_Data*>(p), ARun.Output.sDir_Output);
  std::string sResult = ARun.Output.sDir_Output;
  if (E.bZip) {
    const std::string sFolder = ExcludeTrailingPathDelimiter(sResult);
    sResult = sFolder + ".7z";
    Pack_Exported_Folder(sFolder, sResult);
    Delete_Dir(sFolder);
  }
  if (E.bVisible) Open_Exported(sResult);
  return Variant(sResult);
}
