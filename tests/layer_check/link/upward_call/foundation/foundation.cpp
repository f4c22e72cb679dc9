// Returns the platform base plus one; a platform source calls it upward.
int Platform_Base();
int Foundation_Function() { return Platform_Base() + 1; }
