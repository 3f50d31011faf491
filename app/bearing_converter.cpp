// bearing_converter.cpp - Field Details' bearing converter: a bearing typed in one frame (true,
// magnetic or grid north) shown in all three at the point shown, with the magnetic bearing's
// 1-sigma.
#include "bearing_converter.h"

#include "format_float.h"
#include "number_text.h"
#include "platform/handler_guard.h"
#include "platform/program_settings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <exception>

namespace norvane {
namespace {

QString Degrees(double value, char separator) {
    return QString::fromStdString(FormatFloat("0.00", value, separator)) + QStringLiteral("\u00b0");
}

} // namespace

TBearingConverter::TBearingConverter(QWidget* parent)
    : QGroupBox(QStringLiteral("Bearing"), parent) {
    setObjectName(QStringLiteral("BearingConverter"));
    BearingEdit = new QLineEdit(this);
    BearingEdit->setObjectName(QStringLiteral("BearingEdit"));
    BearingEdit->setPlaceholderText(QStringLiteral("0 to 360"));
    FromChoice = new QComboBox(this);
    FromChoice->setObjectName(QStringLiteral("BearingFrom"));
    FromChoice->addItems(
        {QStringLiteral("true"), QStringLiteral("magnetic"), QStringLiteral("grid")});
    const auto value = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    TrueValue = value("BearingTrue");
    MagneticValue = value("BearingMagnetic");
    GridValue = value("BearingGrid");
    SigmaValue = value("BearingSigma");
    auto* form = new QFormLayout(this);
    auto* bearingLabel = new QLabel(QStringLiteral("&Bearing:"), this);
    bearingLabel->setBuddy(BearingEdit);
    form->addRow(bearingLabel, BearingEdit);
    auto* fromLabel = new QLabel(QStringLiteral("&From:"), this);
    fromLabel->setBuddy(FromChoice);
    form->addRow(fromLabel, FromChoice);
    form->addRow(QStringLiteral("True:"), TrueValue);
    form->addRow(QStringLiteral("Magnetic:"), MagneticValue);
    form->addRow(QStringLiteral("Grid:"), GridValue);
    form->addRow(QStringLiteral("Magnetic, 1 sigma:"), SigmaValue);
    ConnectHandler(BearingEdit, &QLineEdit::textChanged, this,
                   &TBearingConverter::BearingEditChange);
    ConnectHandler(FromChoice, &QComboBox::currentIndexChanged, this,
                   &TBearingConverter::FromChoiceChange);
    Convert();
}

void TBearingConverter::SetAngles(const BearingAngles& angles) {
    Angles = angles;
    Convert();
}

void TBearingConverter::BearingEditChange(QObject*) {
    Convert();
}

void TBearingConverter::FromChoiceChange(QObject*) {
    Convert();
}

void TBearingConverter::Convert() {
    const char separator = ProgramSettings().DecimalSeparator;
    const QString text = BearingEdit->text().trimmed();
    std::optional<Bearings> b;
    QString note;
    if (!text.isEmpty()) {
        try {
            const double bearing =
                static_cast<double>(ReadFieldDecimal(text.toStdString(), separator));
            if (bearing >= 0 && bearing <= 360)
                b = ConvertBearing(bearing, static_cast<BearingFrame>(FromChoice->currentIndex()),
                                   Angles);
            else
                note = QStringLiteral("0 to 360 degrees");
        } catch (const std::exception&) {
            note = QStringLiteral("not a number");
        }
    }
    TrueValue->setText(b ? Degrees(b->True, separator) : note);
    MagneticValue->setText(b ? Degrees(b->Magnetic, separator) : QString());
    GridValue->setText(b && b->Grid ? Degrees(*b->Grid, separator) : QString());
    QString sigma;
    if (b)
        sigma = b->SigmaMagnetic ? Degrees(*b->SigmaMagnetic, separator)
                : Angles.Horizontal < 2000
                    ? QStringLiteral("none: H below 2000 nT, the compass is unreliable")
                    : QStringLiteral("none published for this model");
    SigmaValue->setText(sigma);
}

} // namespace norvane
