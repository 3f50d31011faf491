// mask_edit_test.cpp - the masked field: what the program reads, what it shows, its change event.
#include "app_test_support.h"

#include "platform/mask_edit.h"

#include <QTest>

#include <memory>

namespace {

using norvane::TMaskEdit;

class MaskEdit : public testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        edit = new TMaskEdit(window.get());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    std::unique_ptr<QWidget> window;
    TMaskEdit* edit = nullptr;
};

// What the program reads after typing into a field with ";0": empty positions at the end are
// removed, other empty positions read as blanks.
struct TypedCase {
    const char* Mask;
    int Cursor;
    const char* Keys;
    const char* Read;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.Mask << " at " << c.Cursor << ": '" << c.Keys << "'";
}

class MaskEditTyping : public MaskEdit, public testing::WithParamInterface<TypedCase> {};

TEST_P(MaskEditTyping, ReadsTheTypedPositions) {
    const TypedCase& c = GetParam();
    edit->SetEditMask(QLatin1String(c.Mask), QLatin1Char('/'));
    edit->setFocus();
    edit->setCursorPosition(c.Cursor);
    QTest::keyClicks(edit, QLatin1String(c.Keys));
    EXPECT_EQ(edit->Text(), QLatin1String(c.Read));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskEditTyping,
    testing::Values(TypedCase{"99;0;_", 0, "5", "5"}, TypedCase{"99;0;_", 1, "5", " 5"},
                    TypedCase{"99;0;_", 0, "x5", "5"}, // a letter has no place in a digit field
                    TypedCase{"999;0;_", 0, "1234", "123"},
                    TypedCase{"cccccc;0;_", 0, "-1.5e", "-1.5e"},
                    TypedCase{"cccccc;0;_", 2, "7", "  7"},
                    TypedCase{"cccccc;0;_", 0, "1 5 ", "1 5"}, TypedCase{"9999;0;_", 0, "", ""},
                    TypedCase{"99/99/9999;1;_", 0, "06151996", "06/15/1996"},
                    TypedCase{"99/99/9999;1;_", 0, "0615", "06/15/    "},
                    TypedCase{"99/99/9999;1;_", 0, "", "  /  /    "}));

TEST_F(MaskEdit, ShowsTheRegionalDateSeparatorAndKeepsItInTheText) {
    edit->SetEditMask(QStringLiteral("99/99/9999;1;_"), QLatin1Char('.'));
    EXPECT_EQ(edit->displayText(), QStringLiteral("__.__.____"));
    edit->SetText(QStringLiteral("22.12.2026"));
    EXPECT_EQ(edit->Text(), QStringLiteral("22.12.2026"));
    edit->SetText(QStringLiteral("  .  .    "));
    EXPECT_EQ(edit->Text(), QStringLiteral("  .  .    "));
    EXPECT_EQ(edit->displayText(), QStringLiteral("__.__.____"));
}

TEST_F(MaskEdit, SetTextFillsTheEditPositionsAndCutsTheRest) {
    edit->SetEditMask(QStringLiteral("cccccc;0;_"), QLatin1Char('/'));
    edit->SetText(QStringLiteral("000.000"));
    EXPECT_EQ(edit->Text(), QStringLiteral("000.00"));
    edit->SetText(QStringLiteral("1 5"));
    EXPECT_EQ(edit->Text(), QStringLiteral("1 5"));
    EXPECT_EQ(edit->displayText(), QStringLiteral("1_5___"));
}

TEST_F(MaskEdit, ChangeEventFiresForTypedAndSetTextUntilDetached) {
    edit->SetEditMask(QStringLiteral("9999;0;_"), QLatin1Char('/'));
    int changes = 0;
    QObject* sender = nullptr;
    edit->OnChange = [&](QObject* s) {
        ++changes;
        sender = s;
    };
    edit->SetText(QStringLiteral("2025"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sender, edit);
    edit->setFocus();
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(changes, 2);
    edit->OnChange = nullptr;
    edit->SetText(QStringLiteral("1990"));
    EXPECT_EQ(changes, 2);
}

TEST_F(MaskEdit, HandlerMayDetachItselfWhileItRuns) {
    edit->SetEditMask(QStringLiteral("9999;0;_"), QLatin1Char('/'));
    int runs = 0;
    edit->OnChange = [&](QObject*) {
        ++runs;
        edit->OnChange = nullptr; // destroys the running handler's original, not its copy
        edit->SetText(QStringLiteral("1995"));
    };
    edit->SetText(QStringLiteral("1996"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(edit->Text(), QStringLiteral("1995"));
}

} // namespace
