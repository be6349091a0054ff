// A replaced global allocator that counts heap allocations: every form of operator new, and where
// the build allows it malloc, calloc and realloc too, so that allocations made by C libraries
// (ncurses, the C library itself) are seen as well. The tally can live in memory shared with
// forked children, so that a parent can read a child's tally while the child runs.
#pragma once

#include <cstdio>

namespace quelmora::cost {

// Whether malloc, calloc and realloc are counted in this build. Not under AddressSanitizer, whose
// own allocator stands behind them; operator new is counted in every build.
bool seesCAllocations();

// What is counted in this build, in words.
const char* countedWhat();

// Counting is off until started, and only ever on in the process that started it.
void startCounting();
void stopCounting();

// Allocations counted since counting was started.
long allocationCount();

// Moves the tally into memory shared with the children forked after this call.
void shareTallyWithChildren();

// Keeps the call stacks of the first few allocations counted after the tally passes `count`.
void keepStacksAfter(long count);

// Writes the kept stacks, one frame a line, for a report of where unexpected allocations happen.
void printKeptStacks(std::FILE* out);

}  // namespace quelmora::cost
