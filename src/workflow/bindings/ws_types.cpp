/*
 * Converts between the workflow server's plain structures and SOAP value trees. Outgoing values
 * are built by To_Soap as structs whose arrays hold one child named item per entry, each field a
 * named accessor. Replies are read field by field through the helpers below, which turn a missing
 * or nil accessor into "", false or no items, so a sparse reply never throws here. Task_From and
 * User_From reuse Actor_From for nested actors and groups.
 */
#include "workflow/bindings/ws_types.h"

namespace {
std::string Text(const TSoap_Value& AValue, const char* AName) {
  // Missing and nil accessors both read as "", so callers cannot tell them apart.
  const TSoap_Value* p = AValue.Field(AName);
  return p && !p->bNil ? p->sText : std::string();
}
bool Boolean(const TSoap_Value& AValue, const char* AName) {
  const std::string s = Text(AValue, AName);
  // Only the exact texts "true" and "1" count; "TRUE", "yes", "" and a missing field all give
  // false.
  return s == "true" || s == "1";
}
// The items of an array accessor (none when nil or absent).
const std::vector<TSoap_Value>& Items(const TSoap_Value& AValue, const char* AName) {
  // A function-local static, so the returned reference stays valid after the call; callers only
  // iterate it.
  static const std::vector<TSoap_Value> None;
  const TSoap_Value* p = AValue.Field(AName);
  return p && !p->bNil ? p->Items : None;
}
TSoap_Value Typed_String(const std::string& AName, const std::string& AText) { return Soap_String(AName, AText); }

Actor Actor_From(const TSoap_Value& AValue) {
  Actor Result;
  Result.group = Boolean(AValue, "group");
  Result.id = Text(AValue, "id");
  return Result;
}
std::vector<Actor> Actors_From(const TSoap_Value& AValue, const char* AName) {
  std::vector<Actor> Result;
  // One Actor per array item, in the order received; a nil or missing array gives an empty vector.
  for (const TSoap_Value& Item : Items(AValue, AName)) Result.push_back(Actor_From(Item));
  return Result;
}
}  // namespace

TSoap_Value To_Soap(const DataSet& AValue, const std::string& AName) {
  TSoap_Value Result = Soap_Struct(AName, sWS_Types_Namespace, "DataSet");
  TSoap_Value Elements = Soap_Array("dataSetElements", sWS_Types_Namespace, "DataSetElement");
  for (const DataSetElement& Element : AValue.dataSetElements) {
    TSoap_Value Item = Soap_Struct("item", sWS_Types_Namespace, "DataSetElement");
    Item.Items.push_back(Typed_String("name", Element.name_));
    TSoap_Value Value = Soap_String("value", Element.value);
    // An empty sValue_Type is sent as "string"; bValue_Nil is copied as is, whatever text value
    // holds.
    Value.sType = Element.sValue_Type.empty() ? "string" : Element.sValue_Type;
    Value.bNil = Element.bValue_Nil;
    Item.Items.push_back(std::move(Value));
    // isNull and null both follow name and value, each from its own field.
    Item.Items.push_back(Soap_Boolean("isNull", Element.isNull));
    Item.Items.push_back(Soap_Boolean("null", Element.null));
    Elements.Items.push_back(std::move(Item));
  }
  Result.Items.push_back(std::move(Elements));
  return Result;
}

TSoap_Value To_Soap(const Filter& AValue, const std::string& AName) {
  TSoap_Value Result = Soap_Struct(AName, sWS_Types_Namespace, "Filter");
  TSoap_Value Criteria = Soap_Array("criteria", sWS_Types_Namespace, "FilterCriterion");
  for (const FilterCriterion& Criterion : AValue.criteria) {
    TSoap_Value Item = Soap_Struct("item", sWS_Types_Namespace, "FilterCriterion");
    Item.Items.push_back(Typed_String("attribute", Criterion.attribute));
    Item.Items.push_back(Typed_String("operator", Criterion.operator_));
    Item.Items.push_back(Typed_String("value", Criterion.value));
    Criteria.Items.push_back(std::move(Item));
  }
  Result.Items.push_back(std::move(Criteria));
  // The empty flag follows the criteria array and is sent as given, whether or not criteria has
  // entries.
  Result.Items.push_back(Soap_Boolean("empty", AValue.empty));
  return Result;
}

TSoap_Value To_Soap(const std::vector<CustomAttribute>& AValue, const std::string& AName) {
  TSoap_Value Result = Soap_Array(AName, sWS_Types_Namespace, "CustomAttribute");
  for (const CustomAttribute& Attribute : AValue) {
    TSoap_Value Item = Soap_Struct("item", sWS_Types_Namespace, "CustomAttribute");
    Item.Items.push_back(Typed_String("key", Attribute.key));
    Item.Items.push_back(Typed_String("value", Attribute.value));
    Result.Items.push_back(std::move(Item));
  }
  return Result;
}

TSoap_Value To_Soap(const std::vector<std::string>& AValue, const std::string& AName) {
  // Plain strings are typed in the XML Schema namespace, not in sWS_Types_Namespace like the
  // structured arrays.
  TSoap_Value Result = Soap_Array(AName, sXSD_Namespace, "string");
  for (const std::string& s : AValue) Result.Items.push_back(Soap_String("item", s));
  return Result;
}

DataSet DataSet_From(const TSoap_Value& AValue) {
  DataSet Result;
  // A nil data set gives an empty one; an absent one reaches Items, which also yields no elements.
  if (AValue.bNil) return Result;
  for (const TSoap_Value& Item : Items(AValue, "dataSetElements")) {
    DataSetElement Element;
    Element.name_ = Text(Item, "name");
    if (const TSoap_Value* p = Item.Field("value")) {
      Element.bValue_Nil = p->bNil;
      Element.value = p->bNil ? std::string() : p->sText;
      // A value without its own type keeps the default "string"; a missing value accessor reads as
      // nil, with empty text and type "string".
      if (!p->sType.empty()) Element.sValue_Type = p->sType;
    } else {
      Element.bValue_Nil = true;
    }
    Element.isNull = Boolean(Item, "isNull");
    Element.null = Boolean(Item, "null");
    Result.dataSetElements.push_back(std::move(Element));
  }
  return Result;
}

Process Process_From(const TSoap_Value& AValue) {
  Process Result;
  Result.author = Text(AValue, "author");
  Result.description = Text(AValue, "description");
  Result.id = Text(AValue, "id");
  Result.name_ = Text(AValue, "name");
  Result.state = Text(AValue, "state");
  Result.version = Text(AValue, "version");
  return Result;
}

std::vector<Process> Processes_From(const TSoap_Value& AValue) {
  std::vector<Process> Result;
  // Here the reply itself is the array, so its items are read directly; nil items are skipped, not
  // turned into empty processes.
  if (AValue.bNil || AValue.bAbsent) return Result;
  for (const TSoap_Value& Item : AValue.Items)
    if (!Item.bNil) Result.push_back(Process_From(Item));
  return Result;
}

Task Task_From(const TSoap_Value& AValue) {
  Task Result;
  Result.actors = Actors_From(AValue, "actors");
  Result.completionDate = Text(AValue, "completionDate");
  for (const TSoap_Value& Item : Items(AValue, "customAttributes"))
    Result.customAttributes.push_back({Text(Item, "key"), Text(Item, "value")});
  Result.delegable = Boolean(AValue, "delegable");
  Result.delegated = Boolean(AValue, "delegated");
  Result.delegators = Actors_From(AValue, "delegators");
  Result.dueDate = Text(AValue, "dueDate");
  Result.formTemplate = Text(AValue, "formTemplate");
  Result.label_ = Text(AValue, "label");
  Result.locked = Boolean(AValue, "locked");
  Result.registrationDate = Text(AValue, "registrationDate");
  Result.role = Text(AValue, "role");
  Result.shared = Boolean(AValue, "shared");
  Result.state = Text(AValue, "state");
  Result.taskId = Text(AValue, "taskId");
  return Result;
}

std::vector<Task> Tasks_From(const TSoap_Value& AValue) {
  std::vector<Task> Result;
  if (AValue.bNil || AValue.bAbsent) return Result;
  for (const TSoap_Value& Item : AValue.Items)
    if (!Item.bNil) Result.push_back(Task_From(Item));
  return Result;
}

User User_From(const TSoap_Value& AValue) {
  User Result;
  if (AValue.bNil || AValue.bAbsent) return Result;
  // Assigning through the Actor base fills group and id the same way as for a plain Actor; the
  // User fields follow.
  static_cast<Actor&>(Result) = Actor_From(AValue);
  Result.EMailAddress = Text(AValue, "EMailAddress");
  Result.firstName = Text(AValue, "firstName");
  for (const TSoap_Value& Item : Items(AValue, "groups")) {
    Group G;
    // Each group gets its Actor part the same way, plus its label.
    static_cast<Actor&>(G) = Actor_From(Item);
    G.label_ = Text(Item, "label");
    Result.groups.push_back(std::move(G));
  }
  Result.lastName = Text(AValue, "lastName");
  return Result;
}
