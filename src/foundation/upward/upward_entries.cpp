/*
 * Keeps a list of every live upward entry. Each constructor, the copy one included, adds the entry
 * and the destructor removes it, so Clear_Upward_Entries can empty them all at once. Calling an
 * empty entry checks whether the layer meant to fill it is registered.
 */
#include "foundation/upward/upward_entries.h"

#include <algorithm>

#include "foundation/helpers/coded_error.h"
#include "foundation/subsystems.h"
#include "platform/text/format.h"

namespace {
// Never destroyed: the registries' own entries outlive every static object.
std::vector<TUpward_Entry_Base*>& Live_Entries() {
  static auto* pEntries = new std::vector<TUpward_Entry_Base*>();
  return *pEntries;
}
}  // namespace

TUpward_Entry_Base::TUpward_Entry_Base(const char* AName, const char* AFilling_Layer, TEmpty_Entry AEmpty)
    : sName(AName), sFilling_Layer(AFilling_Layer), Empty(AEmpty) {
  Live_Entries().push_back(this);
}

TUpward_Entry_Base::TUpward_Entry_Base(const TUpward_Entry_Base& AOther)
    : sName(AOther.sName), sFilling_Layer(AOther.sFilling_Layer), Empty(AOther.Empty) {
  Live_Entries().push_back(this);
}

TUpward_Entry_Base::~TUpward_Entry_Base() {
  auto& Entries = Live_Entries();
  // Erase-remove drops every pointer equal to this one.
  Entries.erase(std::remove(Entries.begin(), Entries.end(), this), Entries.end());
}

// Raises EDev if the filling layer is registered, since the entry should then be filled, or if the
// entry is ueNot_Available. Otherwise it returns and the call does nothing.
void TUpward_Entry_Base::Call_Empty() const {
  if (Is_Subsystem_Registered(sFilling_Layer))
    throw EDev(sName, Fmt("the entry is empty while the %s layer is loaded.", sFilling_Layer));
  if (Empty == ueNot_Available) throw EDev(sName, "not available yet");
}

// True once filled, or as soon as the filling layer is registered, even before its Load has filled
// the entry.
bool TUpward_Entry_Base::Reached() const { return Filled() || Is_Subsystem_Registered(sFilling_Layer); }

const std::vector<TUpward_Entry_Base*>& Upward_Entries() { return Live_Entries(); }

void Clear_Upward_Entries() {
  for (TUpward_Entry_Base* pEntry : Live_Entries()) pEntry->Clear();
}
