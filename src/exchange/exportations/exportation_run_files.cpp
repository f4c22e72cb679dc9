// The XML output (the objects' elements, file values copied beside the
// document) and the files output (one folder per object).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "data/object_data/object_data_xml.h"
#include "exchange/exportations/exportation_run.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_paths.h"
#include "foundation/xml/xml_writer.h"
#include "lumden/archived_files.h"
#include "lumden/data_files.h"
#include "lumden/link_values.h"
#include "lumden/login.h"
#include "lumden/object_data.h"
#include "lumden/sources.h"
#include "lumden/structure_cache.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"
#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_dom.h"

namespace {
// Whether the item's element holds a text that XML 1.0 cannot carry: it is
// built apart, without files, and its document counts what it replaced.
bool Writes_Unfit_Text(TID_Object& AItem, TXML_Verbosity AVerbosity) {
  IXML_Document Probe;
  Create_XML_Document("Objs", Get_Namespace_KORVAL(), Probe);
  AItem.Add_XML_Node(Probe, Probe->Document_Element(), AVerbosity, "", true, "");
  return Probe->Unfit_Texts_Replaced() > 0;
}

// The attribute a value or a source belongs to; 0 for anything else.
int32_t Attribute_Of(TObject* AItem) {
  if (auto* p = dynamic_cast<TD_Data*>(AItem)) return p->ID_Attribute;
  if (auto* p = dynamic_cast<TVACBOA*>(AItem)) return p->ID_Attribute;
  return 0;
}

// The log's lines for an object whose element had texts replaced: its name,
// then each attribute whose values or sources held such a text.
void Log_Unfit_Texts(TExportation_Run& ARun, TS_Object_Data& AObject, TXML_Verbosity AVerbosity) {
  const std::string sName = XML_Carried_Text(AObject.sName);
  const size_t iLines = ARun.vLog.size();
  if (!XML_Can_Carry(AObject.sName))
    ARun.vLog.push_back(Fmt(Tr("Entité \"%s\" (%d) : son nom porte un caractère que XML 1.0 ne peut porter, écrit "
                               "U+FFFD dans le fichier."),
                            sName, AObject.ID));
  std::vector<int32_t> vAttributes;
  auto Probe = [&](TObjectList* AList) {
    if (!AList) return;
    for (TObject* p : *AList) {
      auto* pItem = dynamic_cast<TID_Object*>(p);
      const int32_t iAttribute = Attribute_Of(p);
      if (!pItem || std::find(vAttributes.begin(), vAttributes.end(), iAttribute) != vAttributes.end()) continue;
      if (Writes_Unfit_Text(*pItem, AVerbosity)) vAttributes.push_back(iAttribute);
    }
  };
  Probe(AObject.OL_Data.get());
  Probe(AObject.OL_Source.get());
  for (int32_t iAttribute : vAttributes)
    ARun.vLog.push_back(Fmt(Tr("Entité \"%s\" (%d), caractéristique \"%s\" : un caractère que XML 1.0 ne peut "
                               "porter est écrit U+FFFD dans le fichier."),
                            sName, AObject.ID, XML_Carried_Text(Get_Attribute_Name(iAttribute))));
  if (ARun.vLog.size() == iLines)
    ARun.vLog.push_back(Fmt(Tr("Entité \"%s\" (%d) : un caractère que XML 1.0 ne peut porter est écrit U+FFFD "
                               "dans le fichier."),
                            sName, AObject.ID));
}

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
  // The files of the values go to the run's own folder; the document names
  // them from its own folder.
  const std::string& sDir_Files = ARun.Output.sDir_Own;
  TXML_Files_Beside_Document Files_Beside(ARun.Output.sDir_Output, sDir_Files);
  // Each object's element is written as soon as it is built: the document
  // never holds them all.
  TXML_Streamed_Save Output(Document, Parent, sPath);
  // Written as text, without nodes, except in the business view, whose values
  // of one attribute share an element.
  const bool bStreamed = E.iXML_Verbosity != xmlvBusiness_View;
  TXML_Stream_Writer Writer(Output, &Write_Data_XML_Streamed);
  // Texts that XML 1.0 cannot carry are written U+FFFD; the counts tell which
  // objects held some.
  auto Replaced = [&] { return Writer.Unfit_Texts_Replaced() + Document->Unfit_Texts_Replaced(); };
  for (TObject* p : *ARun.OL_Object) {
    auto* pObject = static_cast<TS_Object_Data*>(p);
    ARun.DM->Update_Object(pObject, ARun.Set.get());
    const int64_t iReplaced = Replaced();
    if (bStreamed) {
      Writer.Object(*pObject, E.iXML_Verbosity, sDir_Files, true, "");
    } else {
      pObject->Add_XML_Node(Document, Parent, E.iXML_Verbosity, sDir_Files, true, "");
      Output.Flush();
    }
    if (Replaced() != iReplaced) Log_Unfit_Texts(ARun, *pObject, E.iXML_Verbosity);
    Release_Values(*pObject);
  }
  Output.Finish();
  // A files folder left empty goes (remove takes only an empty one): the
  // document is then all the run made.
  std::error_code Error;
  std::filesystem::remove(ExcludeTrailingPathDelimiter(sDir_Files), Error);
  std::string sResult = sPath;
  if (E.bZip) {
    sResult = ChangeFileExt(sPath, ".7z");
    std::vector<std::string> vPacked{sPath};
    if (DirectoryExists(sDir_Files)) vPacked.push_back(sDir_Files);
    Pack_Exported_Paths(vPacked, sResult);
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
    // In the exportation's folder the archive takes the stem's name, where
    // Get_Path_File_Exported says, whatever name the run's own folder took
    // beside an earlier one; a temporary folder is packed beside itself.
    sResult = ARun.Output.sDir_Own.empty() ? sFolder + ".7z" : ExtractFilePath(sFolder) + ARun.sStem + ".7z";
    Pack_Exported_Paths({sFolder}, sResult);
    Delete_Dir(sFolder);
  }
  if (E.bVisible) Open_Exported(sResult);
  return Variant(sResult);
}
