// monkey_test.cpp - a seeded random run of key presses, clicks and menu commands on the program.
//
// The monkey types into whatever has the focus, clicks the main window's controls and fires its
// menu commands, with the real library and the shipped models. Message boxes are answered with
// OK; the About box and the map window get a few random pointer moves and are then closed.
// Between steps the result labels must hold either their start-up text or a formatted value.
// NORVANE_MONKEY_SEED and NORVANE_MONKEY_STEPS change the run, to reproduce a failure.
#include "app_test_support.h"
#include "platform/date_format.h"
#include "platform/mask_edit.h"
#include "platform/program_settings.h"
#include "zelkori1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr unsigned kDefaultSeed = 20261222;
constexpr int kDefaultSteps = 3000;

unsigned EnvNumber(const char* name, unsigned fallback) {
    bool ok = false;
    const unsigned v = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? v : fallback;
}

class Monkey {
  public:
    explicit Monkey(unsigned seed) : rng_(seed) {
        // Fires inside every modal loop: the About box or the map window gets a few random
        // pointer moves and is then closed; an open popup (the model list) is closed now and then.
        closer_.setInterval(1);
        QObject::connect(&closer_, &QTimer::timeout, [this] { TendModal(); });
        closer_.start();
    }

    int ModalsClosed() const { return modalsClosed_; }
    int PointerMoves() const { return pointerMoves_; }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void Step() {
        const int kind = Pick(100);
        if (kind < 60) {
            PressKey();
        } else if (kind < 92) {
            ClickControl();
        } else {
            MenuCommand();
        }
        QCoreApplication::processEvents();
    }

  private:
    void PressKey() {
        static const Qt::Key keys[] = {
            Qt::Key_0,         Qt::Key_1,       Qt::Key_2,      Qt::Key_3,     Qt::Key_4,
            Qt::Key_5,         Qt::Key_6,       Qt::Key_7,      Qt::Key_8,     Qt::Key_9,
            Qt::Key_Period,    Qt::Key_Comma,   Qt::Key_Minus,  Qt::Key_Slash, Qt::Key_Space,
            Qt::Key_A,         Qt::Key_E,       Qt::Key_W,      Qt::Key_N,     Qt::Key_S,
            Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
            Qt::Key_Backspace, Qt::Key_Delete,  Qt::Key_Left,   Qt::Key_Right, Qt::Key_Home,
            Qt::Key_End,       Qt::Key_Up,      Qt::Key_Down,
        };
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr)
            target = Form1;
        const Qt::Key key = keys[Pick(static_cast<int>(std::size(keys)))];
        QTest::keyClick(target, key);
    }

    void ClickControl() {
        std::vector<QWidget*> controls;
        for (QWidget* w : Form1->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled())
                continue;
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QAbstractButton*>(w))
                controls.push_back(w);
        }
        if (controls.empty())
            return;
        QWidget* w = controls[Pick(static_cast<int>(controls.size()))];
        const QPoint at(Pick(std::max(1, w->width())), Pick(std::max(1, w->height())));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }

    void MenuCommand() {
        switch (Pick(4)) {
        case 0:
            Form1->SeeMap1->trigger();
            break;
        case 1:
            Form1->About1->trigger();
            break;
        case 2:
            Form1->Exit1->trigger();
            // The program would end here; the monkey starts it over.
            Form1->show();
            Form1->activateWindow();
            break;
        default:
            Form1->ComboBox1->setCurrentIndex(Pick(Form1->ComboBox1->count()));
            break;
        }
    }

    void TendModal() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            if (Pick(4) == 0)
                popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog == nullptr || qobject_cast<QMessageBox*>(modal) != nullptr)
            return;
        if (modalSteps_ < 8) {
            ++modalSteps_;
            const QList<QWidget*> children = dialog->findChildren<QWidget*>();
            QWidget* w = children.isEmpty() ? dialog : children[Pick(children.size())];
            if (w->isVisible()) {
                const QPoint at(Pick(std::max(1, w->width())), Pick(std::max(1, w->height())));
                QTest::mouseMove(w, at);
                ++pointerMoves_;
            }
            return;
        }
        modalSteps_ = 0;
        switch (Pick(3)) {
        case 0:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        case 1:
            for (QAction* a : dialog->findChildren<QAction*>())
                if (a->objectName() == QLatin1String("Exit1"))
                    a->trigger();
            break;
        default:
            break;
        }
        if (dialog->isVisible())
            dialog->close();
        ++modalsClosed_;
    }

    std::mt19937 rng_;
    QTimer closer_;
    int modalSteps_ = 0;
    int modalsClosed_ = 0;
    int pointerMoves_ = 0;
};

class MonkeyTest : public apptest::ProgramFixture {};

TEST_F(MonkeyTest, ThousandsOfRandomActionsLeaveTheWindowWorking) {
    const unsigned seed = EnvNumber("NORVANE_MONKEY_SEED", kDefaultSeed);
    const int steps = static_cast<int>(EnvNumber("NORVANE_MONKEY_STEPS", kDefaultSteps));
    QLabel* const labels[] = {Form1->Label9,  Form1->Label10, Form1->Label11, Form1->Label12,
                              Form1->Label13, Form1->Label14, Form1->Label15};
    std::vector<QString> startup;
    for (const QLabel* l : labels)
        startup.push_back(l->text());

    const QRegularExpression value(QStringLiteral("^-?\\d+[.,]\\d$"));
    const QRegularExpression declination(QStringLiteral("^\\d{1,3}[.,]\\d [EW]$"));

    Monkey monkey(seed);
    for (int step = 0; step < steps; ++step) {
        monkey.Step();
        for (std::size_t i = 0; i < std::size(labels); ++i) {
            const QString text = labels[i]->text();
            const bool ok =
                text == startup[i] || (i == 0 ? declination : value).match(text).hasMatch();
            ASSERT_TRUE(ok) << "seed " << seed << ", step " << step << ": label " << i
                            << " shows \"" << text.toStdString() << "\"";
        }
    }
    // The run reached the modal windows and the message boxes.
    std::printf("seed %u, %d steps: %d modal windows closed, %d pointer moves in them, "
                "%zu message boxes answered\n",
                seed, steps, monkey.ModalsClosed(), monkey.PointerMoves(), Messages.Shown().size());
    EXPECT_GT(monkey.ModalsClosed(), 0);
    EXPECT_GT(Messages.Shown().size(), 0u);
    for (const auto& m : Messages.Shown())
        EXPECT_EQ(m.ButtonCount, 1) << m.Text.toStdString();

    // Still answering: a calculation with valid input gives its result, written as the regional
    // settings the run started with say.
    const norvane::RegionalSettings& settings = norvane::ProgramSettings();
    Form1->ComboBox1->setCurrentIndex(Form1->ComboBox1->findText(QStringLiteral("IGRF")));
    Form1->MaskEdit1->SetText(QStringLiteral("2025"));
    Form1->MaskEdit2->SetText(QString::fromStdString(
        norvane::FormatDate(settings.ShortDateFormat, settings.DateSeparator, 2025, 6, 15)));
    Form1->MaskEdit3->SetText(QStringLiteral("45"));
    Form1->MaskEdit4->SetText(QStringLiteral("30"));
    Form1->MaskEdit5->SetText(QStringLiteral("73"));
    Form1->MaskEdit6->SetText(QStringLiteral("36"));
    Form1->MaskEdit7->SetText(QStringLiteral("0"));
    Form1->RadioButton1->setChecked(true);
    Form1->RadioButton4->setChecked(true);
    Messages.Clear();
    ClickGo();
    EXPECT_TRUE(Messages.Shown().empty());
    EXPECT_EQ(Form1->Label9->text(), QStringLiteral("13") + QLatin1Char(settings.DecimalSeparator) +
                                         QStringLiteral("7 W"));
}

} // namespace
