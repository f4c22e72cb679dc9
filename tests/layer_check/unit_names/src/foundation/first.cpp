/*
 * First returns 1 through Helper, a name local to its anonymous namespace.
 */
namespace {
int Helper() { return 1; }
}  // namespace

int First() { return Helper(); }
