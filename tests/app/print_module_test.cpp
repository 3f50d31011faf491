// print_module_test.cpp - SVG drawings and printing asked of zelkori-print.so by a program whose
// directory holds no such module: nothing written, and the reason said.
#include "print_module.h"

#include "diagram_file.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// This test program is built into a directory of its own, without the module beside it.
TEST(PrintModule, MissingItRefusesSvgDrawingsAndSaysWhyWhileImagesAreWritten) {
    EXPECT_TRUE(norvane::PrintModuleProblem().contains(QStringLiteral("zelkori-print.so: ")))
        << norvane::PrintModuleProblem().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const norvane::DiagramSave svg = norvane::SaveDiagramFile(
        dir.filePath(QStringLiteral("d.svg")), {}, 12.5, -1.0, QSize(240, 240), QFont(), 0);
    EXPECT_FALSE(svg.Written);
    EXPECT_TRUE(svg.Error.startsWith(QStringLiteral("SVG drawings need ")))
        << svg.Error.toStdString();
    EXPECT_TRUE(svg.Error.contains(QStringLiteral("zelkori-print.so: ")))
        << svg.Error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());

    const norvane::DiagramSave png = norvane::SaveDiagramFile(
        dir.filePath(QStringLiteral("d.png")), {}, 12.5, -1.0, QSize(240, 240), QFont(), 0);
    EXPECT_TRUE(png.Written) << png.Error.toStdString();
}

} // namespace
