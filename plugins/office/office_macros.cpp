// Office plug-in: macros of open documents, a Basic routine found by name
// and run through the document's script provider, and the entries that run
// one.
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/script/provider/XScript.hpp>
#include <com/sun/star/script/provider/XScriptProvider.hpp>
#include <com/sun/star/script/provider/XScriptProviderSupplier.hpp>

#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <random>
#include <string>
#include <vector>

#include "office/office_guard.h"
#include "office/office_objects.h"

namespace office {

namespace {

// Name of the generated wrapper function, which is also the variable it returns its result
// through.
const OUString kWrapper_Name = "Lumden_Run";

// getToken sets i to -1 after the last token. Empty parts are kept: "Run" gives one part,
// "Lib.Mod.Run" three, "Mod..Run" gives "Mod", "" and "Run".
std::vector<OUString> Split_Dots(const OUString& AText) {
  std::vector<OUString> Parts;
  sal_Int32 i = 0;
  do {
    Parts.push_back(AText.getToken(0, '.', i));
  } while (i >= 0);
  return Parts;
}

// Skips blanks and one leading keyword (case ignored); true when it was there.
bool Skip_Word(const OUString& ALine, sal_Int32& APos, const char* AWord) {
  while (APos < ALine.getLength() && (ALine[APos] == ' ' || ALine[APos] == '\t')) ++APos;
  sal_Int32 n = static_cast<sal_Int32>(std::char_traits<char>::length(AWord));
  // The keyword must be followed by a blank inside the line. So "subtotal = 1" and a bare "Sub" at
  // the end of a line do not match. On a miss, APos stays past the leading blanks.
  if (ALine.getLength() - APos <= n) return false;
  if (!ALine.copy(APos, n).equalsIgnoreAsciiCaseAscii(AWord)) return false;
  sal_Unicode c = ALine[APos + n];
  if (c != ' ' && c != '\t') return false;
  APos += n;
  return true;
}

enum class TRoutine { None, Sub, Function };

// Whether the module's source declares a Sub or Function of that name.
TRoutine Declares(const OUString& ASource, const OUString& AName) {
  // Reads each line as an optional Public or Private, an optional Static, then Sub or Function and
  // a name ending at "(", a blank or CR. "Private Function Total(a)" gives Function for "Total".
  // "End Sub" and lines with anything else first are skipped.
  sal_Int32 iIndex = 0;
  do {
    OUString sLine = ASource.getToken(0, '\n', iIndex);
    sal_Int32 i = 0;
    // Both keyword tries skip leading blanks; when neither matches, the position goes back to the
    // line start, and the following tries skip the blanks again.
    if (!Skip_Word(sLine, i, "public") && !Skip_Word(sLine, i, "private")) i = 0;
    Skip_Word(sLine, i, "static");
    TRoutine Kind = TRoutine::None;
    if (Skip_Word(sLine, i, "sub"))
      Kind = TRoutine::Sub;
    else if (Skip_Word(sLine, i, "function"))
      Kind = TRoutine::Function;
    else
      continue;
    while (i < sLine.getLength() && (sLine[i] == ' ' || sLine[i] == '\t')) ++i;
    // Stopping at CR handles CRLF sources, where "Sub Main\r" would otherwise give the name
    // "Main\r".
    sal_Int32 iEnd = i;
    while (iEnd < sLine.getLength() && sLine[iEnd] != '(' && sLine[iEnd] != ' ' && sLine[iEnd] != '\t' &&
           sLine[iEnd] != '\r')
      ++iEnd;
    if (sLine.copy(i, iEnd - i).equalsIgnoreAsciiCase(AName)) return Kind;
  } while (iIndex >= 0);
  return TRoutine::None;
}

OUString Script_URL(const OUString& ALibrary, const OUString& AModule, const OUString& AName) {
  // For example, Standard, Module1 and Main give
  // "vnd.sun.star.script:Standard.Module1.Main?language=Basic&location=document".
  return "vnd.sun.star.script:" + ALibrary + "." + AModule + "." + AName + "?language=Basic&location=document";
}

// The library names, Standard first.
std::vector<OUString> Library_Names(const Reference<css::script::XLibraryContainer>& ALibraries) {
  std::vector<OUString> Names;
  Reference<css::container::XNameAccess> Access(ALibraries, UNO_QUERY_THROW);
  // Standard goes first, so a bare or module-qualified name found in several libraries resolves to
  // Standard's routine.
  if (Access->hasByName("Standard")) Names.push_back("Standard");
  for (const OUString& s : Access->getElementNames())
    if (s != "Standard") Names.push_back(s);
  return Names;
}

Reference<css::container::XNameAccess> Modules(const Reference<css::script::XLibraryContainer>& ALibraries,
                                               const OUString& ALibrary) {
  // The library is loaded before its modules are read. A library element that is not a name access
  // gives an empty reference, which Find_Module treats as no match.
  if (!ALibraries->isLibraryLoaded(ALibrary)) ALibraries->loadLibrary(ALibrary);
  Reference<css::container::XNameAccess> Access(ALibraries, UNO_QUERY_THROW);
  return Reference<css::container::XNameAccess>(Access->getByName(ALibrary), UNO_QUERY);
}

// The module of the library holding the routine (by exact or case-free name).
bool Find_Module(const Reference<css::container::XNameAccess>& AModules, const OUString& AModule,
                 const OUString& AName, TMacro& AMacro) {
  // An empty AModule means any module. The first module in container order that declares the name
  // wins. sModule keeps the module's real spelling for the script URL, while sName keeps the
  // caller's.
  if (!AModules.is()) return false;
  for (const OUString& sModule : AModules->getElementNames()) {
    if (!AModule.isEmpty() && !sModule.equalsIgnoreAsciiCase(AModule)) continue;
    OUString sSource;
    // A non-text element leaves sSource empty, and an empty source declares nothing.
    AModules->getByName(sModule) >>= sSource;
    TRoutine Kind = Declares(sSource, AName);
    if (Kind == TRoutine::None) continue;
    AMacro.sModule = sModule;
    AMacro.sName = AName;
    AMacro.bSub = Kind == TRoutine::Sub;
    return true;
  }
  return false;
}

// The text that marks a failure caught by the wrapper, new for each run.
OUString Failure_Token() {
  // A fresh token per run means a macro's own three-item array counts as a failure only if it
  // carries this run's token.
  std::random_device Random;
  return "LUMDEN-MACRO-FAILED-" + OUString::number(static_cast<sal_Int64>(Random())) +
         OUString::number(static_cast<sal_Int64>(Random()));
}

// A routine that calls the macro under an error trap: the suite swallows the
// run-time errors of Basic routines called from outside, so without it a
// failed macro would look like one that returned nothing.
OUString Wrapper_Source(const TMacro& AMacro, sal_Int32 ACount, const OUString& AToken) {
  OUString sParams;
  // With ACount 2 the parameters are "p1, p2". A Sub Module1.Fill is run as "Module1.Fill p1, p2",
  // a Function as "Lumden_Run = Module1.Total(p1, p2)". On an error the wrapper returns
  // Array(token, Err, Error$) instead. Basic parameters are by reference by default, so changes
  // the macro makes reach the wrapper's own parameters.
  for (sal_Int32 i = 1; i <= ACount; ++i) sParams += (i > 1 ? OUString(", ") : OUString()) + "p" + OUString::number(i);
  OUString sCall = AMacro.sModule + "." + AMacro.sName;
  OUString sRun = AMacro.bSub ? sCall + (ACount ? " " + sParams : OUString())
                              : kWrapper_Name + " = " + sCall + "(" + sParams + ")";
  return OUString("Function ") + kWrapper_Name + "(" + sParams + ")\n" +
         "  On Error GoTo Lumden_Failed\n  " + sRun + "\n  Exit Function\n" +
         "Lumden_Failed:\n  " + kWrapper_Name + " = Array(\"" + AToken + "\", Err, Error$)\n" +
         "End Function\n";
}

// The wrapper's failure, when the result is one.
bool Is_Failure(const Any& AResult, const OUString& AToken, std::string& AMessage) {
  Sequence<Any> Items;
  // A failure is exactly three items with this run's token first. Err and Error$ of 5 and "Bad
  // value" give the message "Bad value (5)". Items of another type leave 0 or empty text.
  if (!(AResult >>= Items) || Items.getLength() != 3) return false;
  OUString sToken;
  if (!(Items[0] >>= sToken) || sToken != AToken) return false;
  sal_Int32 iNumber = 0;
  Items[1] >>= iNumber;
  OUString sText;
  Items[2] >>= sText;
  AMessage = To_UTF8(sText) + " (" + std::to_string(iNumber) + ")";
  return true;
}

}  // namespace

// Resolves the dotted name. "Run" searches every module of every library, Standard first.
// "Mod.Run" looks only in modules named Mod. "Lib.Mod.Run" searches only library Lib. More than
// three parts, or a trailing dot, find nothing, and "Lib..Run" means any module of Lib.
bool Find_Macro(const Reference<css::frame::XModel>& AModel, const std::string& AMacro, TMacro& AFound) {
  Reference<css::document::XEmbeddedScripts> Scripts(AModel, UNO_QUERY);
  if (!Scripts.is()) return false;
  Reference<css::script::XLibraryContainer> Libraries(Scripts->getBasicLibraries(), UNO_QUERY);
  if (!Libraries.is()) return false;
  std::vector<OUString> Parts = Split_Dots(To_OUString(AMacro.c_str()));
  if (Parts.size() > 3 || Parts.back().isEmpty()) return false;
  OUString sName = Parts.back();
  OUString sModule = Parts.size() >= 2 ? Parts[Parts.size() - 2] : OUString();
  std::vector<OUString> Names;
  if (Parts.size() == 3)
    Names.push_back(Parts[0]);
  else
    Names = Library_Names(Libraries);
  Reference<css::container::XNameAccess> Access(Libraries, UNO_QUERY_THROW);
  for (const OUString& sLibrary : Names) {
    if (!Access->hasByName(sLibrary)) continue;
    // The library fields are set before the search because Find_Module fills only the module, name
    // and kind.
    AFound.Libraries = Libraries;
    AFound.sLibrary = sLibrary;
    if (Find_Module(Modules(Libraries, sLibrary), sModule, sName, AFound)) return true;
  }
  return false;
}

Any Run_Macro(const Reference<css::frame::XModel>& AModel, const TMacro& AMacro, const Sequence<Any>& AInputs,
              Sequence<Any>* AInputs_After) {
  Reference<css::script::provider::XScriptProviderSupplier> Supplier(AModel, UNO_QUERY_THROW);
  Reference<css::script::provider::XScriptProvider> Provider = Supplier->getScriptProvider();
  Sequence<sal_Int16> Out_Indexes;
  Sequence<Any> Out_Values;
  // The wrapper goes into the macro's own library for the run, and the
  // document's modified state is given back afterwards.
  Reference<css::container::XNameContainer> Modules_Of_Library(Modules(AMacro.Libraries, AMacro.sLibrary), UNO_QUERY);
  Reference<css::util::XModifiable> Modifiable(AModel, UNO_QUERY);
  OUString sWrapper_Module = "Lumden_Run_Wrapper";
  bool bWrapped = false;
  // The modified state is read before the insertion, so TRemove can clear the flag the insertion
  // may set on a document that was unmodified.
  bool bWas_Modified = Modifiable.is() && Modifiable->isModified();
  OUString sToken = Failure_Token();
  // A library that already has a module of this name is left alone, and the macro then runs
  // unwrapped.
  if (Modules_Of_Library.is() && !Modules_Of_Library->hasByName(sWrapper_Module)) {
    try {
      Modules_Of_Library->insertByName(sWrapper_Module, Any(Wrapper_Source(AMacro, AInputs.getLength(), sToken)));
      bWrapped = true;
    } catch (const css::uno::Exception&) {
      // A read-only or protected library: the macro runs without the trap.
    }
  }
  // Removes the wrapper on every way out of Run_Macro, including an exception from invoke.
  // Clean-up errors are swallowed so the destructor never throws. Its reference members point to
  // locals declared before it, which outlive it.
  struct TRemove {
    bool bActive;
    const Reference<css::container::XNameContainer>& Container;
    const OUString& sName;
    const Reference<css::util::XModifiable>& Modifiable;
    bool bWas_Modified;
    ~TRemove() {
      if (!bActive) return;
      try {
        Container->removeByName(sName);
        if (Modifiable.is() && !bWas_Modified) Modifiable->setModified(false);
      } catch (...) {
      }
    }
  } Remove{bWrapped, Modules_Of_Library, sWrapper_Module, Modifiable, bWas_Modified};
  OUString sURL = bWrapped ? Script_URL(AMacro.sLibrary, sWrapper_Module, kWrapper_Name)
                           : Script_URL(AMacro.sLibrary, AMacro.sModule, AMacro.sName);
  // invoke reports the arguments the routine changed as parallel lists of indexes and new values.
  Any Result = Provider->getScript(sURL)->invoke(AInputs, Out_Indexes, Out_Values);
  std::string sFailure;
  // Only a wrapped run can tell a failure apart; unwrapped, a failed macro looks like one that
  // returned nothing.
  if (bWrapped && Is_Failure(Result, sToken, sFailure)) throw TFailure(OFFICE_FAILED, sFailure);
  if (AInputs_After) {
    *AInputs_After = AInputs;
    // Each changed value replaces the input at its index, in a copy of the inputs. Inputs (1, 2,
    // 3) with index 1 and value 20 give (1, 20, 3). Indexes out of range are skipped.
    for (sal_Int32 i = 0; i < Out_Indexes.getLength() && i < Out_Values.getLength(); ++i)
      if (Out_Indexes[i] >= 0 && Out_Indexes[i] < AInputs.getLength())
        AInputs_After->getArray()[Out_Indexes[i]] = Out_Values[i];
  }
  return Result;
}

}  // namespace office

using namespace office;

namespace {

// The documents a macro is looked for in: the one named, else every open one, the newest first.
std::vector<Reference<css::frame::XModel>> Macro_Candidates(TOffice_Object* AApplication, const char* ADocument_Name) {
  // A named document is the only candidate, and Find_Document throws OFFICE_NOT_FOUND when none
  // matches. Otherwise the copy is reversed, so later refreshes of the list do not disturb the
  // loop below.
  if (ADocument_Name && *ADocument_Name) return {Find_Document(AApplication, ADocument_Name)};
  const auto& Documents = Documents_Of(AApplication);
  return std::vector<Reference<css::frame::XModel>>(Documents.rbegin(), Documents.rend());
}

// Both entries' run: the first candidate that has the macro runs it; AOutputs
// (by reference only) receive the inputs as the macro left them.
void Run_Named_Macro(TOffice_Object* AApplication, const char* ADocument_Name, const char* AMacro,
                     const TOffice_Value* AInputs, int32_t ACount, bool ABy_Reference, TOffice_Value* AOutputs,
                     TOffice_Value* AResult) {
  Check_Out(AResult);
  if (!AMacro || !*AMacro) throw TFailure(OFFICE_ARGUMENT, "The macro name is empty.");
  // A negative count is refused. A positive count needs the inputs array, and in by-reference mode
  // the outputs array too.
  if (ACount < 0 || (ACount > 0 && (!AInputs || (ABy_Reference && !AOutputs))))
    throw TFailure(OFFICE_ARGUMENT, "The inputs are missing.");
  const std::vector<Reference<css::frame::XModel>> Candidates = Macro_Candidates(AApplication, ADocument_Name);
  Sequence<Any> Inputs(ACount);
  // The inputs are converted once and reused for whichever candidate holds the macro.
  for (int32_t i = 0; i < ACount; ++i) Inputs.getArray()[i] = Value_To_Any(AInputs[i]);
  for (const auto& Model : Candidates) {
    TMacro Macro;
    // Documents without the macro are passed over. A failure while running throws at once, without
    // trying the remaining candidates.
    if (!Find_Macro(Model, AMacro, Macro)) continue;
    Sequence<Any> After;
    Any Result = Run_Macro(Model, Macro, Inputs, ABy_Reference ? &After : nullptr);
    Any_To_Value(Result, AApplication->Process, *AResult);
    if (ABy_Reference)
      for (int32_t i = 0; i < ACount && i < After.getLength(); ++i)
        Any_To_Value(After[i], AApplication->Process, AOutputs[i]);
    return;
  }
  // Reached when no candidate document declares the macro.
  throw TFailure(OFFICE_NOT_FOUND, std::string("The macro \"") + AMacro + "\" was not found.");
}

}  // namespace

extern "C" {

int Office_Run_Macro(TOffice_Object* AApplication, const char* ADocument_Name, const char* AMacro,
                     const TOffice_Value* AInputs, int32_t ACount, TOffice_Value* AResult, char** AMessage) {
  // The result is cleared before the guard, so a failed call leaves an empty value.
  if (AResult) *AResult = TOffice_Value{};
  return Guarded(AMessage, [&] {
    Run_Named_Macro(AApplication, ADocument_Name, AMacro, AInputs, ACount, false, nullptr, AResult);
  });
}

int Office_Run_Macro_By_Reference(TOffice_Object* AApplication, const char* ADocument_Name, const char* AMacro,
                                  const TOffice_Value* AInputs, int32_t ACount, TOffice_Value* AOutputs,
                                  TOffice_Value* AResult, char** AMessage) {
  if (AResult) *AResult = TOffice_Value{};
  // Each of the ACount outputs is emptied up front, so after any outcome the caller holds only
  // empty or filled values; a negative count clears nothing.
  if (AOutputs)
    for (int32_t i = 0; i < ACount; ++i) AOutputs[i] = TOffice_Value{};
  return Guarded(AMessage, [&] {
    Run_Named_Macro(AApplication, ADocument_Name, AMacro, AInputs, ACount, true, AOutputs, AResult);
  });
}

}  // extern "C"
