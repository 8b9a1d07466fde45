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

// The sanitizers' runtime makes a pipe of its own to test whether memory can
// be read (the check of an object's dynamic type does it), which fails where
// no descriptor is left: the check then reports an error that is none. A
// test that takes the descriptors away skips there.
#ifdef KESTROLAN_TEST_UNDER_ASAN
#define SKIP_WHERE_THE_SANITIZERS_NEED_DESCRIPTORS()                                            \
    GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own, which this test "    \
                    "takes away"
#else
#define SKIP_WHERE_THE_SANITIZERS_NEED_DESCRIPTORS() (void)0
#endif

#endif
