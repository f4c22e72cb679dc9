// Office plug-in: the connection to a started process of the suite (its
// application object), and the release of what the entry points hand out.
// The entries of each kind of object are in a file of their own: documents,
// sheets, text documents, macros.
#include "office/office_plugin.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <cstdlib>
#include <memory>

#include "office/office_guard.h"
#include "office/office_objects.h"

using namespace office;

namespace {

// The plug-in's own component context, made once and kept for the life of
// the process: the bridges to every started process hang on it.
const Reference<css::uno::XComponentContext>& Local_Context() {
  static Reference<css::uno::XComponentContext>* pContext = [] {
    rtl::Bootstrap::set("URE_BOOTSTRAP", "vnd.sun.star.pathname:" LUMDEN_OFFICE_PROGRAM_DIR "/fundamentalrc");
    return new Reference<css::uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
  }();
  return *pContext;
}

}  // namespace

extern "C" {

int Office_Connect(const char* APipe_Name, TOffice_Object** AApplication, char** AMessage) {
  if (AApplication) *AApplication = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(AApplication);
    if (!APipe_Name || !*APipe_Name) throw TFailure(OFFICE_ARGUMENT, "The pipe name is empty.");
    Reference<css::bridge::XUnoUrlResolver> Resolver = css::bridge::UnoUrlResolver::create(Local_Context());
    Reference<css::uno::XInterface> Remote;
    try {
      Remote = Resolver->resolve("uno:pipe,name=" + To_OUString(APipe_Name) + ";urp;StarOffice.ComponentContext");
    } catch (const css::connection::NoConnectException& e) {
      throw TFailure(OFFICE_NOT_REACHED, Describe(e));
    }
    auto pProcess = std::make_shared<TProcess>();
    pProcess->Context.set(Remote, UNO_QUERY_THROW);
    pProcess->Desktop = css::frame::Desktop::create(pProcess->Context);
    auto* p = new TApplication();
    p->Process = pProcess;
    *AApplication = p;
  });
}

int Office_Terminate(TOffice_Object* AApplication, char** AMessage) {
  return Guarded(AMessage, [&] {
    TApplication& Application = Object_Of<TApplication>(AApplication, "an application");
    bool bEnded = true;
    try {
      bEnded = Application.Process->Desktop->terminate();
    } catch (const css::lang::DisposedException&) {
      // The process went while answering: it has ended.
    }
    Application.Process->Documents.clear();
    if (!bEnded) throw TFailure(OFFICE_FAILED, "The office suite refused to end.");
  });
}

void Office_Release(TOffice_Object* AObject) {
  try {
    delete AObject;
  } catch (...) {
  }
}

void Office_Free(char* AText) { std::free(AText); }

void Office_Free_Value(TOffice_Value* AValue) {
  if (!AValue) return;
  std::free(AValue->sText);
  Office_Release(AValue->pObject);
  *AValue = TOffice_Value{};
}

}  // extern "C"
