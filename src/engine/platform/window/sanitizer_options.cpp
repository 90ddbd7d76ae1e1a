// The sanitizers look for these in the program before the libraries that it loads, so every program that uses
// this module compiles this file in; see the module's CMakeLists.txt.
#ifdef __SANITIZE_ADDRESS__
// The message bus library, which SDL's X11 driver loads, loses a block of its own, and the JVM keeps
// pointers where the checker does not look.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libjvm.so"; }
// Tracking thread-local storage misreads that of libraries loaded late, and crashes the checker.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
