// The plug-in's objects behind the opaque TOffice_Object handles, the
// conversions between the C interface and the suite's own types, and the
// look-ups that the entries of several kinds of object share.
#pragma once

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "office/office_plugin.h"

namespace office {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OString;
using rtl::OUString;

// One connected process: its desktop and the documents opened through it,
// in opening order (the active document is the last).
struct TProcess {
  Reference<css::uno::XComponentContext> Context;
  Reference<css::frame::XDesktop2> Desktop;
  std::vector<Reference<css::frame::XModel>> Documents;

  // Drops the documents that were closed since, and appends those the suite
  // opened on its own (a macro may open one).
  void Refresh_Documents();
};

}  // namespace office

// The handle's real type: every kind shares the process it belongs to.
struct TOffice_Object {
  virtual ~TOffice_Object() = default;
  std::shared_ptr<office::TProcess> Process;
};

namespace office {

struct TApplication : TOffice_Object {};

struct TDocument : TOffice_Object {
  Reference<css::frame::XModel> Model;
};

struct TSheet : TOffice_Object {
  Reference<css::sheet::XSpreadsheet> Sheet;
  Reference<css::frame::XModel> Model;  // its workbook, when known
};

// Anything else a macro returned.
struct TOther : TOffice_Object {
  Reference<css::uno::XInterface> Object;
};

// A failure the entry point reports with its code and message.
struct TFailure : std::runtime_error {
  int iCode;
  TFailure(int ACode, const std::string& AMessage) : std::runtime_error(AMessage), iCode(ACode) {}
};

template <class T>
T& Object_Of(TOffice_Object* AObject, const char* AWhat) {
  auto* p = dynamic_cast<T*>(AObject);
  if (!p) throw TFailure(OFFICE_ARGUMENT, std::string("The object is not ") + AWhat + ".");
  return *p;
}

OUString To_OUString(const char* AText);
std::string To_UTF8(const OUString& AText);
char* Copy_Text(const std::string& AText);  // released by Office_Free

// A path of this machine as a file URL (relative paths from the working folder).
OUString Path_To_URL(const std::string& APath);
std::string URL_File_Name(const OUString& AURL);

css::uno::Any Value_To_Any(const TOffice_Value& AValue);
// Objects become new handles of the same process.
void Any_To_Value(const css::uno::Any& AAny, const std::shared_ptr<TProcess>& AProcess, TOffice_Value& AResult);
TDocument* New_Document(const std::shared_ptr<TProcess>& AProcess, const Reference<css::frame::XModel>& AModel);

// The document's file name, or its title while it has no file.
std::string Document_Name(const Reference<css::frame::XModel>& AModel);

// The application's documents, those the suite opened or closed on its own
// since brought up to date (office_documents.cpp).
std::vector<Reference<css::frame::XModel>>& Documents_Of(TOffice_Object* AApplication);
// The open document of that file name, shown or without its extension
// (quotes around it ignored; case ignored); TFailure when none is.
Reference<css::frame::XModel> Find_Document(TOffice_Object* AApplication, const char* AName);

// The arguments of the suite's calls that take named properties.
css::beans::PropertyValue Property(const char* AName, const css::uno::Any& AValue);
css::uno::Sequence<css::beans::PropertyValue> Properties(std::initializer_list<css::beans::PropertyValue> AItems);

// The picture of a plain file, for a sheet or a text, and its size in 1/100
// mm (from its pixels at 96 dpi when it tells no size of its own); TFailure
// for a file that is not a picture or one too large to be placed.
Reference<css::graphic::XGraphic> Load_Graphic(const std::shared_ptr<TProcess>& AProcess, const char* APath,
                                               css::awt::Size& ASize);

// A Basic routine of a document.
struct TMacro {
  Reference<css::script::XLibraryContainer> Libraries;
  OUString sLibrary;
  OUString sModule;
  OUString sName;
  bool bSub = false;
};

// False when the document has no such macro.
bool Find_Macro(const Reference<css::frame::XModel>& AModel, const std::string& AMacro, TMacro& AFound);
// TFailure with the macro's own error when it fails. AInputs_After (when
// given) receives the inputs as the macro left those passed by reference.
css::uno::Any Run_Macro(const Reference<css::frame::XModel>& AModel, const TMacro& AMacro,
                        const css::uno::Sequence<css::uno::Any>& AInputs,
                        css::uno::Sequence<css::uno::Any>* AInputs_After = nullptr);

}  // namespace office
