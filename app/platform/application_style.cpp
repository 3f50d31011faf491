// application_style.cpp - the application's style: the one Qt chose, with the icons of the menu
// bars' extension buttons read when one is first drawn.
#include "platform/application_style.h"

#include "platform/deferred_icon.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace norvane {
namespace {

class ApplicationStyle : public QProxyStyle {
  public:
    explicit ApplicationStyle(QStyle* chosen) : QProxyStyle(chosen), Name(chosen->name()) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if ((icon != SP_ToolBarHorizontalExtensionButton &&
             icon != SP_ToolBarVerticalExtensionButton) ||
            option != nullptr)
            return QProxyStyle::standardIcon(icon, option, widget);
        const QPointer<QStyle> base = baseStyle();
        const QPointer<QWidget> on = const_cast<QWidget*>(widget);
        return DeferredIcon(
            [base, on, icon] { return base ? base->standardIcon(icon, nullptr, on) : QIcon(); });
    }

    const QString Name;
};

} // namespace

void UseApplicationStyle() {
    // The chosen style passes to the proxy, which owns it from here on.
    QApplication::setStyle(new ApplicationStyle(QApplication::style()));
}

QString ApplicationStyleName() {
    if (const auto* style = dynamic_cast<const ApplicationStyle*>(QApplication::style()))
        return style->Name;
    return QApplication::style()->name();
}

} // namespace norvane
