// libvips and LibRaw are opened on their first call instead of at process start: linking them
// costs every start about two dozen libraries and tens of thousands of relocations, for work
// that only begins once the studio's files are touched.
//
// Every function of theirs that the application calls is defined here as a small entry point
// that jumps through a slot. The slot is empty until the first call, which opens the library,
// looks the function up and fills the slot; later calls jump straight through. The entry points
// are plain jumps, so any calling convention (variadic calls included) passes through unchanged.
// A function used for the first time must be added to the list below, or the link fails.
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#ifndef NOBRA_VIPS_LIBRARY
#define NOBRA_VIPS_LIBRARY "libvips.so.42"
#endif
#ifndef NOBRA_RAW_LIBRARY
#define NOBRA_RAW_LIBRARY "libraw_r.so.20"
#endif

// index, library (0: libvips, 1: LibRaw), symbol
#define NOBRA_DEFERRED_SYMBOLS(X)                                   \
  X(0, 0, vips_autorot)                                             \
  X(1, 0, vips_cache_set_max)                                       \
  X(2, 0, vips_cast_uchar)                                          \
  X(3, 0, vips_colourspace)                                         \
  X(4, 0, vips_concurrency_set)                                     \
  X(5, 0, vips_copy)                                                \
  X(6, 0, vips_error)                                               \
  X(7, 0, vips_error_buffer_copy)                                   \
  X(8, 0, vips_error_clear)                                         \
  X(9, 0, vips_extract_band)                                        \
  X(10, 0, vips_format_sizeof)                                      \
  X(11, 0, vips_format_sizeof_unsafe)                               \
  X(12, 0, vips_gifload)                                            \
  X(13, 0, vips_image_copy_memory)                                  \
  X(14, 0, vips_image_generate)                                     \
  X(15, 0, vips_image_get_bands)                                    \
  X(16, 0, vips_image_get_format)                                   \
  X(17, 0, vips_image_get_height)                                   \
  X(18, 0, vips_image_get_orientation)                              \
  X(19, 0, vips_image_get_orientation_swap)                         \
  X(20, 0, vips_image_get_width)                                    \
  X(21, 0, vips_image_new)                                          \
  X(22, 0, vips_image_new_from_buffer)                              \
  X(23, 0, vips_image_new_from_memory)                              \
  X(24, 0, vips_image_new_from_memory_copy)                         \
  X(25, 0, vips_image_pipelinev)                                    \
  X(26, 0, vips_image_write_to_memory)                              \
  X(27, 0, vips_init)                                               \
  X(28, 0, vips_jpegload)                                           \
  X(29, 0, vips_jpegload_buffer)                                    \
  X(30, 0, vips_jpegsave_buffer)                                    \
  X(31, 0, vips_magickload)                                         \
  X(32, 0, vips_pngload)                                            \
  X(33, 0, vips_region_prepare)                                     \
  X(34, 0, vips_resize)                                             \
  X(35, 0, vips_start_one)                                          \
  X(36, 0, vips_stop_one)                                           \
  X(37, 0, vips_tiffload)                                           \
  X(38, 0, vips_version)                                            \
  X(39, 0, vips_webpload)                                           \
  X(40, 1, _ZN6LibRaw13dcraw_processEv)                             \
  X(41, 1, _ZN6LibRaw15dcraw_clear_memEP24libraw_processed_image_t) \
  X(42, 1, _ZN6LibRaw22adjust_sizes_info_onlyEv)                    \
  X(43, 1, _ZN6LibRaw6unpackEv)                                     \
  X(44, 1, _ZN6LibRaw9open_fileEPKcx)                               \
  X(45, 1, _ZN6LibRawC1Ej)                                          \
  X(46, 1, libraw_strerror)

namespace {

constexpr int kSymbolCount = 47;

struct Symbol {
  int library;
  const char* name;
};

#define NOBRA_SYMBOL_ENTRY(index, library, symbol) {library, #symbol},
constexpr Symbol kSymbols[kSymbolCount] = {NOBRA_DEFERRED_SYMBOLS(NOBRA_SYMBOL_ENTRY)};
#undef NOBRA_SYMBOL_ENTRY

constexpr const char* kLibraries[] = {NOBRA_VIPS_LIBRARY, NOBRA_RAW_LIBRARY};

void* open_library(int library) {
  static std::once_flag opened[2];
  static void* handles[2] = {nullptr, nullptr};
  std::call_once(opened[library], [library] {
    handles[library] = dlopen(kLibraries[library], RTLD_NOW | RTLD_LOCAL);
  });
  return handles[library];
}

}  // namespace

extern "C" {

// Filled on first call; read by the entry points below.
__attribute__((visibility("hidden"))) std::atomic<void*> nobra_deferred_slots[kSymbolCount];

// Called by an entry point whose slot is still empty. A library that cannot be opened is an
// installation fault the process cannot work around: it ends with the reason.
__attribute__((visibility("hidden"))) void* nobra_deferred_resolve(unsigned index) {
  const Symbol& symbol = kSymbols[index];
  void* handle = open_library(symbol.library);
  void* function = handle ? dlsym(handle, symbol.name) : nullptr;
  if (!function) {
    std::fprintf(stderr, "[imaging] %s: %s\n", handle ? symbol.name : kLibraries[symbol.library],
                 dlerror());
    std::abort();
  }
  nobra_deferred_slots[index].store(function, std::memory_order_release);
  return function;
}
}

static_assert(sizeof(std::atomic<void*>) == sizeof(void*));

// The shared path of every first call: keeps the argument registers (integer, vector, and %al,
// the vector count of a variadic call), asks for the function, then jumps to it as if called.
asm(R"(
  .pushsection .text
  .p2align 4
  .type nobra_deferred_common, @function
nobra_deferred_common:
  push %rdi
  push %rsi
  push %rdx
  push %rcx
  push %r8
  push %r9
  push %rax
  sub $128, %rsp
  movdqu %xmm0, 0(%rsp)
  movdqu %xmm1, 16(%rsp)
  movdqu %xmm2, 32(%rsp)
  movdqu %xmm3, 48(%rsp)
  movdqu %xmm4, 64(%rsp)
  movdqu %xmm5, 80(%rsp)
  movdqu %xmm6, 96(%rsp)
  movdqu %xmm7, 112(%rsp)
  mov %r11d, %edi
  call nobra_deferred_resolve
  mov %rax, %r11
  movdqu 0(%rsp), %xmm0
  movdqu 16(%rsp), %xmm1
  movdqu 32(%rsp), %xmm2
  movdqu 48(%rsp), %xmm3
  movdqu 64(%rsp), %xmm4
  movdqu 80(%rsp), %xmm5
  movdqu 96(%rsp), %xmm6
  movdqu 112(%rsp), %xmm7
  add $128, %rsp
  pop %rax
  pop %r9
  pop %r8
  pop %rcx
  pop %rdx
  pop %rsi
  pop %rdi
  jmp *%r11
  .size nobra_deferred_common, .-nobra_deferred_common
  .popsection
)");

#define NOBRA_ENTRY_POINT(index, library, symbol) \
  asm(".pushsection .text\n"                      \
      ".p2align 4\n"                              \
      ".globl " #symbol                           \
      "\n"                                        \
      ".type " #symbol ", @function\n" #symbol    \
      ":\n"                                       \
      "  mov nobra_deferred_slots+8*" #index      \
      "(%rip), %r11\n"                            \
      "  test %r11, %r11\n"                       \
      "  jz 1f\n"                                 \
      "  jmp *%r11\n"                             \
      "1:\n"                                      \
      "  mov $" #index                            \
      ", %r11d\n"                                 \
      "  jmp nobra_deferred_common\n"             \
      ".size " #symbol ", .-" #symbol             \
      "\n"                                        \
      ".popsection\n");
NOBRA_DEFERRED_SYMBOLS(NOBRA_ENTRY_POINT)
#undef NOBRA_ENTRY_POINT
