// allocation_test.cpp - a successful call takes nothing from the heap, with or without a load.
#include "call_arguments.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void Count() {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1);
}

} // namespace

// Every C++ allocation passes through these. The pairing of new with free is ours, so the
// compiler's check of matching allocation functions does not apply.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    Count();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

// The C allocations too, where no sanitizer owns malloc.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
    Count();
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
#endif

namespace norvane {
namespace {

using test::ModelFixture;
using test::ModelText;
using test::Table;

long AllocationsOf(const TDateArg& date, const TModelArg& model) {
    const Real48 lat = test::R48(48.5), lon = test::R48(-123.25), elev = test::R48(1);
    allocations = 0;
    counting = true;
    const TFieldResult r = ZELKORC(date, lat, lon, elev, model);
    counting = false;
    EXPECT_EQ(r.Status, '0');
    return allocations;
}

TEST(Allocation, ASuccessfulCallTakesNothingFromTheHeap) {
    const std::string text = ModelText({{Table::G, 1, 0, -29404.8},
                                        {Table::G, 1, 1, -1450.7},
                                        {Table::H, 1, 1, 4652.9},
                                        {Table::GDot, 1, 0, 6.7}});
    TDateArg date{};
    std::strcpy(date.Text, "07/01/2000");
    TModelArg first{}, second{};
    std::strcpy(first.Text, ModelFixture(text).c_str());
    std::strcpy(second.Text, ModelFixture(text).c_str());
    // The first call of the process may set up the run time's own things (time zone).
    ZELKORC(date, test::R48(1), test::R48(1), test::R48(0), first);
    EXPECT_EQ(AllocationsOf(date, second), 0) << "a call that loads the file";
    EXPECT_EQ(AllocationsOf(date, second), 0) << "a call with the file already loaded";
    std::strcpy(date.Text, "7/1");
    EXPECT_EQ(AllocationsOf(date, second), 0) << "a date in the current year";
}

} // namespace
} // namespace norvane
