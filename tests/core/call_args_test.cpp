// call_args_test.cpp - the call's text arguments made from text, refused or cut, and one call's
// arguments from texts and numbers.
#include "call_args.h"
#include "real48.h"

#include <gtest/gtest.h>

#include <string>

using namespace norvane;

namespace {

struct FitCase {
    std::string Text;
    std::size_t Room; // 10 for the date, 255 for the model path
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.Text.size() << " characters into " << c.Room;
}

class TextArgTest : public ::testing::TestWithParam<FitCase> {};

// Whatever fits is passed whole by both; a longer text is refused by one and cut by the other.
TEST_P(TextArgTest, FitsWholeOrIsRefusedOrCut) {
    const FitCase& c = GetParam();
    const bool fits = c.Text.size() <= c.Room;
    const std::string cut = c.Text.substr(0, c.Room);
    if (c.Room == 10) {
        const auto fitted = FittedDateArg(c.Text);
        ASSERT_EQ(fitted.has_value(), fits);
        if (fitted) {
            EXPECT_EQ(TextOf(*fitted), c.Text);
        }
        const TDateArg date = CutDateArg(c.Text);
        EXPECT_EQ(TextOf(date), cut);
        EXPECT_EQ(date.Text[10], '\0');
    } else {
        const auto fitted = FittedModelArg(c.Text);
        ASSERT_EQ(fitted.has_value(), fits);
        if (fitted) {
            EXPECT_EQ(TextOf(*fitted), c.Text);
        }
        const TModelArg model = CutModelArg(c.Text);
        EXPECT_EQ(TextOf(model), cut);
        EXPECT_EQ(model.Text[255], '\0');
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, TextArgTest,
    ::testing::Values(FitCase{"", 10}, FitCase{"06/15/2025", 10}, FitCase{"06/15/20255", 10},
                      FitCase{std::string(4000, '1'), 10}, FitCase{"/m/IGRF2025.MD", 255},
                      FitCase{std::string(255, 'p'), 255}, FitCase{std::string(256, 'p'), 255}));

TEST(TextArgTest, TheBytesAfterTheTextAreZero) {
    const TDateArg date = CutDateArg("1/2/25");
    for (std::size_t i = 6; i < sizeof date.Text; ++i)
        EXPECT_EQ(date.Text[i], '\0') << i;
    // A NUL inside the text ends what the library reads, as it ends TextOf.
    EXPECT_EQ(TextOf(CutModelArg(std::string("ab\0cd", 5))), "ab");
}

TEST(CallArgsTest, HoldsTheNumbersAsReal48AndRefusesWhatDoesNotFit) {
    const auto args = FittedCallArgs("06/15/2025", 45.5L, -73.6L, 0.25L, "/m/IGRF2025.MD");
    ASSERT_TRUE(args);
    EXPECT_EQ(TextOf(args->Date), "06/15/2025");
    EXPECT_EQ(TextOf(args->Model), "/m/IGRF2025.MD");
    EXPECT_EQ(Widen(args->Latitude), Widen(Store(45.5L)));
    EXPECT_EQ(Widen(args->Longitude), Widen(Store(-73.6L)));
    EXPECT_EQ(Widen(args->Elevation), 0.25L);

    EXPECT_FALSE(FittedCallArgs("06/15/20255", 0, 0, 0, "m"));
    EXPECT_FALSE(FittedCallArgs("06/15/2025", 0, 0, 0, std::string(256, 'p')));
    EXPECT_FALSE(FittedCallArgs("06/15/2025", 0, 0, 1e40L, "m")); // beyond the Real48 range
}

} // namespace
