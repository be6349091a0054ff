// The replaced allocation functions and the tally behind them. Everything here must itself stay
// off the heap: the tally is a plain struct, and stacks are kept as raw addresses.
#include "counting_allocator.h"

#include <execinfo.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QUELMORA_SEES_C_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELMORA_SEES_C_ALLOCATIONS 0
#endif
#endif
#ifndef QUELMORA_SEES_C_ALLOCATIONS
#define QUELMORA_SEES_C_ALLOCATIONS 1
#endif

#if QUELMORA_SEES_C_ALLOCATIONS
// glibc's own allocator under its exported internal names: the replaced malloc family forwards to
// them, so blocks from either side may be freed by glibc's free.
extern "C" void* __libc_malloc(std::size_t size) noexcept;
extern "C" void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
extern "C" void* __libc_realloc(void* block, std::size_t size) noexcept;
extern "C" void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
#endif

namespace quelmora::cost {
namespace {

constexpr int kKeptStacks = 4;
constexpr int kStackDepth = 24;

struct Tally {
  std::atomic<long> count;
  std::atomic<long> keepAfter;
  std::atomic<int> kept;
  int depth[kKeptStacks];
  void* frames[kKeptStacks][kStackDepth];
};

Tally localTally;
Tally* tally = &localTally;
// Per process: a forked child starts its own counting while its parent's stays off.
bool counting = false;
bool insideCount = false;

void count() {
  if (!counting || insideCount) return;
  insideCount = true;
  const long number = ++tally->count;
  if (number > tally->keepAfter.load()) {
    const int slot = tally->kept.load();
    if (slot < kKeptStacks) {
      tally->depth[slot] = backtrace(tally->frames[slot], kStackDepth);
      tally->kept.store(slot + 1);
    }
  }
  insideCount = false;
}

void* allocate(std::size_t size) {
  count();
#if QUELMORA_SEES_C_ALLOCATIONS
  return __libc_malloc(size == 0 ? 1 : size);
#else
  return std::malloc(size == 0 ? 1 : size);
#endif
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  count();
  const auto bytes = static_cast<std::size_t>(alignment);
#if QUELMORA_SEES_C_ALLOCATIONS
  return __libc_memalign(bytes, size == 0 ? 1 : size);
#else
  void* block = nullptr;
  return posix_memalign(&block, bytes, size == 0 ? 1 : size) == 0 ? block : nullptr;
#endif
}

void* allocateOrThrow(std::size_t size) {
  void* block = allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* allocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
  void* block = allocateAligned(size, alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

bool seesCAllocations() {
  return QUELMORA_SEES_C_ALLOCATIONS != 0;
}

const char* countedWhat() {
  return seesCAllocations() ? "operator new, malloc, calloc, realloc" : "operator new only";
}

void startCounting() {
  // backtrace loads its unwinder on first use, which allocates: do that before counting.
  void* frame[1];
  backtrace(frame, 1);
  tally->count = 0;
  tally->keepAfter = 0;
  tally->kept = 0;
  counting = true;
}

void stopCounting() {
  counting = false;
}

long allocationCount() {
  return tally->count.load();
}

void shareTallyWithChildren() {
  if (tally != &localTally) return;
  void* shared =
      mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return;
  tally = new (shared) Tally{};
}

void keepStacksAfter(long count) {
  tally->kept = 0;
  tally->keepAfter = count;
}

void printKeptStacks(std::FILE* out) {
  for (int i = 0; i < tally->kept.load(); ++i) {
    std::fprintf(out, "allocation %ld of the run, one after the opening:\n",
                 tally->keepAfter.load() + i + 1);
    std::fflush(out);
    backtrace_symbols_fd(tally->frames[i], tally->depth[i], fileno(out));
  }
}

}  // namespace quelmora::cost

// The replaced operator new and delete, in every form.
using quelmora::cost::allocateAlignedOrThrow;
using quelmora::cost::allocateOrThrow;

void* operator new(std::size_t size) {
  return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return quelmora::cost::allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return quelmora::cost::allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return quelmora::cost::allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return quelmora::cost::allocateAligned(size, alignment);
}

void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}

#if QUELMORA_SEES_C_ALLOCATIONS
// The C allocation functions, for every library in the process: calls from ncurses and from the
// C library itself land here too. free stays glibc's own.
extern "C" void* malloc(std::size_t size) noexcept {
  quelmora::cost::count();
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
  quelmora::cost::count();
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, std::size_t size) noexcept {
  // Growing a block or making a new one is heap traffic; handing one back is not.
  if (size != 0) quelmora::cost::count();
  return __libc_realloc(block, size);
}
#endif
