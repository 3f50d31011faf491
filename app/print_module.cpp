// print_module.cpp - opening zelkori-print.so once, from the program's directory, and printing and
// drawing SVG in it.
#include "print_module.h"

#include "program_path.h"

#include <QMessageBox>
#include <QWidget>

#include <dlfcn.h>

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
        const std::string directory = ProgramDirectory();
        const std::string path =
            (directory.empty() ? std::string("/nonexistent/") : directory) + kPrintModuleFile;
        if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            o.Svg = reinterpret_cast<SvgEntry>(::dlsym(module, kSvgEntry));
            o.Print = reinterpret_cast<PrintEntry>(::dlsym(module, kPrintEntry));
        }
        if (o.Svg == nullptr || o.Print == nullptr) {
            o.Svg = nullptr;
            o.Print = nullptr;
            const char* reason = ::dlerror();
            o.Problem = QString::fromStdString(path) + QStringLiteral(": ") +
                        QString::fromLocal8Bit(reason != nullptr ? reason : "it does not load");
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

void PrintWidget(QWidget* source, QWidget* dialogParent) {
    const Opened& module = Module();
    if (module.Print == nullptr) {
        QMessageBox::warning(dialogParent, QStringLiteral("Norvane"),
                             QStringLiteral("Printing needs ") + module.Problem);
        return;
    }
    module.Print(source, dialogParent);
}

} // namespace norvane
