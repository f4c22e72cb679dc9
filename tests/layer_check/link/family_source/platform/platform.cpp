// Platform base returning 1, so the family gives 2, top 3.
int Platform_Base() { return 1; }
