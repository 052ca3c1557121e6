#pragma once
// What the processor offers beyond the compiler's baseline, asked once where a faster version
// of a function is compiled for it.

// Whether the processor has the popcnt instruction (functions compiled with
// [[gnu::target("popcnt")]] may run only then). Processors other than x86 count sets with
// whatever instruction the compiler has for them.
inline bool ProcessorHasPopcnt() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt");
#else
  return true;
#endif
}
