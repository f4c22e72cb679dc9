/*
 * Wraps a server Process for the client's process list, builds the translated workflow errors with
 * their codes, and orders processes by name and version. TWF_Process keeps its own copy of the
 * Process in Prcss, and Compare_WF_Process reads that copy to sort by name, then newest version
 * first.
 */
#include "workflow/session/wf_process.h"

#include <charconv>

#include "foundation/login/translation.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"

TWF_Process::TWF_Process(const Process& AProcess) : Prcss(std::make_unique<Process>(AProcess)) {}
TWF_Process::~TWF_Process() = default;

std::string TWF_Process::Get_ID() { return Prcss->id; }
std::string TWF_Process::Get_Name() { return Prcss->name_; }
std::string TWF_Process::Get_Version() { return Prcss->version; }
std::string TWF_Process::Get_Description() { return Prcss->description; }

EWF_Process_Not_Existing::EWF_Process_Not_Existing(const std::string& AOT_Name, const std::string& AProcess_Name)
    : EWF(Fmt(Tr("Le Type d'Entités \"%s\" fait référence à un processus de workflow (\"%s\") inexistant."), AOT_Name,
              AProcess_Name),
          iEC_EWF_Process_Not_Existing) {}
EWF_Process_Not_Existing::~EWF_Process_Not_Existing() = default;

EWF_Process_DataSetElement_Not_Found::EWF_Process_DataSetElement_Not_Found(const std::string& AName)
    : EWF(Fmt(Tr("La variable \"%s\" n'a pu être trouvée."), AName), iEC_EWF_Process_DataSetElement_Not_Found) {}
EWF_Process_DataSetElement_Not_Found::~EWF_Process_DataSetElement_Not_Found() = default;

// A null data set is treated like one without the name; the first match is returned by reference,
// valid only while the element vector is not resized.
DataSetElement& Find_DataSet_Element(DataSet* ADataSet, const std::string& AName) {
  if (ADataSet)
    for (DataSetElement& Element : ADataSet->dataSetElements)
      if (Same_Text(Element.name_, AName)) return Element;
  throw EWF_Process_DataSetElement_Not_Found(AName);
}

namespace {
bool As_Number(const std::string& AText, unsigned long long& AValue) {
  if (AText.empty()) return false;
  const char* pEnd = AText.data() + AText.size();
  auto [p, ec] = std::from_chars(AText.data(), pEnd, AValue);
  // The whole text must be digits: "1.2", " 7", "+3" and values beyond unsigned long long all fail
  // and fall back to a text comparison.
  return ec == std::errc() && p == pEnd;
}
// "10" is newer than "9": integers compare as numbers, anything else as text.
int Compare_Version(const std::string& A, const std::string& B) {
  unsigned long long iA = 0, iB = 0;
  // For "10" and "9" both parse and the result is 1; for "1.10" and "1.9" parsing fails, so
  // Compare_Text decides.
  if (As_Number(A, iA) && As_Number(B, iB)) return iA < iB ? -1 : (iA > iB ? 1 : 0);
  return Compare_Text(A, B);
}
}  // namespace

int Compare_WF_Process(TObject* A, TObject* B) {
  auto* pA = static_cast<TWF_Process*>(A);
  auto* pB = static_cast<TWF_Process*>(B);
  const int iName = Compare_Text(pA->Prcss->name_, pB->Prcss->name_);
  if (iName != 0) return iName;
  // Negated so that the higher version comes first within a name.
  return -Compare_Version(pA->Prcss->version, pB->Prcss->version);
}
