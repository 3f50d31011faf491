// bearing_converter.h - Field Details' bearing converter: a bearing typed in one frame (true,
// magnetic or grid north) shown in all three at the point shown, with the magnetic bearing's
// 1-sigma.
#pragma once

#include "bearing_frames.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;

namespace norvane {

class TBearingConverter : public QGroupBox {
    Q_OBJECT
  public:
    explicit TBearingConverter(QWidget* parent = nullptr);

    // The point's declination, convergence, sigma of D and H; the bearings follow.
    void SetAngles(const BearingAngles& angles);

    // Handlers, named after control and event.
    void BearingEditChange(QObject* Sender);
    void FromChoiceChange(QObject* Sender);

    QLineEdit* BearingEdit = nullptr; // degrees, the regional decimal separator
    QComboBox* FromChoice = nullptr;  // "true", "magnetic", "grid"
    QLabel* TrueValue = nullptr;
    QLabel* MagneticValue = nullptr;
    QLabel* GridValue = nullptr;
    QLabel* SigmaValue = nullptr;

  private:
    void Convert();

    BearingAngles Angles;
};

} // namespace norvane
