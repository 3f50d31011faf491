// double_double.h - unevaluated sums of two doubles (about 106 bits) and their error-free steps.
#pragma once

#include <type_traits>

namespace norvane {

// Hi + Lo with |Lo| <= half a unit in the last place of Hi once normalised.
struct DoubleDouble {
    double Hi = 0.0;
    double Lo = 0.0;
};

// These steps are exact only when every double operation rounds once, to nearest: the file that
// uses them is compiled without contraction into fused multiply-adds (see lib/CMakeLists.txt),
// and x86-64 evaluates double arithmetic in SSE registers, never in extended precision.

// a + b exactly, for |a| >= |b| (or a == 0).
constexpr DoubleDouble FastTwoSum(double a, double b) noexcept {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly, for any a and b.
constexpr DoubleDouble TwoSum(double a, double b) noexcept {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a * b exactly (barring overflow and underflow), by Dekker's splitting into 26-bit halves.
constexpr DoubleDouble TwoProduct(double a, double b) noexcept {
    const double p = a * b;
    constexpr double kSplit = 134217729.0; // 2^27 + 1
    const double ca = kSplit * a, cb = kSplit * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// a + b, with a relative error below 2^-104 for normalised operands (u = 2^-53: at most 3u^2 +
// 13u^3, by Joldes, Muller and Popescu, "Tight and rigorous error bounds for basic building blocks
// of double-word arithmetic", 2017).
constexpr DoubleDouble Add(DoubleDouble a, DoubleDouble b) noexcept {
    DoubleDouble s = TwoSum(a.Hi, b.Hi);
    const DoubleDouble t = TwoSum(a.Lo, b.Lo);
    s.Lo += t.Hi;
    s = FastTwoSum(s.Hi, s.Lo);
    s.Lo += t.Lo;
    return FastTwoSum(s.Hi, s.Lo);
}

constexpr DoubleDouble Negate(DoubleDouble a) noexcept {
    return {-a.Hi, -a.Lo};
}

// a * b, with a relative error below 2^-103 for normalised operands (at most 7u^2, ibid.).
constexpr DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) noexcept {
    DoubleDouble p = TwoProduct(a.Hi, b.Hi);
    p.Lo += a.Hi * b.Lo + a.Lo * b.Hi;
    return FastTwoSum(p.Hi, p.Lo);
}

// a / b for a double b, with a relative error below 2^-103 (at most 3.5u^2, ibid.).
constexpr DoubleDouble Divide(DoubleDouble a, double b) noexcept {
    const double q1 = a.Hi / b;
    const DoubleDouble p = TwoProduct(q1, b);
    const double r = ((a.Hi - p.Hi) - p.Lo) + a.Lo;
    return FastTwoSum(q1, r / b);
}

} // namespace norvane
