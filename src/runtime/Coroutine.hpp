#pragma once
// The coroutine types the sequences are built on, in one namespace whichever header the standard
// library has: <coroutine>, or only <experimental/coroutine> (as the browser build's library),
// whose types the compiler accepts the same way. Include this instead of <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rt::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace rt::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace rt::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace rt::coro
#else
#error "the standard library has no coroutine header"
#endif
