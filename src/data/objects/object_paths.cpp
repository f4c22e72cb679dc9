// Paths up the tree of objects, and trees of reverse paths.
#include <algorithm>
#include <memory>
#include <unordered_set>

#include "data/objects/objects.h"
#include "foundation/helpers/coded_error.h"
#include "platform/text/format.h"

namespace {
// A parent seen twice on one climb means the rows' parents loop.
void Check_Not_Seen(std::unordered_set<int32_t>& ASeen, int32_t AID, const char* AFunction_Name) {
  // insert reports false for an identifier already in the set, which is the loop.
  if (!ASeen.insert(AID).second)
    throw EDev(AFunction_Name, Fmt("the parents of the object %d loop back to it.", AID));
}

TS_Object* Find_Object_In(TObjectList* AList, int32_t AID) {
  // Only TS_Object entries are compared; any other object in the list is passed over.
  for (TObject* p : *AList)
    if (auto* pObject = dynamic_cast<TS_Object*>(p); pObject && pObject->ID == AID) return pObject;
  return nullptr;
}

void Collect_Leaf_Paths(TReverse_Path& ANode, std::vector<int32_t>& AAbove, TObjectList& APaths) {
  // AAbove holds the nodes from the start node down to this one; it is popped on return so that
  // sibling branches reuse it.
  AAbove.push_back(ANode.ID);
  bool bLeaf = true;
  for (TObject* p : *ANode.Get_OL_Reverse_Path())
    if (auto* pChild = dynamic_cast<TReverse_Path*>(p)) {
      bLeaf = false;
      Collect_Leaf_Paths(*pChild, AAbove, APaths);
    }
  if (bLeaf) {
    auto* pPath = new TPath();
    // The stack is reversed, so each path runs from the leaf back to the start node: start 1,
    // child 2, grandchild 3 gives 3, 2, 1.
    pPath->arr_ID.assign(AAbove.rbegin(), AAbove.rend());
    APaths.Add(pPath);
  }
  AAbove.pop_back();
}
}  // namespace

TPath::TPath() = default;
TPath::~TPath() = default;
std::vector<int32_t>* TPath::Get_arr_ID() { return &arr_ID; }

TReverse_Path::TReverse_Path(int32_t AID) : OL_Reverse_Path(std::make_unique<TObjectList>(true)) { ID = AID; }
TReverse_Path::~TReverse_Path() = default;
TObjectList* TReverse_Path::Get_OL_Reverse_Path() { return OL_Reverse_Path.get(); }

TObjectList* TReverse_Path::Create_OL_Path() {
  auto Paths = std::make_unique<TObjectList>(true);
  std::vector<int32_t> Above;
  Collect_Leaf_Paths(*this, Above, *Paths);
  return Paths.release();
}

TPath* Create_Path(int32_t AID_Object) {
  auto Path = std::make_unique<TPath>();
  std::vector<int32_t> Up{AID_Object};
  std::unordered_set<int32_t> Seen{AID_Object};
  for (int32_t iID = AID_Object; iID > 0;) {
    const int32_t iID_Parent = Get_Object_ID_Parent(iID);
    // The climb stops at a root, but the trash is kept as the top element: object 7 under 5 in the
    // trash gives -1000, 5, 7.
    if (iID_Parent <= 0 && iID_Parent != iID_Trash) break;
    Check_Not_Seen(Seen, iID_Parent, "Create_Path");
    Up.push_back(iID_Parent);
    iID = iID_Parent;
  }
  Path->arr_ID.assign(Up.rbegin(), Up.rend());
  return Path.release();
}

int32_t Get_Object_Deepness(int32_t AID_Object) {
  std::unique_ptr<TPath> Path(Create_Path(AID_Object));
  // A root's path holds only itself, so its depth is 0.
  return static_cast<int32_t>(Path->arr_ID.size()) - 1;
}

std::string Get_Object_sPath(int32_t AID_Object, const std::string& ASeparator, TObjectList* AOL_Object) {
  std::string sPath;
  std::unordered_set<int32_t> Seen;
  for (int32_t iID = AID_Object; iID > 0;) {
    Check_Not_Seen(Seen, iID, "Get_Object_sPath");
    std::unique_ptr<TS_Object> Loaded;
    TS_Object* pObject = nullptr;
    if (AOL_Object) {
      pObject = Find_Object_In(AOL_Object, iID);
    } else {
      Loaded.reset(Create_Object(iID, iTD_Object, otNone));
      // An object that does not load (ID not positive) ends the path at the names gathered so far.
      if (Loaded->ID > 0) pObject = Loaded.get();
    }
    if (!pObject) break;
    // Names are put in front while climbing: C under B under A gives A, separator, B, separator,
    // C.
    sPath = sPath.empty() && iID == AID_Object ? pObject->sName : pObject->sName + ASeparator + sPath;
    // A parent below 1 ends the loop, so neither roots' NULL or 0 nor the trash add a name.
    iID = pObject->ID_Parent;
  }
  return sPath;
}
