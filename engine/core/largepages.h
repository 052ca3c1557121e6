#pragma once
// Large fixed tables are read at random places on every node; on systems that allow it they
// are backed by large memory pages, which saves most of the address-translation misses.
#include <cstddef>

constexpr size_t LargePageSize = size_t(1) << 21;

// Asks for large pages over the whole large-page-aligned part of [p, p + bytes). Only a hint:
// it changes no contents and does nothing where the system has no such request. Best made
// before the memory is first written.
void AdviseLargePages(void* p, size_t bytes);

// Zeroed memory of the given size, aligned to a large page and advised as above (nullptr
// when there is no memory). Freed with FreeLargeBlock.
void* AllocateLargeBlock(size_t bytes);
void FreeLargeBlock(void* p);
