// Built only into sanitizer builds. The GL driver allocates for the life of the process and is
// unloaded at exit; once it is gone the leak checker can no longer read its stacks and reports its
// allocations as leaks. Keeping every library loaded until the process ends lets the checker see them
// for what they are.
extern "C" int dlclose(void*) {
  return 0;
}
