// Compile-only check: the game's headers define the macros pause, cls and getnum, so every header
// included after them must survive them. Here the whole C++17 standard library and the common
// Windows headers follow the game's headers, as they may in any translation unit.
// The order of the includes is the point of this file: clang-format must not sort them.
// clang-format off
#include "color.h"
#include "console.h"
#include "durable_file.h"
#include "game.h"
#include "play_game.h"
#include "save_file.h"

#include <algorithm>
#include <any>
#include <array>
#include <atomic>
#include <bitset>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <climits>
#include <clocale>
#include <cmath>
#include <codecvt>
#include <complex>
#include <condition_variable>
#include <csetjmp>
#include <csignal>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <deque>
#include <exception>
#include <filesystem>
#include <forward_list>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <iomanip>
#include <ios>
#include <iosfwd>
#include <iostream>
#include <istream>
#include <iterator>
#include <limits>
#include <list>
#include <locale>
#include <map>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <new>
#include <numeric>
#include <optional>
#include <ostream>
#include <queue>
#include <random>
#include <ratio>
#include <regex>
#include <scoped_allocator>
#include <set>
#include <shared_mutex>
#include <sstream>
#include <stack>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <valarray>
#include <variant>
#include <vector>

#include <commctrl.h>
#include <conio.h>
#include <direct.h>
#include <fcntl.h>
#include <intrin.h>
#include <io.h>
#include <malloc.h>
#include <objbase.h>
#include <process.h>
#include <shellapi.h>
#include <shlobj.h>
#include <sys/stat.h>
#include <tchar.h>
#include <windows.h>
// clang-format on

// The macros still mean what the game needs after all of the above.
[[maybe_unused]] static void usesTheMacros() {
  if (getnum == 0) cls;
  pause;
}
