// zelkori2.cpp - the About box TAboutBox: layout, and the three elements that open links.
#include "zelkori2.h"

#include "platform/builtin_image.h"
#include "platform/deferred_icon.h"
#include "platform/handler_guard.h"
#include "platform/window_setup.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <cstring>

TAboutBox* AboutBox = nullptr;

namespace {

// The link being opened, as zero-terminated text; shared by the three handlers.
char LinkBuffer[256];

// Copies link into the buffer and hands it to the system's default program for its scheme.
// Whether anything could open it is not looked at: the box stays as it is either way.
void OpenLink(const char* link) {
    std::memset(LinkBuffer, 0, sizeof LinkBuffer);
    std::strncpy(LinkBuffer, link, sizeof LinkBuffer - 1);
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(LinkBuffer), QUrl::StrictMode));
}

QFont LabelFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

// A label at its designed place, to be sized to its caption (or, when it wraps, to its lines) by
// SizeToCaption.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                  bool wrap = false) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(LabelFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrap);
    label->setGeometry(geometry);
    return label;
}

// A label made by MakeLabel sized to its caption: its width kept when it wraps, the height grown
// to its lines; otherwise both taken from the caption.
void SizeToCaption(QLabel* label) {
    if (label->wordWrap()) {
        const QRect designed = label->geometry();
        label->resize(designed.width(),
                      std::max(designed.height(), label->heightForWidth(designed.width())));
    } else {
        label->adjustSize();
    }
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    Q_INIT_RESOURCE(zelkori); // the keypad picture, also when linked from a library
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Norvane"));
    setFont(norvane::DesignedFont());
    BuildLayout();
    setFixedSize(298, 213);
    norvane::CentreOnScreen(this);
}

void TAboutBox::BuildLayout() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // A raised inner and a lowered outer bevel: an etched frame.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 281, 161);

    // The style's OK icon, read when the box is first drawn.
    OKButton =
        new QPushButton(norvane::DeferredIcon([] {
                            return QApplication::style()->standardIcon(QStyle::SP_DialogOkButton);
                        }),
                        QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setFont(LabelFont());
    OKButton->setGeometry(111, 178, 77, 27);
    OKButton->setDefault(true);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 65, 57);
    // Stretched pixel for pixel, without smoothing, as the picture control does.
    ProgramIcon->setPixmap(QPixmap::fromImage(
        norvane::ReadBuiltInImage(QStringLiteral(":/keypad.xpm"), "xpm")
            .scaled(ProgramIcon->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));

    ProductName = MakeLabel(Panel1, "ProductName", QStringLiteral("Norvane  "), {88, 16, 176, 13});
    Version = MakeLabel(Panel1, "Version", QStringLiteral("Version 1.1    "), {88, 40, 81, 13});
    Copyright = MakeLabel(Panel1, "Copyright", QStringLiteral("by the Norvane developers"),
                          {8, 80, 173, 13});
    Copyright->setToolTip(QString::fromLatin1(kAuthorMailLink));
    Copyright->setCursor(Qt::PointingHandCursor);
    Comments = MakeLabel(Panel1, "Comments", QStringLiteral("Thanks to all testers"),
                         {8, 104, 51, 39}, true);
    Comments->setToolTip(QString::fromLatin1(kThanksMailLink));
    Comments->setCursor(Qt::PointingHandCursor);

    Button1 = new QPushButton(QString::fromLatin1(kWebPageHost), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(112, 112, 145, 33);
    Button1->setToolTip(QString::fromLatin1(kWebPageLink));

    QWidget::setTabOrder(Button1, OKButton);
    Copyright->installEventFilter(this);
    Comments->installEventFilter(this);
    norvane::ConnectHandler(Button1, &QPushButton::clicked, this, &TAboutBox::Button1Click);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::setVisible(bool visible) {
    // The labels are sized to their captions when the box is first shown, not while it is
    // created hidden at start-up: measuring the captions loads the bold label font, which the
    // main window does not use.
    if (visible && !LabelsSized) {
        LabelsSized = true;
        for (QLabel* label : {ProductName, Version, Copyright, Comments})
            SizeToCaption(label);
    }
    QDialog::setVisible(visible);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    OKButton->setFocus(Qt::OtherFocusReason);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    // A label is clicked when the left button goes down and comes up on it.
    if (watched == Copyright || watched == Comments) {
        // Only button events are mouse events: the filter sees every event of the two labels.
        const bool button = event->type() == QEvent::MouseButtonPress ||
                            event->type() == QEvent::MouseButtonRelease;
        const auto* mouse = button ? static_cast<QMouseEvent*>(event) : nullptr;
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            PressedLabel = watched;
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   mouse->button() == Qt::LeftButton) {
            const bool clicked =
                PressedLabel == watched &&
                static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
            PressedLabel = nullptr;
            if (clicked && watched == Copyright) {
                norvane::RunHandler([this] { CopyrightClick(Copyright); });
            } else if (clicked) {
                norvane::RunHandler([this] { CommentsClick(Comments); });
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::Button1Click(QObject*) {
    OpenLink(kWebPageLink);
}

void TAboutBox::CommentsClick(QObject*) {
    OpenLink(kThanksMailLink);
}

void TAboutBox::CopyrightClick(QObject*) {
    OpenLink(kAuthorMailLink);
}
