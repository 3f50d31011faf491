// example_start.cpp - the tools' common start: the program's windows made as at start-up, the
// main window shown, and the example's date and model year entered.
#include "example_start.h"

#include "platform/mask_edit.h"
#include "program_block.h"
#include "zelkori1.h"

#include <QTest>

namespace norvane::tools {

bool StartAtExample() {
    PrepareApplication();
    CreateWindows();
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return false;
    Form1->MaskEdit2->SetText(QStringLiteral("06/15/2025"));
    Form1->MaskEdit1->SetText(QStringLiteral("2025"));
    return true;
}

} // namespace norvane::tools
