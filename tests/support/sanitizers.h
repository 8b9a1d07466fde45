#ifndef KESTROLAN_TESTS_SUPPORT_SANITIZERS_H
#define KESTROLAN_TESTS_SUPPORT_SANITIZERS_H

// KESTROLAN_TEST_UNDER_ASAN: the programs under test were built with the
// address sanitizer, which reserves more address space than any limit that
// tests running out of memory can set (clang says so by __has_feature, gcc by
// __SANITIZE_ADDRESS__).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTROLAN_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KESTROLAN_TEST_UNDER_ASAN)
#define KESTROLAN_TEST_UNDER_ASAN 1
#endif

#endif
