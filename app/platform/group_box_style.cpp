// group_box_style.cpp - the classic group box: its caption sits on the frame's top line.
#include "platform/group_box_style.h"

#include "platform/application_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace norvane {
namespace {

constexpr int kCaptionIndent = 8;  // from the box's left edge to the caption's cut in the line
constexpr int kCaptionPadding = 2; // blank on either side of the caption within the cut
constexpr int kFrameLine = 2;      // the etched line: a dark and a light pixel

// The platform's style for everything but the group box frame and caption.
class ClassicGroupBoxStyle : public QProxyStyle {
  public:
    explicit ClassicGroupBoxStyle(const QString& baseKey) : QProxyStyle(baseKey) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (const auto* box = Plain(control, option)) {
            switch (part) {
            case SC_GroupBoxFrame:
                return Frame(*box);
            case SC_GroupBoxContents:
                return Frame(*box).adjusted(kFrameLine, kFrameLine, -kFrameLine, -kFrameLine);
            case SC_GroupBoxLabel:
                return Caption(*box);
            default:
                break;
            }
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = Plain(control, option);
        if (box == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        qDrawShadeRect(painter, Frame(*box), box->palette, true, 1, 0);
        if (!box->text.isEmpty()) {
            const QRect caption = Caption(*box);
            painter->fillRect(caption, box->palette.window());
            drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                         (box->state & State_Enabled) != 0, box->text, QPalette::WindowText);
        }
    }

  private:
    // The options of a group box without a check box, which this style draws itself.
    static const QStyleOptionGroupBox* Plain(ComplexControl control,
                                             const QStyleOptionComplex* option) {
        if (control != CC_GroupBox) {
            return nullptr;
        }
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        return box != nullptr && !(box->subControls & SC_GroupBoxCheckBox) ? box : nullptr;
    }

    static QRect Frame(const QStyleOptionGroupBox& box) {
        const int top = box.text.isEmpty() ? 0 : box.fontMetrics.height() / 2;
        return box.rect.adjusted(0, top, 0, 0);
    }

    static QRect Caption(const QStyleOptionGroupBox& box) {
        if (box.text.isEmpty()) {
            return {};
        }
        const int width = box.fontMetrics.horizontalAdvance(box.text) + 2 * kCaptionPadding;
        const QRect caption(box.rect.left() + kCaptionIndent, box.rect.top(), width,
                            box.fontMetrics.height());
        return caption.intersected(box.rect);
    }
};

QStyle* ClassicStyle() {
    // One style for every box, owned by the application and built over its own style.
    static QPointer<QStyle> style;
    if (style == nullptr) {
        style = new ClassicGroupBoxStyle(ApplicationStyleName());
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void UseClassicFrame(QGroupBox* box) {
    box->setStyle(ClassicStyle());
}

} // namespace norvane
