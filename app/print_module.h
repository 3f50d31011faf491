// print_module.h - printing and SVG drawings in zelkori-print.so, the module that brings Qt Print
// Support and Qt SVG with it, opened from the program's directory the first time one is asked
// for, so that the windows come up without those libraries.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QIODevice;
class QPaintDevice;
class QPainter;
class QRectF;
class QWidget;

namespace norvane {

// The module's file beside the program, and its two entries.
inline constexpr const char* kPrintModuleFile = "zelkori-print.so";

// An SVG drawing to be written: to the file FileName, or to Device when it is set; Size and
// ViewBox as QSvgGenerator takes them.
struct SvgDrawing {
    QString FileName;
    QIODevice* Device = nullptr;
    QSize Size;
    QRect ViewBox;
    QString Title;
};
// What a drawing's painting gives back: whether it painted.
using PaintOn = std::function<bool(QPaintDevice& device)>;

inline constexpr const char* kSvgEntry = "NorvanePaintSvg";
using SvgEntry = bool (*)(const SvgDrawing& drawing, const PaintOn& paint);
// Paints one printed page; page is the printable area in the painter's coordinates.
using PaintPage = std::function<void(QPainter& painter, const QRectF& page)>;
inline constexpr const char* kPrintEntry = "NorvanePrintPage";
using PrintEntry = bool (*)(QWidget* dialogParent, const QString& pdfPath, const PaintPage& paint);

// Why the module cannot be used ("PATH: REASON"), or nothing once it is open. Opens it.
const QString& PrintModuleProblem();

// Paints the drawing through paint on Qt's SVG generator in the module; false when paint says so,
// or with problem set (when given) to PrintModuleProblem() when the module is missing.
bool PaintSvg(const SvgDrawing& drawing, const PaintOn& paint, QString* problem = nullptr);

// Asks for a printer with the system's print dialog (landscape to begin with), parented to
// dialogParent, and prints one page painted by paint, as vector output at the printer's
// resolution; with pdfPath, prints into that PDF file without a dialog. False when nothing was
// printed: the dialog cancelled, or the module missing (a message box then says why).
bool PrintPage(QWidget* dialogParent, const QString& pdfPath, const PaintPage& paint);

} // namespace norvane
