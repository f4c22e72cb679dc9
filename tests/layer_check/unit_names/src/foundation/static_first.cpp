// A file-scope static is as local to its file as a name of its anonymous
// namespace, and as shared in a unit.
static int Shared_Name() { return 1; }

int Static_First() { return Shared_Name(); }
