// The one way a lower layer calls a higher one. The lower layer owns a
// registry of entries (one struct per layer, grouped by the layer that fills
// each entry); the higher layer fills its entries in its subsystem's Load,
// never at registration; Clear_Upward_Entries() empties every entry of every
// layer (Clear_Subsystems and the unload call it). Calling an entry:
// - filled: runs the filling layer's code;
// - empty while its filling layer is registered: a forgotten fill, EDev
//   naming the entry, so no work is ever dropped silently;
// - empty while its filling layer is not built: what the entry's row says,
//   nothing (the result's empty value) where nothing can exist yet to act on,
//   EDev "not available yet" where going on would lose data.
// docs/upward-calls.md holds the table of every entry.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// What an empty entry does while its filling layer is not built.
enum TEmpty_Entry {
  ueNothing,        // returns the result's empty value (0, "", false, nullptr, {})
  ueNot_Available,  // EDev "<entry>: not available yet"
};

// What every entry shares, whatever its signature. Every live entry is listed
// (Upward_Entries()), so one call can clear them all and a test can walk them.
class TUpward_Entry_Base {
 public:
  TUpward_Entry_Base(const char* AName, const char* AFilling_Layer, TEmpty_Entry AEmpty);
  TUpward_Entry_Base(const TUpward_Entry_Base& AOther);
  TUpward_Entry_Base& operator=(const TUpward_Entry_Base&) = default;
  virtual ~TUpward_Entry_Base();

  const char* Name() const { return sName; }
  // The subsystem name of the layer that fills it ("data", "analysis"...).
  const char* Filling_Layer() const { return sFilling_Layer; }
  TEmpty_Entry Empty_Action() const { return Empty; }
  virtual bool Filled() const = 0;
  virtual void Clear() = 0;
  // Whether a call runs the filling layer's code or reports a forgotten fill:
  // filled, or its filling layer registered. A caller whose own result
  // depends on the filling layer's presence (a flag to set, a refusal) asks.
  bool Reached() const;

 protected:
  // An empty entry's call: EDev when its filling layer is registered or the
  // row says not available; returns for ueNothing.
  void Call_Empty() const;

 private:
  const char* sName;
  const char* sFilling_Layer;
  TEmpty_Entry Empty;
};

template <class TSignature>
class TUpward_Entry;

template <class TResult, class... TParams>
class TUpward_Entry<TResult(TParams...)> : public TUpward_Entry_Base {
 public:
  using TFunction = std::function<TResult(TParams...)>;
  TUpward_Entry(const char* AName, const char* AFilling_Layer, TEmpty_Entry AEmpty)
      : TUpward_Entry_Base(AName, AFilling_Layer, AEmpty) {}

  // Filling (in the filling layer's Load, or a test's stand-in).
  template <class TCallable>
  TUpward_Entry& operator=(TCallable&& ACall) {
    Function = TFunction(std::forward<TCallable>(ACall));
    return *this;
  }
  TUpward_Entry& operator=(std::nullptr_t) {
    Function = nullptr;
    return *this;
  }
  bool Filled() const override { return static_cast<bool>(Function); }
  explicit operator bool() const { return Filled(); }
  void Clear() override { Function = nullptr; }

  // The one way to call an entry.
  template <class... TArgs>
  TResult operator()(TArgs&&... AArgs) const {
    if (Function) return Function(std::forward<TArgs>(AArgs)...);
    Call_Empty();
    if constexpr (!std::is_void_v<TResult>) return TResult{};
  }

 private:
  TFunction Function;
};

// Every live entry of every layer's registry.
const std::vector<TUpward_Entry_Base*>& Upward_Entries();
// Empties every entry of every layer.
void Clear_Upward_Entries();
