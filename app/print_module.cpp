// print_module.cpp - opening zelkori-print.so once, from the program's directory, and printing and
// drawing SVG in it.
#include "print_module.h"

#include "program_module.h"

#include <QMessageBox>
#include <QWidget>

#include <string>

namespace norvane {
namespace {

struct Opened {
    SvgEntry Svg = nullptr;
    PrintEntry Print = nullptr;
    QString Problem;
};

const Opened& Module() {
    static const Opened opened = [] {
        Opened o;
        ProgramModule module(kPrintModuleFile);
        o.Svg = module.Find<SvgEntry>(kSvgEntry);
        o.Print = module.Find<PrintEntry>(kPrintEntry);
        if (o.Svg == nullptr || o.Print == nullptr) {
            o.Svg = nullptr;
            o.Print = nullptr;
            o.Problem = QString::fromStdString(module.Path()) + QStringLiteral(": ") +
                        QString::fromLocal8Bit(module.Problem());
        }
        return o;
    }();
    return opened;
}

} // namespace

const QString& PrintModuleProblem() {
    return Module().Problem;
}

bool PaintSvg(const SvgDrawing& drawing, const PaintOn& paint, QString* problem) {
    const Opened& module = Module();
    if (module.Svg == nullptr) {
        if (problem != nullptr)
            *problem = QStringLiteral("SVG drawings need ") + module.Problem;
        return false;
    }
    return module.Svg(drawing, paint);
}

bool PrintPage(QWidget* dialogParent, const QString& pdfPath, const PaintPage& paint) {
    const Opened& module = Module();
    if (module.Print == nullptr) {
        QMessageBox::warning(dialogParent, QStringLiteral("Norvane"),
                             QStringLiteral("Printing needs ") + module.Problem);
        return false;
    }
    return module.Print(dialogParent, pdfPath, paint);
}

} // namespace norvane
